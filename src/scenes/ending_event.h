#pragma once
// EndingEvent: the ending scene. Fade-in, the ending's animations and music, fade-out, back home
// (or to the gallery). Only when entered from the gallery can a tap skip it.

#include <cstdint>
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"

namespace wr {

class Animator;
class CommonData;
class FadeBoard;

class EndingEvent : public Component {
 public:
  enum class eSTEP_LIST : int32_t {
    NONE = 0,
    FADEIN = 1,
    FADEWAIT = 2,
    WAIT = 3,
    ANIMWAIT = 4,
    FADEOUT = 5,
    FADEAFTER_WAIT = 6,
    CHANGE_SCENE = 7,
  };

  std::vector<Ref<Animator>> m_AnimList;
  float m_WaitBgmTime = 0;
  float m_WaitTime = 0;
  float m_FadeTime = 1.0f;
  float m_EndFadeTime = 0;
  float m_EndFadeWaitTime = 0;
  AudioClipRef m_StartBGM;

  Ref<FadeBoard> m_FadeBoard;
  Ref<CommonData> m_CommonData;
  eSTEP_LIST m_eStep = eSTEP_LIST::NONE;
  float m_Time = 0;

 protected:
  void Start() override;
  void Update() override;

 private:
  void StartFadeOut(float time);
};

}  // namespace wr
