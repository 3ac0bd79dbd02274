/*
 * Keeps progress and settings in fields that Load fills from the preferences store and Save writes
 * back; ClearStage and ClearOmakeStage change them and save at once. A scene change spans frames:
 * ChangeScene records the old scenes and asks for a load, then CheckSceneChange, called from
 * Update, judges the result and hands a failure to RecoverFromFailedChange. Awake sizes the lists
 * and loads them; until then the range checks make the progress queries answer closed or not
 * cleared.
 */
#include "state/common_data.h"
#include "solver/solve_rule.h"

#include "dialogs/back_key.h"
#include "dialogs/dialog_yes_no.h"
#include "platform/camera.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/reflection.h"
#include "platform/scene_manager.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "presentation/fade_board.h"
#include "presentation/language.h"

namespace wr {

namespace {
constexpr int kSceneCount = 22;  // HOME .. ALLCLEAR
constexpr float kReferenceAspect = 0.5625f;  // 9:16
constexpr float kMinViewSize = 5.0f;

// The fixed zero suits one-digit stages: 3 gives Stage03, but 10 would give Stage010. The results
// are keys of saved progress, so a changed format would no longer find existing saves.
std::string StageKey(int n) { return "Stage0" + std::to_string(n); }
std::string OmakeKey(int n) { return "Omake0" + std::to_string(n); }
}  // namespace

Ref<CommonData> CommonData::FindCommon() {
  Ref<GameObject> common = FindWithTag("Common");
  return common ? common->GetComponent<CommonData>() : Ref<CommonData>();
}

void CommonData::Awake() {
  // The first state object registers itself even before the scene lookup can see it.
  if (!instance) instance = RefTo(this);
  if (Instance().Get() != this) {
    // A second state object (one placed in a scene, say) removes itself; the first one stays.
    Destroy(gameObject());
    DestroyComponent(RefTo(static_cast<Component*>(this)));
    // Leaving here keeps the duplicate from reading the store or marking its object to survive
    // scene loads.
    return;
  }
  DontDestroyOnLoad(gameObject());
  m_FadeBoard = GetComponentInChildren<FadeBoard>(true);
  m_OptionButton = GetComponentInChildren<Button>(true);
  m_NoticeDialog = GetComponentInChildren<DialogYesNo>(true);
  // Replaces any list contents set before creation, so both lists have exactly STAGE_MAX entries
  // before Load fills them.
  m_WindowStateList.assign(STAGE_MAX, eWINDOW_STATE_LIST::CLOSE);
  m_OmakeClearList.assign(STAGE_MAX, false);
  m_GetItemNo = -1;
  Load();
  m_eLang = LanguageFromLocale(Device::SystemLanguage());
}

void CommonData::Start() {
  FindMainCamera();
  if (m_Gdpr) m_Gdpr->SetActive(false);
}

void CommonData::Update() {
  // Even where no publisher bridge runs, the back key closes the topmost dialog or panel.
  BackKey::CloseTopmost();
  CheckSceneChange();
}

void CommonData::CheckSceneChange() {
  // Cleared on every check, so a failure noted by RecoverFromFailedChange reads true until the
  // next Update.
  m_ChangeFailed = false;
  if (!m_IsChanging) return;
  // A load happens at the end of the frame that asked for it: a change asked for earlier in this
  // frame (or between frames) is judged once the load has been tried, replaced the scenes or failed.
  if (!m_LoadRefused && SceneManager::HasPendingWork()) return;
  m_IsChanging = false;
  // The count is compared with the one taken in ChangeScene, not with zero: after 2 earlier
  // failures, a count of 3 or more marks this change as failed.
  bool failed = m_LoadRefused || SceneManager::FailedLoadCount() > m_FailedLoadsBefore;
  m_LoadRefused = false;
  if (failed) RecoverFromFailedChange();
}

void CommonData::RecoverFromFailedChange() {
  m_ChangeFailed = true;
  Log::Warning("CommonData on " + Owner().Name() + ": the next scene could not be loaded; the player stays in " +
               SceneManager::GetActiveScene().name);
  // ChangeScene moved both records before the load was tried. After a failed change from HOME to
  // STAGE02, the current scene goes from STAGE02 back to HOME, and the previous one to what it was
  // before.
  m_eNowScene = m_eNowBefore;
  m_ePreScene = m_ePreBefore;
  // A fade-in keeps the colour the fade-out left on the screen.
  if (m_FadeBoard) m_FadeBoard->Start(FadeBoard::eTYPE_LIST::FADEIN, FadeBoard::eCOLOR_LIST::WHITE, 0.5f);
  if (m_OptionButton) m_OptionButton->Owner().SetActive(true);
  if (m_NoticeDialog) {
    // The handler is dropped first so that closing this notice cannot run an action left from an
    // earlier use of the dialog.
    m_NoticeDialog->m_ClickEvent = nullptr;
    m_NoticeDialog->Show(GetLanguageFolderName() + "Textures/tex_room_not_ready");
  } else {
    Log::Warning("CommonData on " + Owner().Name() + ": no notice dialog to say the room is not ready");
  }
}

// ---------------------------------------------------------------- scenes and camera

std::string CommonData::SceneNameOf(eSCENE_LIST eScene) {
  // Story numbers start again at 1 in each block: 7 gives ClearStory01, 12 gives ClearStory06 and
  // 13 gives OmakeStory01. The ranges depend on the numbering of eSCENE_LIST, so an entry inserted
  // there means adjusting them.
  int v = static_cast<int>(eScene);
  if (v == 0) return "Home";
  if (v >= 7 && v <= 12) return "ClearStory0" + std::to_string(v - 6);
  if (v >= 13 && v <= 18) return "OmakeStory0" + std::to_string(v - 12);
  if (v == 19) return "Ending";
  if (v == 20) return "CGGallery";
  if (v == 21) return "AllClear";
  return "";
}

void CommonData::ChangeScene(eSCENE_LIST eScene) {
  if (m_OptionButton) m_OptionButton->Owner().SetActive(false);
  m_IsChanging = true;
  m_LoadRefused = false;
  m_FailedLoadsBefore = SceneManager::FailedLoadCount();
  // The order matters: the old pair is copied for recovery, then the current scene moves to
  // m_ePreScene, and only then does eScene replace it. Setting m_eNowScene earlier would record
  // the new scene as its own predecessor.
  m_eNowBefore = m_eNowScene;
  m_ePreBefore = m_ePreScene;
  m_ePreScene = m_eNowScene;
  m_eNowScene = eScene;
  SceneManager::RequestCollect();
  int v = static_cast<int>(eScene);
  if (v < 0 || v >= kSceneCount) {
    Log::Warning("CommonData on " + Owner().Name() + ": ChangeScene(" + std::to_string(v) + ") is outside the catalogue");
    // No load is requested on this path, so the failed-load count cannot reveal the problem. The
    // flag makes the next CheckSceneChange recover without waiting for pending work.
    m_LoadRefused = true;
    return;
  }
  if (v >= 1 && v <= STAGE_MAX) {
    // A scene list that lacks a stage has another scene at its position (the options menu, say),
    // which must not be loaded as if it were the stage; the stage itself, listed elsewhere, still
    // loads by its name.
    const std::string stage = "Stage0" + std::to_string(v);
    std::string listed = SceneManager::SceneNameAt(v);
    if (listed != stage) {
      Log::Warning("CommonData on " + Owner().Name() + ": scene list position " + std::to_string(v) + " holds '" + listed +
                   "', not " + stage);
      if (!SceneManager::SceneFileExists(stage)) {
        m_LoadRefused = true;
        return;
      }
      SceneManager::LoadScene(stage);
      return;
    }
    SceneManager::LoadScene(v);
  } else {
    SceneManager::LoadScene(SceneNameOf(eScene));
  }
}

void CommonData::FindMainCamera() {
  Ref<GameObject> cameraObject = FindObject("Main Camera");
  // Without the object, the camera found earlier and the canvas setting both stay as they are.
  if (!cameraObject) return;
  m_MainCamera = cameraObject->GetComponentInChildren<Camera>();
  if (Ref<Canvas> canvas = GetComponentInChildren<Canvas>(true)) canvas->worldCamera = m_MainCamera;
}

void CommonData::AdjustCamera() {
  if (!m_MainCamera) {
    Log::Warning("CommonData on " + Name() + ": AdjustCamera without a main camera; skipped");
    return;
  }
  if (Screen::width() <= 0 || Screen::height() <= 0) {
    Log::Warning("CommonData on " + Name() + ": AdjustCamera with an empty screen; skipped");
    return;
  }
  // The casts come before the division, since in whole numbers 1080 / 1920 would be 0.
  float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
  float size = m_MainCamera->orthographicSize;
  // A narrower screen gets a larger view: 1080x2160 has aspect 0.5 and factor 1.125, so a size of
  // 6 becomes 6.75. On 1920x1080 the factor is about 0.32 and the result is raised to 5. The size
  // is scaled in place, so a second call on the same camera would scale it again.
  m_MainCamera->orthographicSize = (1.0f / (aspect / kReferenceAspect)) * size;
  if (m_MainCamera->orthographicSize < kMinViewSize) m_MainCamera->orthographicSize = kMinViewSize;
}

// ---------------------------------------------------------------- saved progress

namespace {
// A saved door value that is none of the three states reads as the stage's fresh-install state,
// so the door is drawn and entered alike.
CommonData::eWINDOW_STATE_LIST ReadDoorState(int stageNo) {
  using eState = CommonData::eWINDOW_STATE_LIST;
  // Stage 1 alone starts open, which gives a new player a door to enter; ClearStage opens the
  // others one by one.
  eState fresh = stageNo == 1 ? eState::OPEN : eState::CLOSE;
  int value = Prefs::GetInt(StageKey(stageNo), static_cast<int>(fresh));
  // The test relies on the three states being numbered 0 to 2 without gaps. A stored 7 falls
  // through to the warning and reads as OPEN for stage 1 and CLOSE for the others.
  if (value >= static_cast<int>(eState::CLOSE) && value <= static_cast<int>(eState::CLEAR)) {
    return static_cast<eState>(value);
  }
  Log::Warning("CommonData: the saved door state " + std::to_string(value) + " of " + StageKey(stageNo) +
               " is not closed, open or cleared; read as " + (fresh == eState::OPEN ? "open" : "closed"));
  return fresh;
}
}  // namespace

void CommonData::Load() {
  // Resizing keeps at(n - 1) in range whatever length the lists had; the loops then overwrite
  // every entry.
  m_WindowStateList.resize(STAGE_MAX, eWINDOW_STATE_LIST::CLOSE);
  m_OmakeClearList.resize(STAGE_MAX, false);
  for (int n = 1; n <= STAGE_MAX; ++n) m_WindowStateList.at(n - 1) = ReadDoorState(n);
  for (int n = 1; n <= STAGE_MAX; ++n) m_OmakeClearList.at(n - 1) = Prefs::GetInt(OmakeKey(n), 0) != 0;
  m_IsEnding = Prefs::GetInt("Ending", 0) != 0;
  m_BGMVol = Prefs::GetFloat("BGMVol", 0.7f);
  m_SEVol = Prefs::GetFloat("SEVol", 0.8f);
  m_IsTutorialEnd = Prefs::GetInt("Tutorial", 0) != 0;
  m_IsUpdate = Prefs::GetInt("UpdateInfo", 0) != 0;
}

void CommonData::Save() {
  for (int n = 1; n <= STAGE_MAX; ++n) {
    // A list that is too short does not throw or skip keys: the stages it lacks are written in the
    // fresh-install state that ReadDoorState would also assume.
    int state = n - 1 < static_cast<int>(m_WindowStateList.size())
                    ? static_cast<int>(m_WindowStateList.at(n - 1))
                    : static_cast<int>(n == 1 ? eWINDOW_STATE_LIST::OPEN : eWINDOW_STATE_LIST::CLOSE);
    Prefs::SetInt(StageKey(n), state);
  }
  for (int n = 1; n <= STAGE_MAX; ++n) {
    bool clear = n - 1 < static_cast<int>(m_OmakeClearList.size()) && m_OmakeClearList.at(n - 1);
    Prefs::SetInt(OmakeKey(n), clear ? 1 : 0);
  }
  Prefs::SetInt("Ending", m_IsEnding ? 1 : 0);
  Prefs::SetFloat("BGMVol", m_BGMVol);
  Prefs::SetFloat("SEVol", m_SEVol);
  Prefs::SetInt("UpdateInfo", m_IsUpdate ? 1 : 0);
  Prefs::Save();
}

CommonData::eWINDOW_STATE_LIST CommonData::GetWindowState(int stageNo) const {
  // Stage numbers start at 1, so 0 and 7 both read as closed with six entries. IsAllClear relies
  // on this to return false for a short list.
  if (stageNo < 1 || stageNo > static_cast<int>(m_WindowStateList.size())) return eWINDOW_STATE_LIST::CLOSE;
  return m_WindowStateList.at(stageNo - 1);
}

bool CommonData::IsAllClear() const {
  for (int n = 1; n <= STAGE_MAX; ++n) {
    if (GetWindowState(n) != eWINDOW_STATE_LIST::CLEAR) return false;
  }
  return true;
}

void CommonData::ClearStage(int stageNo) {
  if (stageNo < 1 || stageNo > STAGE_MAX || stageNo > static_cast<int>(m_WindowStateList.size())) return;
  eWINDOW_STATE_LIST& state = m_WindowStateList.at(stageNo - 1);
  // This must run before the assignment below, because state refers to the list entry itself.
  // Clearing stage 3 while it is OPEN gives marker 2; clearing it again finds CLEAR and gives -1.
  m_GetItemNo = state == eWINDOW_STATE_LIST::OPEN ? stageNo - 1 : -1;
  state = eWINDOW_STATE_LIST::CLEAR;
  // Entry stageNo belongs to the next stage: clearing stage 3 looks at entry 3, which is stage 4.
  // Only a closed door is opened, so a cleared one keeps its state, and stage 6 has no successor.
  if (stageNo <= STAGE_MAX - 1 && stageNo < static_cast<int>(m_WindowStateList.size()) &&
      m_WindowStateList.at(stageNo) == eWINDOW_STATE_LIST::CLOSE) {
    m_WindowStateList.at(stageNo) = eWINDOW_STATE_LIST::OPEN;
  }
  Save();
}

void CommonData::ClearOmakeStage(int stageNo) {
  if (stageNo < 1 || stageNo > STAGE_MAX || stageNo > static_cast<int>(m_OmakeClearList.size())) return;
  // Bonus markers continue after the stage markers 0 to 5: bonus stage 1 gives 6 and bonus stage 6
  // gives 11. The old entry has to be read before it is set, or no clear would count as the first.
  m_GetItemNo = m_OmakeClearList.at(stageNo - 1) ? -1 : stageNo + 5;
  m_OmakeClearList.at(stageNo - 1) = true;
  Save();
}

bool CommonData::IsOmakeStageClear(int stageNo) const {
  if (stageNo < 1 || stageNo > static_cast<int>(m_OmakeClearList.size())) return false;
  return m_OmakeClearList.at(stageNo - 1);
}

bool CommonData::IsOmakeAllClear() const {
  // Without this check an empty list would pass the loop and count as all clear.
  if (m_OmakeClearList.size() < static_cast<size_t>(STAGE_MAX)) return false;
  for (bool clear : m_OmakeClearList) {
    if (!clear) return false;
  }
  return true;
}

void CommonData::SetEndingFlag() {
  m_IsEnding = true;
  Save();
}

void CommonData::SaveTutorialEnd() {
  m_IsTutorialEnd = true;
  // Save leaves this key out, so it is written here.
  Prefs::SetInt("Tutorial", 1);
  Prefs::Save();
}

void CommonData::SaveInit() {
  // Only the store is emptied; the fields of this object keep their values until Load runs again.
  Prefs::DeleteAll();
  Prefs::Save();
}

// ---------------------------------------------------------------- hint records

void CommonData::LoadHintData(int stageNo) {
  // Clearing comes first so that a missing file leaves no hints from the previous stage.
  m_HintList.clear();
  std::string path = GetLanguageFolderName() + HintResourcePath(stageNo);
  std::optional<std::string> text = Resources::LoadText(path);
  if (!text) {
    Log::Warning("CommonData: hint file \"" + path + "\" not found; the stage has no hints");
    return;
  }
  std::string fault;
  if (!ParseHintData(*text, m_HintList, &fault)) {
    Log::Warning("CommonData: hint file \"" + path + "\": " + fault + "; kept " + std::to_string(m_HintList.size()) +
                 " record(s) read before it");
  }
}

std::optional<HintData> CommonData::GetHintData(int checkPoint) const {
  for (const HintData& hint : m_HintList) {
    if (hint.m_CheckPoint == checkPoint) return hint;
  }
  return std::nullopt;
}

}  // namespace wr

