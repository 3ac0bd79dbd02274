#pragma once
// Scene-flow tests: the state fixture's scratch assets with every scene of the catalogue, a sound
// manager, clips made in code, and helpers to build small object trees.

#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "platform/animator.h"
#include "platform/input.h"
#include "platform/time.h"
#include "state/state_fixture.h"

namespace wr::test {

class FlowFixture : public StateFixture {
 protected:
  void SetUp() override {
    StateFixture::SetUp();
    Input::Reset();
    Time::SetTimeScale(1);
    WriteScenes({"Home", "Stage01", "Stage02", "Stage03", "Stage04", "Stage05", "Stage06"},
                {"ClearStory01", "ClearStory02", "ClearStory03", "ClearStory04", "ClearStory05", "ClearStory06",
                 "OmakeStory01", "OmakeStory02", "OmakeStory03", "OmakeStory04", "OmakeStory05", "OmakeStory06",
                 "Ending", "CGGallery", "AllClear", "Option"});
  }
  void TearDown() override {
    Input::Reset();
    Time::SetTimeScale(1);
    StateFixture::TearDown();
  }

  static AudioClipRef Clip(const std::string& name, float length = 3.0f) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->path = "audio/test/" + name;
    clip->length = length;
    return clip;
  }

  Ref<SoundManager> MakeSound() {
    m_Sound = Make<SoundManager>("SoundManager");
    return m_Sound;
  }
  // The clip on music channel 1 (2) while it plays, or "".
  std::string Bgm(int channel = 1) const {
    if (!m_Sound) return "";
    const auto& player = channel == 1 ? m_Sound->m_BgmPlayer : m_Sound->m_BgmPlayer2;
    if (!player || !player->IsPlay() || !player->Clip()) return "";
    return player->Clip()->name;
  }
  // Effects playing now, by clip name.
  int PlayingSE(const std::string& name) const {
    int n = 0;
    if (!m_Sound) return 0;
    for (const auto& player : m_Sound->m_SePlayerList) {
      if (player && player->IsPlay() && player->Clip() && player->Clip()->name == name) ++n;
    }
    return n;
  }

  Ref<GameObject> Child(const Ref<GameObject>& parent, const std::string& name, bool active = true) {
    Ref<GameObject> obj = world().CreateObject(name);
    if (parent) obj->transform()->SetParent(parent->transform(), false);
    obj->SetActive(active);
    return obj;
  }
  // The catalogue entry and the marker object of the scene now loaded.
  bool SceneLoaded(const std::string& name) const { return static_cast<bool>(FindObject("In" + name)); }

  void PressPrimary() {
    Input::InjectMouse({100, 100}, true);
    RunFrames(1);
    Input::InjectMouse({100, 100}, false);
  }

  // Runs frames until the predicate holds (at most `seconds`); returns whether it held.
  template <typename F>
  bool RunUntil(F predicate, float seconds = 10) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (predicate()) return true;
      RunFrames(1);
    }
    return predicate();
  }

  Ref<SoundManager> m_Sound;
};

}  // namespace wr::test
