#pragma once
// Shared set-up for the puzzle tests: a headless engine with a sound manager, made-up clips and
// pictures, tiny animation controllers from tests/puzzles/data/anim, and a direct tap helper.

#include <memory>
#include <string>

#include "audio/sound_manager.h"
#include "platform/animator.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/pointer.h"
#include "platform/sprite_renderer.h"
#include "support/engine_fixture.h"

namespace wr::test {

class PuzzleFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    m_OldRoot = Assets::Root();
    Assets::SetRoot(WR_TEST_DATA);
    AnimatorControllers::ClearCache();
    m_Sound = Make<SoundManager>("SoundManager");
  }
  void TearDown() override {
    AnimatorControllers::ClearCache();
    Assets::SetRoot(m_OldRoot);
    EngineFixture::TearDown();
  }

  Ref<GameObject> Obj(const std::string& name, const Ref<GameObject>& parent = {}) {
    Ref<GameObject> obj = world().CreateObject(name);
    if (parent) obj->transform()->SetParent(parent->transform(), false);
    return obj;
  }
  Ref<SpriteRenderer> Renderer(const std::string& name, const SpriteRef& sprite = {},
                               const Ref<GameObject>& parent = {}) {
    Ref<SpriteRenderer> r = Obj(name, parent)->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    return r;
  }
  // An animator on a new object, running one of the test controllers.
  Ref<Animator> Anim(const std::string& name, const std::string& controller = "anim/Puzzle",
                     const Ref<GameObject>& parent = {}) {
    Ref<GameObject> obj = world().CreateObject(name);
    obj->SetActive(false);
    if (parent) obj->transform()->SetParent(parent->transform(), false);
    Ref<Animator> a = obj->AddComponent<Animator>();
    a->controller = controller;
    obj->SetActive(true);
    return a;
  }
  static bool InState(const Ref<Animator>& a, const std::string& state) {
    return a->GetCurrentAnimatorStateInfo(0).IsName(state);
  }

  static SpriteRef Pic(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->path = "sprites/test/" + name;
    return s;
  }
  static AudioClipRef Clip(const std::string& name) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->path = "audio/test/" + name;
    c->length = 600;  // long enough to stay playing through any test
    return c;
  }
  // Effects of that clip now playing (each play takes its own pool player).
  int Plays(const AudioClipRef& clip) const {
    int n = 0;
    for (const auto& source : AudioSource::All()) {
      if (source && source->clip && source->clip->name == clip->name && source->isPlaying()) ++n;
    }
    return n;
  }
  void StopSounds() { m_Sound->StopSE(); }

  template <typename H>
  static void Tap(const Ref<H>& handler, const Ref<GameObject>& hit) {
    PointerEventData data;
    data.hitObject = hit;
    data.pressObject = hit;
    handler->OnPointerClick(data);
  }

  Ref<SoundManager> m_Sound;

 private:
  std::string m_OldRoot;
};

}  // namespace wr::test
