/*
 * Drives the ending as a chain of steps: each Update handles one step and then tests for a skip.
 * Start looks up the FadeBoard once and arms FADEIN. The timed waits share m_Time, which the step
 * before each wait loads. The normal end and the skip both go through StartFadeOut, so both pass
 * the same fade, pause and scene change.
 */
#include "scenes/ending_event.h"
#include "solver/solve_rule.h"

#include "audio/sound_manager.h"
#include "platform/animator.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "presentation/fade_board.h"
#include "scenes/clear_story.h"
#include "scenes/scene_util.h"
#include "state/common_data.h"

namespace wr {

void EndingEvent::Start() {
  m_CommonData = FindOrCreateCommonData("EndingEvent on " + Owner().Name());
  if (m_CommonData) {
    m_CommonData->FindMainCamera();
    m_CommonData->AdjustCamera();
  }
  m_FadeBoard = FadeBoardOf(m_CommonData);
  m_eStep = eSTEP_LIST::FADEIN;
}

// The caller picks the time: m_EndFadeTime at the normal end, 1 s for a skip. The step moves on
// even without a board.
void EndingEvent::StartFadeOut(float time) {
  if (m_FadeBoard) m_FadeBoard->Start(FadeBoard::eTYPE_LIST::FADEOUT, FadeBoard::eCOLOR_LIST::WHITE, time);
  m_eStep = eSTEP_LIST::FADEOUT;
}

void EndingEvent::Update() {
  const bool fromGallery = m_CommonData && m_CommonData->m_ePreScene == CommonData::eSCENE_LIST::GALLERY;
  switch (m_eStep) {
    case eSTEP_LIST::FADEIN:
      if (m_FadeBoard) m_FadeBoard->Start(FadeBoard::eTYPE_LIST::FADEIN, FadeBoard::eCOLOR_LIST::WHITE, m_FadeTime);
      m_eStep = eSTEP_LIST::FADEWAIT;
      break;
    case eSTEP_LIST::FADEWAIT:
      if (FadeIdle(m_FadeBoard)) {
        // Loaded as the animations start, so m_WaitBgmTime counts from the end of the fade-in.
        m_Time = m_WaitBgmTime;
        for (const Ref<Animator>& anim : m_AnimList) {
          if (!anim) continue;
          anim->Owner().SetActive(true);
          anim->SetEnabled(true);
        }
        m_eStep = eSTEP_LIST::WAIT;
      }
      break;
    case eSTEP_LIST::WAIT:
      m_Time -= Time::deltaTime();
      if (m_Time < 0) {
        if (m_StartBGM) {
          if (Ref<SoundManager> sound = SoundManager::Instance()) sound->PlayBGM(m_StartBGM, 0, false);
        }
        // Counts from the start of the music: with m_WaitBgmTime 2 and m_WaitTime 10, the fade-out
        // begins about 12 s after the fade-in ends.
        m_Time = m_WaitTime;
        m_eStep = eSTEP_LIST::ANIMWAIT;
      }
      break;
    case eSTEP_LIST::ANIMWAIT:
      m_Time -= Time::deltaTime();
      if (m_Time < 0) StartFadeOut(m_EndFadeTime);
      break;
    case eSTEP_LIST::FADEOUT:
      if (FadeIdle(m_FadeBoard)) {
        m_Time = m_EndFadeWaitTime;
        m_eStep = eSTEP_LIST::FADEAFTER_WAIT;
      }
      break;
    case eSTEP_LIST::FADEAFTER_WAIT:
      m_Time -= Time::deltaTime();
      if (m_Time < 0) m_eStep = eSTEP_LIST::CHANGE_SCENE;
      break;
    case eSTEP_LIST::CHANGE_SCENE:
      m_eStep = eSTEP_LIST::NONE;
      if (m_CommonData) {
        m_CommonData->ChangeScene(fromGallery ? CommonData::eSCENE_LIST::GALLERY : CommonData::eSCENE_LIST::HOME);
      }
      break;
    case eSTEP_LIST::NONE:
      break;
  }

  // Only a replay from the gallery can be cut short.
  if ((m_eStep == eSTEP_LIST::WAIT || m_eStep == eSTEP_LIST::ANIMWAIT) && fromGallery && PrimaryPressBegan()) {
    StopBGMIf(0);
    StartFadeOut(1.0f);
    // FADEOUT copies this into m_Time when the fade ends, so the closing pause is over on the
    // first frame with a positive delta time.
    m_EndFadeWaitTime = 0;
  }
}

WR_REGISTER_ENUM(EndingEvent::eSTEP_LIST, {{"NONE", 0},
                                           {"FADEIN", 1},
                                           {"FADEWAIT", 2},
                                           {"WAIT", 3},
                                           {"ANIMWAIT", 4},
                                           {"FADEOUT", 5},
                                           {"FADEAFTER_WAIT", 6},
                                           {"CHANGE_SCENE", 7}});

// Stage solver: The ending scene, outside the stages.
WR_SOLVE_INERT(EndingEvent);

WR_REGISTER_COMPONENT(EndingEvent) {
  t.Field("m_AnimList", &EndingEvent::m_AnimList);
  t.Field("m_WaitBgmTime", &EndingEvent::m_WaitBgmTime);
  t.Field("m_WaitTime", &EndingEvent::m_WaitTime);
  t.Field("m_FadeTime", &EndingEvent::m_FadeTime);
  t.Field("m_EndFadeTime", &EndingEvent::m_EndFadeTime);
  t.Field("m_EndFadeWaitTime", &EndingEvent::m_EndFadeWaitTime);
  t.Field("m_StartBGM", &EndingEvent::m_StartBGM);
}

}  // namespace wr
