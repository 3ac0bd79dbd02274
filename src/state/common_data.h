#pragma once
// CommonData: the one game-wide state object. Made from the template "Prefabs/CommonData" by the
// first scene controller, it survives every scene load and holds progress, settings, language,
// the fade board, the option button, the hint records of the current stage and the flags one
// scene hands to the next. Components reach it by the tag "Common".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/hint_data.h"
#include "platform/game_object.h"
#include "state/singleton_component.h"

namespace wr {

class FadeBoard;
class Camera;
class Button;
class DialogYesNo;

class CommonData : public SingletonComponent<CommonData> {
 public:
  // Door state of a stage on the home screen; stored as its number.
  enum class eWINDOW_STATE_LIST : int32_t { CLOSE = 0, OPEN = 1, CLEAR = 2 };

  // The scene catalogue. Stages sit at scene-list positions 1 to 6; the rest load by name.
  enum class eSCENE_LIST : int32_t {
    HOME = 0,
    STAGE01 = 1,
    STAGE02 = 2,
    STAGE03 = 3,
    STAGE04 = 4,
    STAGE05 = 5,
    STAGE06 = 6,
    CLEAR01 = 7,
    CLEAR02 = 8,
    CLEAR03 = 9,
    CLEAR04 = 10,
    CLEAR05 = 11,
    CLEAR06 = 12,
    OMAKE01 = 13,
    OMAKE02 = 14,
    OMAKE03 = 15,
    OMAKE04 = 16,
    OMAKE05 = 17,
    OMAKE06 = 18,
    ENDING = 19,
    GALLERY = 20,
    ALLCLEAR = 21,
  };

  enum class eLANG_LIST : int32_t { JAPANESE = 0, ENGLISH = 1, CHINA_KAN = 2, CHINA_HAN = 3, HANGUL = 4 };

  static constexpr int STAGE_MAX = 6;

  // ---- fields, in declaration order
  std::vector<eWINDOW_STATE_LIST> m_WindowStateList;  // entry n-1 is stage n
  std::vector<bool> m_OmakeClearList;                 // entry n-1 is bonus stage n
  Ref<FadeBoard> m_FadeBoard;
  bool m_IsEnding = false;
  std::vector<HintData> m_HintList;
  bool m_IsUpdate = false;
  Ref<GameObject> m_Gdpr;  // authored: the consent dialog object
  bool m_IsStartTitle = false;
  bool m_IsTutorial = false;
  bool m_IsTutorialEnd = false;
  int32_t m_GetItemNo = -1;  // item marker of the latest first clear; -1 for none
  eSCENE_LIST m_eNowScene = eSCENE_LIST::HOME;
  eSCENE_LIST m_ePreScene = eSCENE_LIST::HOME;
  eLANG_LIST m_eLang = eLANG_LIST::ENGLISH;
  float m_BGMVol = 0.7f;
  float m_SEVol = 0.8f;
  Ref<Camera> m_MainCamera;
  Ref<Button> m_OptionButton;

  // ---- scenes and camera
  // The only way scenes change (the options scene aside). Hides the option button and records
  // the current and previous scene even when `eScene` is outside the catalogue. A scene that
  // cannot be loaded (missing or broken) never strands the player: on the next frame the
  // recorded scenes go back, the fade board fades in, the option button returns and a notice
  // says the room is not ready.
  void ChangeScene(eSCENE_LIST eScene);
  // True from a failed ChangeScene until the recovery frame has run (for tests).
  bool IsChangeFailed() const { return m_ChangeFailed; }
  Ref<FadeBoard> GetFadeBoard() const { return m_FadeBoard; }
  // Takes the camera of the active "Main Camera" object and gives it to the state object's canvas.
  void FindMainCamera();
  // Fits the authored view size to the screen (9:16 reference, never below 5). Once per scene.
  void AdjustCamera();
  // Name of the scene a catalogue entry loads by name; empty for the stages (loaded by list
  // position) and for values outside the catalogue.
  static std::string SceneNameOf(eSCENE_LIST eScene);

  // ---- saved progress (stage numbers 1 to 6)
  void Load();
  void Save();
  eWINDOW_STATE_LIST GetWindowState(int stageNo) const;
  bool IsAllClear() const;
  void ClearStage(int stageNo);
  void ClearOmakeStage(int stageNo);
  bool IsOmakeStageClear(int stageNo) const;
  bool IsOmakeAllClear() const;
  void SetEndingFlag();
  bool IsEndingFlag() const { return m_IsEnding; }
  void SaveTutorialEnd();
  // Deletes every key of the preferences store; the next state object starts as a fresh install.
  void SaveInit();

  // ---- language and localised pictures
  std::string GetLanguageFolderName() const;
  void ChangeButtonTex(const std::string& path, const Ref<GameObject>& obj);
  void ChangeSpriteTex(const std::string& path, const Ref<GameObject>& obj);

  // ---- hint records of the current stage
  void LoadHintData(int stageNo);
  // The first record with that check point, or none.
  std::optional<HintData> GetHintData(int checkPoint) const;

  // The state object of the running game: the CommonData on the active object tagged "Common".
  static Ref<CommonData> FindCommon();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void CheckSceneChange();
  void RecoverFromFailedChange();

  Ref<DialogYesNo> m_NoticeDialog;  // the state object's own notice ("Notice"), found at creation
  bool m_IsChanging = false;        // a ChangeScene waits for its load
  bool m_ChangeFailed = false;
  bool m_LoadRefused = false;  // ChangeScene found nothing to load
  int m_FailedLoadsBefore = 0;
  eSCENE_LIST m_eNowBefore = eSCENE_LIST::HOME;
  eSCENE_LIST m_ePreBefore = eSCENE_LIST::HOME;
};

}  // namespace wr
