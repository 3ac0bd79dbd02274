#pragma once
// ClearStory: a story scene. Fades the picture in, shows it for a while (or until a tap), fades out
// and returns home, or to the gallery when the story was opened from there. While it waits for the
// tap it shows a small "tap" cue, so a player knows the picture is not stuck.

#include <cstdint>

#include "platform/component.h"
#include "platform/game_object.h"
#include "presentation/fade_board.h"

namespace wr {

class CommonData;

class ClearStory : public Component {
 public:
  enum class eSTEP_LIST : int32_t { NONE = 0, FADEIN = 1, WAIT = 2, TOUCH_WAIT = 3, FADEOUT = 4, CHANGE_SCENE = 5 };

  float m_FadeTime = 1.0f;
  float m_WaitTime = 3.0f;
  FadeBoard::eCOLOR_LIST m_eFadeColor = FadeBoard::eCOLOR_LIST::BLACK;
  bool m_IsTouch = false;
  Ref<GameObject> m_TapCue;  // may be empty: shown only while the story waits for a tap (hidden at the fade-in)

  Ref<CommonData> m_CommonData;
  eSTEP_LIST m_eStep = eSTEP_LIST::NONE;
  float m_Time = 0;

 protected:
  void Start() override;
  void Update() override;

 private:
  void StartFadeout();
};

// A press of the primary pointer (first touch or main mouse button) began in this frame.
bool PrimaryPressBegan();

}  // namespace wr
