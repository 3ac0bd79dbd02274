// The game-wide state object: creation, the duplicate rule, the scene catalogue and the camera fit.

#include "state/common_data.h"

#include <cmath>

#include "state/state_fixture.h"

namespace wr::test {
namespace {

using Scene = CommonData::eSCENE_LIST;

// Covers how the state object is created, found again and replaced. The tests build it through
// MakeCommon or from a prefab, then use RunFrames to let deferred work such as destruction and
// hiding the consent dialog finish before they look at the result. A handle to an object about to
// be destroyed is taken beforehand, because the component that leads to it will be gone.
class CommonDataTest : public StateFixture {};

TEST_F(CommonDataTest, FreshLaunchMakesOnePersistentStateObjectWithLaunchValues) {
  // MakeCommon keeps the root inactive until the fade board, button and dialog are attached, so
  // the creation step can find them when the root is switched on.
  Ref<CommonData> common = MakeCommon();
  RunFrames(1);
  ASSERT_TRUE(common);
  EXPECT_EQ(CommonData::Instance(), common);
  EXPECT_EQ(common->Owner().SceneHandle(), World::kPersistentScene);
  EXPECT_EQ(common->m_GetItemNo, -1);
  EXPECT_EQ(common->m_eNowScene, Scene::HOME);
  EXPECT_EQ(common->m_ePreScene, Scene::HOME);
  EXPECT_FALSE(common->m_IsStartTitle);
  EXPECT_FALSE(common->m_IsTutorial);
  EXPECT_TRUE(common->m_HintList.empty());
  ASSERT_TRUE(common->m_FadeBoard) << "the inactive fade board is found";
  EXPECT_EQ(common->GetFadeBoard(), common->m_FadeBoard);
  ASSERT_TRUE(common->m_OptionButton);
  EXPECT_EQ(common->m_OptionButton->Owner().Name(), "OptionButton");
  ASSERT_TRUE(common->m_Gdpr);
  EXPECT_FALSE(common->m_Gdpr->activeSelf()) << "the consent dialog is hidden before the first frame";
  EXPECT_EQ(CommonData::FindCommon(), common);
}

TEST_F(CommonDataTest, SecondStateObjectRemovesItsWholeObjectAndTheFirstStays) {
  Ref<CommonData> first = MakeCommon("First");
  RunFrames(1);
  // A value other than the launch value of -1, so a first object that was reset or replaced would
  // show in the last checks.
  first->m_GetItemNo = 3;
  Ref<CommonData> second = MakeCommon("Second");
  // Taken before the frame runs, because afterwards the component handle is empty and can no
  // longer lead to its object.
  Ref<GameObject> secondObject = second->gameObject();
  RunFrames(1);
  EXPECT_FALSE(second);
  EXPECT_FALSE(secondObject) << "the duplicate's object is destroyed, not just its component";
  ASSERT_TRUE(first);
  EXPECT_EQ(CommonData::Instance(), first);
  EXPECT_EQ(first->m_GetItemNo, 3);
  EXPECT_EQ(world().FindObjectsOfType<CommonData>(true).size(), 1u);
}

TEST_F(CommonDataTest, StateObjectMadeFromItsTemplateRunsItsCreationInTheInstantiateCall) {
  WriteFile("Resources/Prefabs/CommonData.json", R"({"object": {
    "name": "CommonData", "tag": "Common",
    "components": [{"type": "CommonData", "m_Gdpr": "Gdpr"}],
    "children": [
      {"name": "Fade", "active": false, "components": [{"type": "SpriteRenderer"}, {"type": "FadeBoard"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}],
       "children": [{"name": "OptionButton", "components": [{"type": "Image"}, {"type": "Button"}]}]},
      {"name": "Gdpr"}]}})");
  Ref<GameObject> prefab = Resources::LoadPrefab("Prefabs/CommonData");
  ASSERT_TRUE(prefab);
  // No frame runs between this call and the checks on Instance, the fade board and the button, so
  // they pass only if creation has finished inside Instantiate.
  Ref<GameObject> made = Instantiate(prefab);
  Ref<CommonData> common = made->GetComponent<CommonData>();
  ASSERT_TRUE(common);
  EXPECT_EQ(CommonData::Instance(), common);
  EXPECT_TRUE(common->m_FadeBoard);
  EXPECT_TRUE(common->m_OptionButton);
  EXPECT_EQ(FindWithTag("Common"), made);
  // Hiding the consent dialog is checked only after a frame, unlike the references above.
  RunFrames(1);
  EXPECT_FALSE(common->m_Gdpr->activeSelf());
}