using wr::CommonData;

WR_REGISTER_ENUM(CommonData::eWINDOW_STATE_LIST, {{"CLOSE", 0}, {"OPEN", 1}, {"CLEAR", 2}});
WR_REGISTER_ENUM(CommonData::eLANG_LIST,
                 {{"JAPANESE", 0}, {"ENGLISH", 1}, {"CHINA_KAN", 2}, {"CHINA_HAN", 3}, {"HANGUL", 4}});
// Names and numbers are listed by hand and must agree with the enum in the header, so a change to
// either belongs in both.
WR_REGISTER_ENUM(CommonData::eSCENE_LIST,
                 {{"HOME", 0},     {"STAGE01", 1},  {"STAGE02", 2},  {"STAGE03", 3},  {"STAGE04", 4},
                  {"STAGE05", 5},  {"STAGE06", 6},  {"CLEAR01", 7},  {"CLEAR02", 8},  {"CLEAR03", 9},
                  {"CLEAR04", 10}, {"CLEAR05", 11}, {"CLEAR06", 12}, {"OMAKE01", 13}, {"OMAKE02", 14},
                  {"OMAKE03", 15}, {"OMAKE04", 16}, {"OMAKE05", 17}, {"OMAKE06", 18}, {"ENDING", 19},
                  {"GALLERY", 20}, {"ALLCLEAR", 21}});

