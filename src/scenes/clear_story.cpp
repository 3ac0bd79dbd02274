/*
 * Plays a story picture as a step machine: Start finds the shared CommonData and arms FADEIN, then
 * each Update does the work of the current step and picks the next. m_Time is the one countdown,
 * while fades run on the FadeBoard and are polled with FadeIdle. PrimaryPressBegan is a free
 * function, and the ending scene uses it too.
 */
#include "scenes/clear_story.h"
#include "solver/solve_rule.h"

#include "platform/input.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "scenes/scene_util.h"
#include "state/common_data.h"

namespace wr {

bool PrimaryPressBegan() {
  // GetTouch(0) needs at least one touch, so the count is tested first; with no new touch the main
  // mouse button decides.
  if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) return true;
  return Input::GetMouseButtonDown(0);
}

void ClearStory::Start() {
  m_CommonData = FindOrCreateCommonData("ClearStory on " + Owner().Name());
  if (!m_CommonData) return;
  m_CommonData->FindMainCamera();
  m_CommonData->AdjustCamera();
  // A replay ends on a tap instead of a timer, so no viewing time is added to the fade-in.
  if (m_CommonData->m_ePreScene == CommonData::eSCENE_LIST::GALLERY) {
    m_IsTouch = true;
    m_FadeTime = 0.5f;
    m_WaitTime = 0;
    m_eFadeColor = FadeBoard::eCOLOR_LIST::WHITE;
  }
  m_eStep = eSTEP_LIST::FADEIN;
}

void ClearStory::StartFadeout() {
  SetActiveIf(m_TapCue, false);
  if (Ref<FadeBoard> board = FadeBoardOf(m_CommonData)) board->Start(FadeBoard::eTYPE_LIST::FADEOUT, m_eFadeColor, m_FadeTime);
  m_eStep = eSTEP_LIST::FADEOUT;
}

void ClearStory::Update() {
  switch (m_eStep) {
    case eSTEP_LIST::FADEIN:
      // Hidden here rather than at start: the cue's own start-up (its localised picture) has run
      // by now, so it never shows a frame of the authored picture when it appears.
      SetActiveIf(m_TapCue, false);
      if (Ref<FadeBoard> board = FadeBoardOf(m_CommonData)) {
        board->Start(FadeBoard::eTYPE_LIST::FADEIN, FadeBoard::eCOLOR_LIST::WHITE, m_FadeTime);
      }
      // The fade runs inside this countdown, so its time is added: 3.0 + 1.0 gives 4 s with the
      // defaults, 0 + 0.5 gives 0.5 s from the gallery.
      m_Time = m_WaitTime + m_FadeTime;
      m_eStep = eSTEP_LIST::WAIT;
      break;
    case eSTEP_LIST::WAIT:
      m_Time -= Time::deltaTime();
      if (m_Time < 0) {
        if (m_IsTouch) {
          SetActiveIf(m_TapCue, true);
          m_eStep = eSTEP_LIST::TOUCH_WAIT;
        } else {
          StartFadeout();
        }
      }
      break;
    case eSTEP_LIST::TOUCH_WAIT:
      if (PrimaryPressBegan()) StartFadeout();
      break;
    case eSTEP_LIST::FADEOUT:
      if (FadeIdle(FadeBoardOf(m_CommonData))) m_eStep = eSTEP_LIST::CHANGE_SCENE;
      break;
    case eSTEP_LIST::CHANGE_SCENE:
      // Cleared before the call so that later frames do not request the scene again.
      m_eStep = eSTEP_LIST::NONE;
      if (!m_CommonData) break;
      m_CommonData->ChangeScene(m_CommonData->m_ePreScene == CommonData::eSCENE_LIST::GALLERY
                                    ? CommonData::eSCENE_LIST::GALLERY
                                    : CommonData::eSCENE_LIST::HOME);
      break;
    case eSTEP_LIST::NONE:
      break;
  }
}

WR_REGISTER_ENUM(ClearStory::eSTEP_LIST,
                 {{"NONE", 0}, {"FADEIN", 1}, {"WAIT", 2}, {"TOUCH_WAIT", 3}, {"FADEOUT", 4}, {"CHANGE_SCENE", 5}});

// Stage solver: A story scene, outside the stages.
WR_SOLVE_INERT(ClearStory);

WR_REGISTER_COMPONENT(ClearStory) {
  t.Field("m_FadeTime", &ClearStory::m_FadeTime);
  t.Field("m_WaitTime", &ClearStory::m_WaitTime);
  t.Field("m_eFadeColor", &ClearStory::m_eFadeColor);
  t.Field("m_IsTouch", &ClearStory::m_IsTouch);
  t.Field("m_TapCue", &ClearStory::m_TapCue);
}

}  // namespace wr
