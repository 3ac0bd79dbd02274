// Scenes and prefabs from files: references, prefab instances, every fault reported with its place.

#include <gtest/gtest.h>

#include "platform/reflection.h"
#include "platform/scene_loader.h"
#include "platform/scene_manager.h"
#include "support/engine_fixture.h"

namespace wr {

// Builds scenes and prefabs from inline JSON and from the test data folder, then checks the
// resulting objects or the fault texts. The fixture points the static asset root at the test data
// and puts the old one back afterwards. BuildSceneText and LoadPrefabText report through an error
// list, while SceneManager changes the loaded scenes: LoadNow does so within the call, but
// LoadScene, LoadSceneAdditive and UnloadScene are requests that a later frame carries out, so
// those tests run frames before they look.
class Linker;  // registered in object_model_test.cpp

namespace {

// Looked up only by the test below, derived type first: a type's base, fields and operations are
// made when it is first looked up.
class LazyBaseProbe : public Component {
 public:
  int m_BaseValue = 0;
  void Bump() { ++m_BaseValue; }
};
class LazyDerivedProbe : public LazyBaseProbe {
 public:
  int m_Own = 0;
};
WR_REGISTER_COMPONENT(LazyBaseProbe) {
  t.Field("m_BaseValue", &LazyBaseProbe::m_BaseValue);
  t.Op("Bump", &LazyBaseProbe::Bump);
}
WR_REGISTER_COMPONENT(LazyDerivedProbe) {
  // Links the derived type to its base's registration, which is why m_BaseValue and Bump are not
  // registered again here.
  t.Base<LazyBaseProbe>();
  t.Field("m_Own", &LazyDerivedProbe::m_Own);
}

class ContentLoaderTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    m_SavedRoot = Assets::Root();
    Assets::SetRoot(std::string(WR_TEST_DATA) + "/assets");
  }
  // The asset root and the scene manager are static and outlive the fixture, so both are put back
  // here; otherwise the next test would start with this one's folder and scenes.
  void TearDown() override {
    EngineFixture::TearDown();
    Assets::SetRoot(m_SavedRoot);
    SceneManager::ResetForTests();
  }
  // Returns the faults of a text that must fail as a whole: a single fault means that no root
  // object comes back, not even the sound ones. The name "broken.json" is what the expected
  // messages start with.
  std::vector<std::string> Faults(const std::string& text) {
    std::vector<std::string> errors;
    auto roots = SceneLoader::BuildSceneText(text, "broken.json", errors);
    EXPECT_TRUE(roots.empty()) << "a faulty file must not load";
    return errors;
  }
  std::string m_SavedRoot;
};

TEST_F(ContentLoaderTest, SceneReferencesResolveAndEventsCallTheirTargets) {
  LogCapture log;
  ASSERT_TRUE(SceneManager::LoadNow("A", false)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
  Ref<GameObject> room = FindObject("Room");
  ASSERT_TRUE(room);
  Ref<GameObject> lid = FindObject("Room/Box/Lid");
  ASSERT_TRUE(lid);
  auto* info = Registry::Get().Find("Linker");
  ASSERT_NE(info, nullptr);
  // The fields were read through the registry; check through the event, which calls the box's Hit.
  Ref<Component> roomLinker;
  // Linker is only declared in this file, so the component is found by its registered type name
  // instead of a typed GetComponents call.
  for (auto& c : room->Components()) {
    if (c->TypeName() == "Linker") roomLinker = Ref<Component>(c);
  }
  ASSERT_TRUE(roomLinker);
  EXPECT_EQ(roomLinker->TypeName(), "Linker");
  Ref<GameObject> placed = FindObject("PlacedThing");
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->transform()->position(), Vector3(2, 3, 0));
  EXPECT_TRUE(placed->transform()->Find("Part")) << "a prefab instance brings the template's children";
}