namespace wr {
// Stage solver: The game-wide state; the solver starts from the stage as it stands.
WR_SOLVE_INERT(CommonData);

// m_HintList and the private scene-change fields are not registered; the hints are filled by
// LoadHintData instead.
WR_REGISTER_COMPONENT(CommonData) {
  t.Base<Component>();
  t.Field("m_WindowStateList", &CommonData::m_WindowStateList);
  t.Field("m_OmakeClearList", &CommonData::m_OmakeClearList);
  t.Field("m_FadeBoard", &CommonData::m_FadeBoard);
  t.Field("m_IsEnding", &CommonData::m_IsEnding);
  t.Field("m_IsUpdate", &CommonData::m_IsUpdate);
  t.Field("m_Gdpr", &CommonData::m_Gdpr);
  t.Field("m_IsStartTitle", &CommonData::m_IsStartTitle);
  t.Field("m_IsTutorial", &CommonData::m_IsTutorial);
  t.Field("m_IsTutorialEnd", &CommonData::m_IsTutorialEnd);
  t.Field("m_GetItemNo", &CommonData::m_GetItemNo);
  t.Field("m_eNowScene", &CommonData::m_eNowScene);
  t.Field("m_ePreScene", &CommonData::m_ePreScene);
  t.Field("m_eLang", &CommonData::m_eLang);
  t.Field("m_BGMVol", &CommonData::m_BGMVol);
  t.Field("m_SEVol", &CommonData::m_SEVol);
  t.Field("m_MainCamera", &CommonData::m_MainCamera);
  t.Field("m_OptionButton", &CommonData::m_OptionButton);
  t.Op("ChangeScene", &CommonData::ChangeScene);
  t.Op("FindMainCamera", &CommonData::FindMainCamera);
  t.Op("AdjustCamera", &CommonData::AdjustCamera);
  t.Op("Save", &CommonData::Save);
  t.Op("ClearStage", &CommonData::ClearStage);
  t.Op("ClearOmakeStage", &CommonData::ClearOmakeStage);
  t.Op("SetEndingFlag", &CommonData::SetEndingFlag);
  t.Op("SaveTutorialEnd", &CommonData::SaveTutorialEnd);
  t.Op("SaveInit", &CommonData::SaveInit);
  t.Op("LoadHintData", &CommonData::LoadHintData);
}
}  // namespace wr
