#pragma once
// GotoClearStory: the stage-clear sequence. Sits on an object that is inactive while the stage is
// played; the stage's final event activates it. Silences the stage, plays the jingle 0.75 s later,
// fades to white, records the clear only once the screen is white, and loads the story scene.

#include <cstdint>

#include "platform/assets.h"
#include "platform/component.h"

namespace wr {

class CommonData;
class MainStage01;

class GotoClearStory : public Component {
 public:
  enum class eSTEP_LIST : int32_t { NONE = 0, START = 1, WAIT = 2, WAIT2 = 3, FADEOUT = 4, END = 5, MAX = 6 };

  static constexpr float JINGLE_DELAY = 0.75f;

  int32_t m_StageNo = 1;
  float m_WaitTime = 1.5f;
  float m_FadeTime = 0.5f;
  AudioClipRef m_ClearSe;
  bool m_IsOmake = false;

  eSTEP_LIST m_eStep = eSTEP_LIST::NONE;
  float m_Time = 0;
  Ref<CommonData> m_CommonData;
  Ref<MainStage01> m_MainStage;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace wr