TEST_F(CommonDataTest, InstanceReadsEmptyWithAWarningOnceItsComponentIsGone) {
  Ref<CommonData> common = MakeCommon();
  RunFrames(1);
  Destroy(common->gameObject());
  RunFrames(1);
  // Capture starts after the destruction has been processed, so the count covers the single
  // Instance call below and nothing logged earlier.
  LogCapture log;
  EXPECT_FALSE(CommonData::Instance());
  EXPECT_EQ(log.Count("CommonDatais nothing"), 1);
}

// A per-type singleton that keeps the base's creation step.
class ProbeSingleton : public SingletonComponent<ProbeSingleton> {};

// The contrast to the state object, whose duplicate takes its whole object along: with the base's
// own creation step the host object stays, which matters when it carries other components.
TEST_F(CommonDataTest, BaseDuplicateCheckRemovesOnlyTheSecondComponent) {
  Ref<ProbeSingleton> first = Make<ProbeSingleton>("A");
  Ref<ProbeSingleton> second = Make<ProbeSingleton>("B");
  Ref<GameObject> secondObject = second->gameObject();
  RunFrames(1);
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  EXPECT_TRUE(secondObject) << "the base check destroys the component only";
  EXPECT_EQ(ProbeSingleton::Instance(), first);
}

// Gives every scene test the same start: scene files on disk, Home loaded, and a state object that
// has run one frame, so its current and previous scene both read HOME.
class ChangeSceneTest : public StateFixture {
 protected:
  void SetUp() override {
    StateFixture::SetUp();
    // Home takes index 0 of the build list, so stage n sits at index n. The second list gets scene
    // files but no place in the build list.
    WriteScenes({"Home", "Stage01", "Stage02", "Stage03", "Stage04", "Stage05", "Stage06"},
                {"ClearStory01", "ClearStory03", "ClearStory06", "OmakeStory01", "OmakeStory06", "Ending", "CGGallery",
                 "AllClear"});
    ASSERT_TRUE(SceneManager::LoadNow("Home", false));
    m_Common = MakeCommon();
    RunFrames(1);
  }
  Ref<CommonData> m_Common;
};

TEST_F(ChangeSceneTest, EachCatalogueEntryLoadsItsSceneHidesTheButtonAndRecordsThePreviousScene) {
  struct Case {
    Scene scene;
    const char* loaded;
  };
  const Case cases[] = {
      {Scene::CLEAR03, "ClearStory03"}, {Scene::OMAKE06, "OmakeStory06"}, {Scene::STAGE04, "Stage04"},
      {Scene::STAGE01, "Stage01"},        {Scene::STAGE06, "Stage06"},        {Scene::CLEAR01, "ClearStory01"},
      {Scene::CLEAR06, "ClearStory06"}, {Scene::OMAKE01, "OmakeStory01"}, {Scene::ENDING, "Ending"},
      {Scene::GALLERY, "CGGallery"},    {Scene::ALLCLEAR, "AllClear"},    {Scene::HOME, "Home"},
  };
  // Matches the launch records; from here on each case expects the scene of the case before it.
  Scene previous = Scene::HOME;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loaded);
    // Each change hides the button, so without switching it back on the check below would pass
    // from the second case on even if ChangeScene did nothing to it.
    m_Common->m_OptionButton->Owner().SetActive(true);
    m_Common->ChangeScene(c.scene);
    EXPECT_FALSE(m_Common->m_OptionButton->Owner().activeSelf());
    EXPECT_EQ(m_Common->m_eNowScene, c.scene);
    EXPECT_EQ(m_Common->m_ePreScene, previous);
    // The records and the button change inside the call, but the new scene is checked only after a
    // frame has run.
    RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, c.loaded);
    // WriteScenes puts one object named "In" plus the scene name in each file, so finding it shows
    // that the contents were loaded and not just the name switched.
    EXPECT_TRUE(FindObject(std::string("In") + c.loaded));
    ASSERT_TRUE(m_Common) << "the state object survives the load";
    previous = c.scene;
  }
}

