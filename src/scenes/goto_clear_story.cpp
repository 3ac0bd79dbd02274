/*
 * Takes a cleared stage through to its story: Start hides the option button and arms START, and
 * Update then runs two timed waits on m_Time, a fade and the scene change. The rule at the end
 * describes the same clear to the stage solver. It sums up the timing instead of running the
 * steps, so a change to the steps must be carried over there.
 */
#include "scenes/goto_clear_story.h"
#include "solver/solve_rule.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "platform/world.h"
#include "presentation/fade_board.h"
#include "scenes/main_stage01.h"
#include "scenes/scene_util.h"
#include "state/common_data.h"

namespace wr {

void GotoClearStory::Start() {
  m_CommonData = CommonData::FindCommon();
  ShowOptionButton(m_CommonData, false);
  m_MainStage = FindObjectOfType<MainStage01>();
  m_eStep = eSTEP_LIST::START;
}

void GotoClearStory::Update() {
  switch (m_eStep) {
    case eSTEP_LIST::START:
      StopBGMIf(0.5f);
      m_Time = JINGLE_DELAY;
      m_eStep = eSTEP_LIST::WAIT;
      break;
    case eSTEP_LIST::WAIT:
      m_Time -= Time::deltaTime();
      if (m_Time < 0) {
        PlaySEIf(m_ClearSe);
        // m_WaitTime covers the whole stretch before the fade, jingle delay included: 1.5 - 0.75
        // leaves 0.75 s. A smaller m_WaitTime gives a negative rest, and the fade starts on the
        // next update.
        m_Time = m_WaitTime - JINGLE_DELAY;
        m_eStep = eSTEP_LIST::WAIT2;
      }
      break;
    case eSTEP_LIST::WAIT2:
      m_Time -= Time::deltaTime();
      if (m_Time < 0) {
        if (Ref<FadeBoard> board = FadeBoardOf(m_CommonData)) {
          board->Start(FadeBoard::eTYPE_LIST::FADEOUT, FadeBoard::eCOLOR_LIST::WHITE, m_FadeTime);
        }
        m_eStep = eSTEP_LIST::FADEOUT;
      }
      break;
    case eSTEP_LIST::FADEOUT:
      if (FadeIdle(FadeBoardOf(m_CommonData))) m_eStep = eSTEP_LIST::END;
      break;
    case eSTEP_LIST::END: {
      // Set first, so the early exits below end the sequence instead of repeating it each frame.
      m_eStep = eSTEP_LIST::NONE;
      if (!m_CommonData) break;
      if (m_StageNo < 1 || m_StageNo > CommonData::STAGE_MAX) {
        // Out of range the scene arithmetic would land on some other scene (0 + 6 is stage 6).
        Log::Warning("GotoClearStory on " + Owner().Name() + ": m_StageNo " + std::to_string(m_StageNo) +
                     " is not 1 to 6; the clear is not recorded");
        break;
      }
      int next = 0;
      if (m_IsOmake) {
        m_CommonData->ClearOmakeStage(m_StageNo);
        // Stage 3 gives scene 3 + 12 = 15 here and 3 + 6 = 9 in the other branch.
        next = m_StageNo + 12;
      } else {
        m_CommonData->ClearStage(m_StageNo);
        next = m_StageNo + 6;
      }
      m_CommonData->ChangeScene(static_cast<CommonData::eSCENE_LIST>(next));
      break;
    }
    case eSTEP_LIST::NONE:
    case eSTEP_LIST::MAX:
      break;
  }
}

// The stage is cleared the moment this object becomes active; the story scene follows.
WR_SOLVE_RULE(GotoClearStory, c, b) {
  // Stage 3 gives ClearStory03, or OmakeStory03 with m_IsOmake set.
  const std::string story = (c.m_IsOmake ? "OmakeStory" : "ClearStory") + std::string(c.m_StageNo < 10 ? "0" : "") +
                            std::to_string(c.m_StageNo);
  // The max covers an m_WaitTime below the jingle delay; the defaults give 1.5 + 0.5 + 1.0 = 3 s.
  const float settle = std::max(c.m_WaitTime, GotoClearStory::JINGLE_DELAY) + c.m_FadeTime + 1.0f;
  // Without the game-wide state (a scene started on its own) the clear is not recorded and no
  // story follows.
  const bool story_follows = static_cast<bool>(CommonData::FindCommon());
  // The lambda captures finished values, so it does not read c when it runs.
  b.AddOnEnable(c, b.Self(c), [story, settle, story_follows](solve::State& s) {
    s.SetCleared();
    if (story_follows) s.Log().endScene = story;
    s.Log().Settle(settle);
  });
}

WR_REGISTER_ENUM(GotoClearStory::eSTEP_LIST,
                 {{"NONE", 0}, {"START", 1}, {"WAIT", 2}, {"WAIT2", 3}, {"FADEOUT", 4}, {"END", 5}, {"MAX", 6}});

WR_REGISTER_COMPONENT(GotoClearStory) {
  t.Field("m_StageNo", &GotoClearStory::m_StageNo);
  t.Field("m_WaitTime", &GotoClearStory::m_WaitTime);
  t.Field("m_FadeTime", &GotoClearStory::m_FadeTime);
  t.Field("m_ClearSe", &GotoClearStory::m_ClearSe);
  t.Field("m_IsOmake", &GotoClearStory::m_IsOmake);
}

}  // namespace wr
