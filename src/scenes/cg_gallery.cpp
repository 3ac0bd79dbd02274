/*
 * Drives the gallery scene as a chain of steps: a white fade-in, a wait for a tap, a white
 * fade-out and the scene change. Update advances the chain, moving past each fade only when
 * FadeIdle reports it done. OnTap acts only in KEYWAIT, where it picks the next scene from the
 * tapped entry's place in m_ColList and starts the fade-out. The order of that list therefore has
 * to follow eCOL_LIST.
 */
#include "scenes/cg_gallery.h"
#include "solver/solve_rule.h"

#include "platform/reflection.h"
#include "presentation/fade_board.h"
#include "scenes/scene_util.h"

namespace wr {

CommonData::eSCENE_LIST CGGallery::SceneOf(eCOL_LIST entry) {
  int v = static_cast<int>(entry);
  // The twelve stage entries map by a fixed offset: STAGE01 (0) gives scene value 7 and STAGE06_EX
  // (11) gives 18. This holds only while both enums keep their stages in the same unbroken order.
  if (v >= 0 && v <= 11) return static_cast<CommonData::eSCENE_LIST>(v + 7);
  if (entry == eCOL_LIST::ENDING) return CommonData::eSCENE_LIST::ENDING;
  if (entry == eCOL_LIST::ALLCLEAR) return CommonData::eSCENE_LIST::ALLCLEAR;
  // BACK ends up here, as does any value outside the list.
  return CommonData::eSCENE_LIST::HOME;
}

void CGGallery::Start() {
  m_CommonData = FindOrCreateCommonData("CGGallery on " + Owner().Name());
  m_FadeBoard = FadeBoardOf(m_CommonData);
  if (m_CommonData) {
    m_CommonData->FindMainCamera();
    ShowOptionButton(m_CommonData, true);
    m_CommonData->AdjustCamera();
  }
  PlayBGMIf(m_StartBGM, true);
  // The fade itself is started by the first Update, not here.
  m_eStep = eSTEP_LIST::FADEIN;
}

void CGGallery::Update() {
  switch (m_eStep) {
    case eSTEP_LIST::FADEIN:
      if (m_FadeBoard) m_FadeBoard->Start(FadeBoard::eTYPE_LIST::FADEIN, FadeBoard::eCOLOR_LIST::WHITE, m_FadeTime);
      // The step moves on even without a fade board, so the scene does not hang on a missing one.
      m_eStep = eSTEP_LIST::FADEWAIT;
      break;
    case eSTEP_LIST::FADEWAIT:
      if (FadeIdle(m_FadeBoard)) m_eStep = eSTEP_LIST::KEYWAIT;
      break;
    case eSTEP_LIST::FADEOUT:
      if (FadeIdle(m_FadeBoard)) m_eStep = eSTEP_LIST::CHANGE_SCENE;
      break;
    case eSTEP_LIST::CHANGE_SCENE:
      // Cleared before the call so that the change is requested once and later updates do nothing.
      m_eStep = eSTEP_LIST::NONE;
      if (m_CommonData) m_CommonData->ChangeScene(m_eNextScene);
      break;
    case eSTEP_LIST::NONE:
    case eSTEP_LIST::KEYWAIT:
      break;
  }
}

void CGGallery::OnPointerClick(const PointerEventData& data) { OnTap(data.hitObject); }

void CGGallery::OnTap(const Ref<GameObject>& tapped) {
  // Ignoring taps outside KEYWAIT keeps a second tap during the fade-out from replacing the chosen
  // scene. The null test keeps an empty list slot from matching a tap on nothing.
  if (m_eStep != eSTEP_LIST::KEYWAIT || !tapped) return;
  for (size_t i = 0; i < m_ColList.size(); ++i) {
    if (m_ColList[i] != tapped) continue;
    if (i > static_cast<size_t>(eCOL_LIST::BACK)) return;  // beyond the fifteen entries
    auto entry = static_cast<eCOL_LIST>(i);
    m_eNextScene = SceneOf(entry);
    // Only these two entries stop the music here, over the same time as the fade-out; for the
    // others it is left playing.
    if (entry == eCOL_LIST::ENDING || entry == eCOL_LIST::ALLCLEAR) StopBGMIf(m_EndFadeTime);
    if (m_FadeBoard) m_FadeBoard->Start(FadeBoard::eTYPE_LIST::FADEOUT, FadeBoard::eCOLOR_LIST::WHITE, m_EndFadeTime);
    m_eStep = eSTEP_LIST::FADEOUT;
    return;
  }
}

WR_REGISTER_ENUM(CGGallery::eSTEP_LIST,
                 {{"NONE", 0}, {"FADEIN", 1}, {"FADEWAIT", 2}, {"KEYWAIT", 3}, {"FADEOUT", 4}, {"CHANGE_SCENE", 5}});
WR_REGISTER_ENUM(CGGallery::eCOL_LIST, {{"STAGE01", 0},
                                        {"STAGE02", 1},
                                        {"STAGE03", 2},
                                        {"STAGE04", 3},
                                        {"STAGE05", 4},
                                        {"STAGE06", 5},
                                        {"STAGE01_EX", 6},
                                        {"STAGE02_EX", 7},
                                        {"STAGE03_EX", 8},
                                        {"STAGE04_EX", 9},
                                        {"STAGE05_EX", 10},
                                        {"STAGE06_EX", 11},
                                        {"ENDING", 12},
                                        {"ALLCLEAR", 13},
                                        {"BACK", 14}});

// Stage solver: The gallery scene, outside the stages.
WR_SOLVE_INERT(CGGallery);

// The step and the chosen scene are not registered, since Start and OnTap set them.
WR_REGISTER_COMPONENT(CGGallery) {
  t.Field("m_ColList", &CGGallery::m_ColList);
  t.Field("m_FadeTime", &CGGallery::m_FadeTime);
  t.Field("m_EndFadeTime", &CGGallery::m_EndFadeTime);
  t.Field("m_StartBGM", &CGGallery::m_StartBGM);
}

}  // namespace wr