TEST_F(ChangeSceneTest, ASceneThatCannotBeLoadedLeavesThePlayerWhereTheyWereWithANotice) {
  // Stage 3's file is missing, stage 5's position holds the options scene, stage 6's scene is
  // there but a picture it needs went missing after shipping, and a value outside the catalogue
  // names nothing at all.
  WriteScenes({"Home", "Stage01", "Stage02", "NoSuchStage", "Stage04", "Option", "Stage06"},
              {"ClearStory01", "Ending"});
  // Must follow WriteScenes, which creates a file for every listed name. Stage03 and Stage05 also
  // have files left from SetUp, and since stages can load by name, those would let the change
  // succeed.
  for (const char* gone : {"NoSuchStage", "Stage03", "Stage05"}) {
    std::filesystem::remove(m_Assets / "scenes" / (std::string(gone) + ".json"));
  }
  WriteFile("scenes/Stage06.json", R"({"objects": [{"name": "InStage06", "components": [
              {"type": "SpriteRenderer", "sprite": "sprites/stage06/gone_after_shipping"}]}]})");
  const int cases[] = {static_cast<int>(Scene::STAGE03), static_cast<int>(Scene::STAGE05),
                       static_cast<int>(Scene::STAGE06), 22, -1, 100};
  // Moves off Home first so the two records differ. A failing change to stage 3 then shows now =
  // STAGE03 and previous = STAGE02, and the rollback must restore STAGE02 and HOME, not just copy
  // one over the other.
  m_Common->ChangeScene(Scene::STAGE02);
  RunFrames(2);
  ASSERT_EQ(SceneManager::GetActiveScene().name, "Stage02");
  for (int value : cases) {
    SCOPED_TRACE(value);
    m_Common->m_OptionButton->Owner().SetActive(true);
    // Leaves the board in FADEOUT, so the FADEIN expected further down can only come from the
    // handling of the failed load.
    m_Common->m_FadeBoard->Start(FadeBoard::eTYPE_LIST::FADEOUT, FadeBoard::eCOLOR_LIST::BLACK, 0);
    RunFrames(2);
    m_Common->ChangeScene(static_cast<Scene>(value));
    // At the call the change is recorded and the option button hidden, as for any change.
    EXPECT_EQ(static_cast<int>(m_Common->m_eNowScene), value);
    EXPECT_EQ(m_Common->m_ePreScene, Scene::STAGE02);
    EXPECT_FALSE(m_Common->m_OptionButton->Owner().activeSelf());
    RunFrames(2);
    // The load did not happen: the records go back, the screen fades in, the button returns and
    // the notice says why.
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Stage02");
    EXPECT_EQ(m_Common->m_eNowScene, Scene::STAGE02);
    EXPECT_EQ(m_Common->m_ePreScene, Scene::HOME);
    EXPECT_TRUE(m_Common->m_OptionButton->Owner().activeSelf());
    EXPECT_EQ(m_Common->m_FadeBoard->m_eType, FadeBoard::eTYPE_LIST::FADEIN);
    // The notice's dialog is built inactive, so finding it active afterwards shows that the
    // failure opened it.
    Ref<DialogYesNo> notice = m_Common->GetComponentInChildren<DialogYesNo>(true);
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->Owner().activeSelf());
    notice->ClickYes();
  }
  // A good change afterwards goes through as usual.
  m_Common->ChangeScene(Scene::STAGE04);
  RunFrames(2);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Stage04");
  EXPECT_EQ(m_Common->m_eNowScene, Scene::STAGE04);
}

TEST_F(ChangeSceneTest, AStageListedOutOfPlaceStillLoadsByItsName) {
  // Stage05 sits at index 2, Stage03 is in no list position, and index 3 holds Option. Going by
  // position alone would open the wrong scene for stage 3 and none for stage 5.
  WriteScenes({"Home", "Stage01", "Stage05", "Option", "ClearStory01"}, {"Stage03"});
  for (auto [scene, name] : {std::pair{Scene::STAGE05, "Stage05"}, std::pair{Scene::STAGE03, "Stage03"}}) {
    SCOPED_TRACE(name);
    m_Common->ChangeScene(scene);
    RunFrames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, name);
    EXPECT_FALSE(m_Common->IsChangeFailed());
  }
}