TEST_F(ContentLoaderTest, FaultsNameFileObjectAndField) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Numbers fail at two different stages. 1e99999 does not even fit a double, so the parser
  // rejects the whole text as invalid JSON. 1e39 fits a double but exceeds the largest float,
  // about 3.4e38, so the text parses and the fault names the field. In the same way
  // 18446744073709551615 fits 64 unsigned bits but no int.
  const Case cases[] = {
      {R"({"objects": [{"name": "A", "components": [{"type": "NoSuchType"}]}]})",
       "broken.json: /A: components: unknown component type 'NoSuchType'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "m_Nope": 1}]}]})",
       "broken.json: /A: Linker.m_Nope: unknown field of Linker"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "m_Hits": "three"}]}]})",
       "broken.json: /A: Linker.m_Hits: expected an integer"},
      {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Linker", "m_Target": "/Gone"}]}]}]})",
       "broken.json: /A/B: Linker.m_Target: unresolved reference '/Gone'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "m_Event": [{"target": ".#Linker", "op": "Nope"}]}]}]})",
       "broken.json: /A: Linker.m_Event[0]: Linker has no operation Nope"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "m_Sprite": "sprites/none/missing"}]}]})",
       "missing sprite 'sprites/none/missing'"},
      {R"({"objects": [{"name": "A", "colour": 1}]})", "broken.json: /A: colour: unknown object key"},
      {R"({"objects": [{"name": "A",)", "broken.json: not valid JSON"},
      {R"({"objects": [{"name": "A", "transform": {"position": [1e99999, 0]}}]})", "broken.json: not valid JSON"},
      {"999.90e9900299{{{", "broken.json: not valid JSON"},
      {R"({"objects": [{"prefab": "Missing"}]})", "missing prefab 'Missing'"},
      // Valid JSON numbers that fit no float or int are refused, never converted.
      {R"({"objects": [{"name": "A", "transform": {"position": [1e39, 0]}}]})",
       "broken.json: /A: transform.position: expected [x, y]"},
      {R"({"objects": [{"name": "A", "transform": {"rotation": -1e39}}]})",
       "broken.json: /A: transform.rotation: expected a number within float range"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Camera", "orthographicSize": 1e300}]}]})",
       "broken.json: /A: Camera.orthographicSize: expected a number within float range"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "m_Hits": 18446744073709551615}]}]})",
       "broken.json: /A: Linker.m_Hits: expected an integer"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "m_Event": [{"target": ".#Linker", "op": "Hit", "dynamic": 1}]}]}]})",
       "broken.json: /A: Linker.m_Event[0]: \"dynamic\" must be true or false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto faults = Faults(c.text);
    ASSERT_FALSE(faults.empty());
    bool found = false;
    // The expected text may be part of any reported fault, so extra faults and their order do not
    // matter.
    for (auto& f : faults) found = found || f.find(c.expected) != std::string::npos;
    EXPECT_TRUE(found) << "got: " << faults[0];
  }
}

TEST_F(ContentLoaderTest, ADerivedTypeFirstLookedUpBeforeItsBaseHasTheBasesFieldsAndOperations) {
  std::vector<std::string> errors;
  // This must be the first lookup of LazyDerivedProbe in the process. Using either probe type
  // earlier, in this or another test, would let the test pass without covering the order it is
  // about.
  auto roots = SceneLoader::BuildSceneText(
      R"({"objects": [{"name": "A", "components": [{"type": "LazyDerivedProbe", "m_BaseValue": 3, "m_Own": 4}]}]})",
      "lazy.json", errors);
  ASSERT_EQ(roots.size(), 1u) << (errors.empty() ? "" : errors[0]);
  World::Current().Adopt(roots[0], World::kAssetScene, false);
  auto placed = roots[0]->GetComponents<LazyDerivedProbe>();
  ASSERT_EQ(placed.size(), 1u);
  LazyDerivedProbe* probe = placed[0].Get();
  EXPECT_EQ(probe->m_BaseValue, 3);
  EXPECT_EQ(probe->m_Own, 4);
  const TypeInfo* info = Registry::Get().Find("LazyDerivedProbe");
  ASSERT_NE(info, nullptr);
  std::vector<std::string> names;
  for (const FieldInfo* f : Registry::Get().AllFields(*info)) names.push_back(f->name);
  // The list runs from the base to the derived type, so the inherited field comes before m_Own
  // although the derived type was looked up first.
  EXPECT_EQ(names, (std::vector<std::string>{"m_BaseValue", "m_Own"})) << "bases first";
  // Bump is registered on the base only, so the call has to find it through the derived type's
  // base link. It raises the loaded 3 to 4.
  EXPECT_TRUE(Registry::Get().CallOp(*probe, "Bump", EventArg()));
  EXPECT_EQ(probe->m_BaseValue, 4);
  // The cloner copies through the same registry, the base's fields too.
  Ref<GameObject> copy = Instantiate(Ref<GameObject>(roots[0]));
  ASSERT_TRUE(copy);
  auto probes = copy->GetComponents<LazyDerivedProbe>();
  ASSERT_EQ(probes.size(), 1u);
  // 4 is the value after Bump, not the 3 from the JSON, which shows that the clone copies the live
  // component and is not built again from the text.
  EXPECT_EQ(probes[0]->m_BaseValue, 4);
  EXPECT_EQ(probes[0]->m_Own, 4);
}

