#pragma once
// CrossFadeEvent: starts by itself when its object starts; waits, cross-fades from its own sprite
// (and further sprites) to a next object, then cleans up. Cross-fades inside the next object wait
// for this one to end.

#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"

namespace wr {

class SpriteRenderer;

class CrossFadeEvent : public Component {
 public:
  enum class eSTEP_LIST : int32_t {
    NONE = 0,
    START = 1,
    WAIT = 2,
    FADE_START = 3,
    FADE_WAIT = 4,
    FADE_END = 5,
    MAX = 6
  };

  // Authored.
  Ref<GameObject> m_NextObj;  // fades in; without it only this object's own sprites fade
  float m_FadeTime = 0;       // seconds
  float m_WaitTime = 0;       // seconds
  std::vector<Ref<GameObject>> m_VisiblePartObj;
  std::vector<Ref<SpriteRenderer>> m_FadeoutPartObj;  // fade out with this object, destroyed at the end
  std::vector<Ref<GameObject>> m_EndVisiblePartObj;
  std::vector<Ref<GameObject>> m_EndHiddenPartObj;
  std::vector<Ref<GameObject>> m_InvalidList;  // off for the duration
  bool m_IsThisObjNotFade = false;
  bool m_IsThisObjNotDestory = false;

  // Run time.
  bool m_IsFadePause = false;
  eSTEP_LIST m_eStep = eSTEP_LIST::NONE;
  std::vector<Ref<SpriteRenderer>> m_NextSpriteList;
  Ref<SpriteRenderer> m_ThisSprite;
  float m_Time = 0;

  void SetPause(bool isPause) { m_IsFadePause = isPause; }

 protected:
  void Start() override;
  void Update() override;

 private:
  // Pauses or releases the cross-fades on the objects of the next object's sprites.
  void SetNextPause(bool isPause);
};

}  // namespace wr