TEST_F(ChangeSceneTest, StoryScenesAreNamedFromTheCatalogueValue) {
  // The digit is the value less 6, so 7 gives ClearStory01 and 12 gives ClearStory06. The bonus
  // stories below subtract 12, so 13 gives OmakeStory01. Renumbering the catalogue breaks both
  // ranges.
  for (int v = 7; v <= 12; ++v) {
    EXPECT_EQ(CommonData::SceneNameOf(static_cast<Scene>(v)), "ClearStory0" + std::to_string(v - 6));
  }
  for (int v = 13; v <= 18; ++v) {
    EXPECT_EQ(CommonData::SceneNameOf(static_cast<Scene>(v)), "OmakeStory0" + std::to_string(v - 12));
  }
  EXPECT_EQ(CommonData::SceneNameOf(Scene::STAGE03), "");
}

class CameraTest : public StateFixture {
 protected:
  // The object's name matters as much as the component, because FindMainCamera looks for an object
  // called "Main Camera".
  Ref<Camera> MakeMainCamera(float size, const std::string& name = "Main Camera") {
    Ref<Camera> camera = Make<Camera>(name);
    camera->orthographicSize = size;
    return camera;
  }
};

TEST_F(CameraTest, AdjustCameraFitsTheAuthoredViewToTheScreen) {
  struct Case {
    int width, height;
    float expected;
  };
  // The expected sizes follow 5 * (height / width) * 9 / 16, never below 5. For 1080x2340 that is
  // 5 * 2.16667 * 0.5625 = 6.09375. 720x1280 has the reference shape, so the pixel count alone
  // changes nothing.
  const Case cases[] = {
      {1080, 1920, 5.0f},     // the 9:16 reference
      {1080, 2340, 6.09375f}, // taller: more height shown
      {1536, 2048, 5.0f},     // 3:4 computes 3.75, raised to the floor of 5
      {720, 1280, 5.0f},
  };
  Ref<CommonData> common = MakeCommon();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Screen::SetSize(c.width, c.height);
    // A new camera at size 5 for each case, so one case's adjusted size never feeds into the next.
    Ref<Camera> camera = MakeMainCamera(5);
    common->FindMainCamera();
    ASSERT_EQ(common->m_MainCamera, camera);
    common->AdjustCamera();
    EXPECT_NEAR(camera->orthographicSize, c.expected, 1e-5f);
    camera->Owner().SetActive(false);  // the next case's camera is the only "Main Camera"
  }
}

TEST_F(CameraTest, FindMainCameraGivesTheCameraToTheStateObjectsCanvas) {
  Ref<CommonData> common = MakeCommon();
  Ref<Camera> camera = MakeMainCamera(5);
  common->FindMainCamera();
  // MakeCommon builds two canvases, the option button's and the notice's; this checks just the one
  // the search returns.
  Ref<Canvas> canvas = common->GetComponentInChildren<Canvas>(true);
  ASSERT_TRUE(canvas);
  EXPECT_EQ(canvas->worldCamera, camera);
}

TEST_F(CameraTest, WithoutAMainCameraTheReferenceStaysAndAdjustingIsSkipped) {
  Ref<CommonData> common = MakeCommon();
  Ref<Camera> camera = MakeMainCamera(5);
  common->FindMainCamera();
  // Renaming keeps the component alive, so the old reference remains valid and only the lookup by
  // name fails.
  camera->Owner().SetName("Other Camera");
  common->FindMainCamera();
  EXPECT_EQ(common->m_MainCamera, camera) << "no object named \"Main Camera\": nothing changes";

  // Cleared by hand, since a failed lookup keeps the old camera and would never produce the empty
  // reference this part needs.
  common->m_MainCamera = {};
  LogCapture log;
  common->AdjustCamera();
  EXPECT_EQ(log.Count("AdjustCamera without a main camera"), 1);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f);
}

TEST_F(CameraTest, StateObjectTakesTheSceneCameraBeforeItsFirstFrame) {
  Ref<Camera> camera = MakeMainCamera(5);
  Ref<CommonData> common = MakeCommon();
  // Still empty although the camera already exists: creation does not look for it, the step run
  // with the first frame does.
  EXPECT_FALSE(common->m_MainCamera);
  RunFrames(1);
  EXPECT_EQ(common->m_MainCamera, camera);
}

}  // namespace
}  // namespace wr::test
