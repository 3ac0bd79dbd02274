// The stage solver on small rooms made for it: a room with two ways to lose (a key used up on the
// wrong object, a door hidden for good), a room whose key lies under a cloth, a room whose key
// lies outside the frame (which the model does not know: its witness replay must disagree), and a
// room with a component that states no rule.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/reflection.h"
#include "platform/scene_manager.h"
#include "solver/solve_rule.h"
#include "solver/stage_solver.h"

namespace wr {

// A component no rule speaks for.
class SolverTestGadget : public Component {};
WR_REGISTER_COMPONENT(SolverTestGadget) { t.Base<Component>(); }

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The game's assets with the test rooms as the only scenes: the rooms use the game's item
// templates, item bar pictures and sounds.
class SolverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Work = fs::temp_directory_path() / ("wr-solver-test-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_Work);
    fs::path assets = m_Work / "assets";
    fs::create_directories(assets / "scenes");
    for (const auto& entry : fs::directory_iterator(WR_GAME_ASSETS)) {
      if (entry.path().filename() != "scenes") fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(fs::path(WR_TEST_DATA) / "scenes")) {
      fs::copy_file(entry.path(), assets / "scenes" / entry.path().filename());
    }
    m_OldRoot = Assets::Root();
    Assets::SetRoot(assets.string());
    SceneManager::ResetForTests();
    Assets::ClearCache();
  }
  void TearDown() override {
    Assets::SetRoot(m_OldRoot);
    SceneManager::ResetForTests();
    Assets::ClearCache();
    Prefs::CloseForTests();
    std::error_code ec;
    fs::remove_all(m_Work, ec);
  }

  int Solve(const std::string& scene, std::string& report) {
    solve::SolveOptions o;
    o.scene = scene;
    o.witnessDir = (m_Work / "witnesses").string();
    o.program = WR_GAME_PROGRAM;
    std::ostringstream out;
    int result = solve::RunSolve(o, out);
    report = out.str();
    return result;
  }

  fs::path m_Work;
  std::string m_OldRoot;
};

TEST_F(SolverTest, FindsBothWaysIntoADeadEndAndReplaysEveryWitness) {
  std::string report;
  EXPECT_EQ(Solve("DeadEndRoom", report), 1) << report;
  EXPECT_NE(report.find("clear: reachable in 2 moves"), std::string::npos) << report;
  EXPECT_NE(report.find("entered by 2 different moves"), std::string::npos) << report;
  // The shutter hides the door in one move; the cupboard keeps the key in two.
  EXPECT_NE(report.find("dead end 1: 1 moves, held then: none, pieces 0\n    tap /Room/Shutter [TouchEvent]"), std::string::npos)
      << report;
  EXPECT_NE(report.find("dead end 2: 2 moves, held then: none, pieces 0\n    tap /Room/Key [TouchEvent]\n"
                        "    tap /Room/Cupboard with KEY1 [TouchEvent]"),
            std::string::npos)
      << report;
  size_t agreed = 0;
  for (size_t at = report.find("the game agrees with the model"); at != std::string::npos;
       at = report.find("the game agrees with the model", at + 1)) {
    ++agreed;
  }
  EXPECT_EQ(agreed, 3u) << report;
  EXPECT_EQ(report.find("DISAGREES"), std::string::npos) << report;
  EXPECT_NE(report.find("result: FAILED: dead ends ("), std::string::npos) << report;

  // The witness of the cupboard selects the key as a player would and checks the bar after it.
  std::string witness = ReadFile(m_Work / "witnesses" / "DeadEndRoom_dead_end_2.play");
  EXPECT_NE(witness.find("tap /Room/Key\n"), std::string::npos) << witness;
  EXPECT_NE(witness.find("select KEY1\ntap /Room/Cupboard\n"), std::string::npos) << witness;
  EXPECT_NE(witness.find("expect items none\n"), std::string::npos) << witness;
  EXPECT_NE(witness.find("expect items KEY1\n"), std::string::npos) << witness;
}

TEST_F(SolverTest, AKeyUnderAClothCanBeTakenOnlyOnceTheClothIsGone) {
  std::string report;
  EXPECT_EQ(Solve("CoveredKeyRoom", report), 0) << report;
  EXPECT_NE(report.find("clear: reachable in 3 moves"), std::string::npos) << report;
  std::string witness = ReadFile(m_Work / "witnesses" / "CoveredKeyRoom_win.play");
  EXPECT_LT(witness.find("tap /Room/Cloth\n"), witness.find("tap /Room/Key\n")) << witness;
  EXPECT_NE(report.find("replayed, the game agrees with the model"), std::string::npos) << report;
}

TEST_F(SolverTest, AReplayThatDisagreesWithTheModelIsASolverFailure) {
  std::string report;
  EXPECT_EQ(Solve("OffFrameKeyRoom", report), 1) << report;
  EXPECT_NE(report.find("dead ends: none"), std::string::npos) << report;
  EXPECT_NE(report.find("REPLAY DISAGREES WITH THE MODEL (a solver fault)"), std::string::npos) << report;
  EXPECT_NE(report.find("expected /Room/Key on screen to tap"), std::string::npos) << report;
  EXPECT_NE(report.find("result: FAILED: a replay disagrees with the model ("), std::string::npos) << report;
}

TEST_F(SolverTest, AComponentTypeWithoutARuleFailsNamingIt) {
  std::string report;
  EXPECT_EQ(Solve("UnruledRoom", report), 1) << report;
  EXPECT_NE(report.find("no solver rule for the component type SolverTestGadget"), std::string::npos) << report;
  EXPECT_NE(report.find("on /Room/Gadget"), std::string::npos) << report;
  EXPECT_EQ(report.find("states:"), std::string::npos) << "nothing is searched with an incomplete model\n" << report;
}

TEST_F(SolverTest, AnUnknownSceneIsOneClearError) {
  std::string report;
  EXPECT_EQ(Solve("NoSuchRoom", report), 2);
  EXPECT_EQ(report, "solve: unknown scene 'NoSuchRoom'\n");
}

// Every game component type states a rule; engine parts are the model's own and test-only types
// are the tests' business.
TEST(SolverRules, EveryGameComponentTypeHasARule) {
  for (const std::string& name : Registry::Get().TypeNames()) {
    const TypeInfo* type = Registry::Get().Find(name);
    if (!type || !type->create) continue;
    if (type->source.find("platform/") != std::string::npos || type->source.find("tests/") != std::string::npos) continue;
    EXPECT_TRUE(solve::Rules::Get().Has(name)) << name << " (" << type->source << ") states no solver rule";
  }
}

}  // namespace
}  // namespace wr