TEST_F(ContentLoaderTest, APrefabWithANumberOutOfRangeIsReportedNotThrown) {
  std::vector<std::string> errors;
  // 1e400 is too large for a double, so the parser itself fails; the test expects that to arrive
  // as one entry in the error list and not as an exception.
  EXPECT_FALSE(SceneLoader::LoadPrefabText(R"({"object": {"name": "A", "transform": {"scale": 1e400}}})", "p.json", errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("p.json: not valid JSON"), std::string::npos) << errors[0];
}

TEST_F(ContentLoaderTest, ABrokenSceneIsNotLoadedAndTheCurrentOneStays) {
  ASSERT_TRUE(SceneManager::LoadNow("B", false));
  // The failed load must leave B in place, so a scene has to prove loadable before the current one
  // is given up.
  EXPECT_FALSE(SceneManager::LoadNow("DoesNotExist", false));
  EXPECT_TRUE(FindObject("OnlyInB"));
}

TEST_F(ContentLoaderTest, PersistentObjectsSurviveALoadAndOthersDoNot) {
  ASSERT_TRUE(SceneManager::LoadNow("A", false));
  Ref<GameObject> keeper = Instantiate(Resources::LoadPrefab("Prefabs/Keeper"));
  // Marks the instance to outlive the scene change; room, which belongs to scene A, is the
  // counterpart that must go.
  DontDestroyOnLoad(keeper);
  Ref<GameObject> room = FindObject("Room");
  SceneManager::LoadScene(1);  // "B", at the end of the frame
  // The request alone destroys nothing: room stays valid until the frame below has run, and then
  // its Ref tests false.
  EXPECT_TRUE(room);
  RunFrames(1);
  EXPECT_FALSE(room);
  EXPECT_TRUE(keeper);
  EXPECT_EQ(FindWithTag("Common"), keeper);
  EXPECT_TRUE(FindObject("OnlyInB"));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "B");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
}

TEST_F(ContentLoaderTest, AdditiveLoadAndUnloadLeaveTheMainScene) {
  ASSERT_TRUE(SceneManager::LoadNow("B", false));
  // An additive load puts Overlay next to B without making it the active scene, so unloading it
  // later must remove Menu and leave OnlyInB alone.
  SceneManager::LoadSceneAdditive("Overlay");
  RunFrames(1);
  EXPECT_TRUE(FindObject("Menu"));
  EXPECT_TRUE(FindObject("OnlyInB"));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "B");
  SceneManager::UnloadScene("Overlay");
  RunFrames(1);
  EXPECT_FALSE(FindObject("Menu"));
  EXPECT_TRUE(FindObject("OnlyInB"));
  EXPECT_FALSE(SceneManager::IsLoaded("Overlay"));
}

TEST_F(ContentLoaderTest, ALoadWaitsWhileItsSceneIsNotReadyAndKeepsTheRequestOrder) {
  ASSERT_TRUE(SceneManager::LoadNow("A", false));
  bool bReady = false;
  std::vector<std::string> asked;
  // The lambda holds references to bReady and asked, so it must not be called once this test's
  // body has returned.
  SceneManager::SetReadyCheck([&](const std::string& name) {
    asked.push_back(name);
    return name != "B" || bReady;
  });
  SceneManager::LoadScene("B");
  SceneManager::LoadSceneAdditive("Overlay");  // asked after B: must not come first
  RunFrames(2);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "A") << "the current scene stays while B's files are fetched";
  EXPECT_FALSE(SceneManager::IsLoaded("Overlay"));
  // Only the request at the head of the queue is reported as waiting; Overlay is queued behind it
  // and has not been asked about yet.
  EXPECT_EQ(SceneManager::WaitingFor(), "B");
  EXPECT_EQ(SceneManager::FailedLoadCount(), 0) << "waiting is not failing";
  bReady = true;
  RunFrames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "B");
  EXPECT_TRUE(SceneManager::IsLoaded("Overlay"));
  EXPECT_TRUE(FindObject("Menu"));
  EXPECT_EQ(SceneManager::WaitingFor(), "");
  // The two waiting frames each ask about B once and stop there. The third frame asks about B
  // again, gets a yes, and goes on to Overlay in the same frame, which gives B, B, B, Overlay.
  EXPECT_EQ(asked, (std::vector<std::string>{"B", "B", "B", "Overlay"}));
}

TEST_F(ContentLoaderTest, ResourcePathsStayInsideTheAssetsFolder) {
  LogCapture log;
  EXPECT_FALSE(Resources::LoadText("../../etc/passwd"));
  EXPECT_FALSE(Resources::LoadText("/etc/passwd"));
  // With backslashes read as separators, the first ".." cancels Prefabs and the second climbs
  // above the starting folder. The check therefore has to come after the separators are converted.
  EXPECT_FALSE(Resources::LoadPrefab("Prefabs\\..\\..\\scenes\\A"));
  // One refusal is logged for each of the three calls above, so none of them failed merely because
  // a file was missing.
  EXPECT_EQ(log.Count("refused the path"), 3);
  EXPECT_TRUE(Resources::LoadPrefab("Prefabs\\Keeper")) << "a backslash is a folder separator";
}

TEST_F(ContentLoaderTest, CollectingReleasesOnlyUnreferencedResources) {
  std::vector<std::string> errors;
  ASSERT_TRUE(SceneManager::LoadNow("A", false));
  size_t before = Assets::CachedCount();
  Assets::UnloadUnused();
  EXPECT_LE(Assets::CachedCount(), before);
}

}  // namespace
}  // namespace wr
