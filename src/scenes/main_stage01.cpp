/*
 * Awake settles which stage this is and readies the state object; Start then passes that state on
 * to the scene's other objects. The stage number has two sources: the current scene held by a
 * state object that was already there, or the host's own name when Awake had to create one.
 * Without a state object Awake stops early, yet Start still runs, so what it does with that object
 * is guarded.
 */
#include "scenes/main_stage01.h"
#include "solver/solve_rule.h"

#include "audio/sound_manager.h"
#include "inventory/item_manager.h"
#include "platform/log.h"
#include "platform/reflection.h"
#include "platform/world.h"
#include "presentation/fade_board.h"
#include "scenes/scene_util.h"
#include "state/common_data.h"

namespace wr {

// "Stage03" gives 0 * 10 + 3 = 3, while "Stage3" fails on the 'e' and gives 0. The result can be
// as high as 99, so the caller checks the range.
int MainStage01::StageNoFromName(const std::string& name) {
  if (name.size() < 2) return 0;
  char a = name[name.size() - 2];
  char b = name[name.size() - 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
  return (a - '0') * 10 + (b - '0');
}

void MainStage01::Awake() {
  bool created = false;
  m_CommonData = FindOrCreateCommonData("MainStage01 on " + Owner().Name(), &created);
  if (!m_CommonData) return;
  if (created) {
    // Started directly: the host's own name carries the stage number.
    m_StageNo = StageNoFromName(Owner().Name());
    if (m_StageNo == 0) {
      Log::Warning("MainStage01 on " + Owner().Name() + ": the name does not end in a two-digit stage number");
    }
  } else {
    // The scene value is taken as the stage number as it stands, so the stage entries of
    // eSCENE_LIST must keep values equal to their numbers.
    m_StageNo = static_cast<int>(m_CommonData->m_eNowScene);
  }
  // A bonus stage shares its scene, and so its hint texts, with the normal stage.
  if (m_StageNo >= 1 && m_StageNo <= CommonData::STAGE_MAX) {
    m_CommonData->LoadHintData(m_StageNo);
  } else {
    Log::Warning("MainStage01 on " + Owner().Name() + ": stage number " + std::to_string(m_StageNo) +
                 " is not 1 to 6; no hint texts loaded");
  }
  m_CommonData->FindMainCamera();
  m_CommonData->AdjustCamera();
  ShowOptionButton(m_CommonData, true);
}

void MainStage01::Start() {
  m_ItemManager = FindObjectOfType<ItemManager>();
  if (Ref<SoundManager> sound = SoundManager::Instance()) {
    if (m_StartBGM) sound->PlayBGM(m_StartBGM, 0, true);
    if (m_StartLoopSe) sound->PlayBGM2(m_StartLoopSe, 0, true);
  }
  if (m_ItemManager) m_ItemManager->SetPieceMax(m_PieceMax);
  if (Ref<FadeBoard> board = FadeBoardOf(m_CommonData)) {
    board->Start(FadeBoard::eTYPE_LIST::FADEIN, FadeBoard::eCOLOR_LIST::WHITE, 1.0f);
  }
  if (Ref<GameObject> tutorial = FindObject("Tutorial"); tutorial && m_CommonData) {
    // A finished tutorial stays hidden whatever m_IsTutorial says.
    tutorial->SetActive(m_CommonData->m_IsTutorialEnd ? false : m_CommonData->m_IsTutorial);
  }
}

// Stage solver: The stage host: the solver starts from the stage as the host has set it up.
WR_SOLVE_INERT(MainStage01);

WR_REGISTER_COMPONENT(MainStage01) {
  t.Field("m_StartBGM", &MainStage01::m_StartBGM);
  t.Field("m_StartLoopSe", &MainStage01::m_StartLoopSe);
  t.Field("m_PieceMax", &MainStage01::m_PieceMax);
}

}  // namespace wr
