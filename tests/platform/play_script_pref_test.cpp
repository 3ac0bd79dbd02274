// Play scripts can begin from any saved progress: "pref" lines before the first load apply
// before the game starts.

#include <gtest/gtest.h>

#include "platform/play_script.h"
#include "platform/prefs.h"
#include "support/engine_fixture.h"

namespace wr {
namespace {

using PlayScriptPrefTest = test::EngineFixture;

TEST_F(PlayScriptPrefTest, LeadingPrefsApplyBeforeTheStartScene) {
  PlayScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("pref Ending 1\npref SEVol 0.5\nload Home\nwait 1\n", "t.play", error)) << error;
  EXPECT_EQ(script.TakeStartScene(), "Home");
  script.ApplyLeadingPrefs();
  EXPECT_EQ(Prefs::GetInt("Ending", 0), 1);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("SEVol", 1), 0.5f);
  ASSERT_EQ(script.Commands().size(), 1u);
  EXPECT_EQ(script.Commands()[0].verb, "wait");
  // Saved too: the game that starts now reads them back from the file.
  Prefs::CloseForTests();
  Prefs::Open(m_DataDir.string());
  EXPECT_EQ(Prefs::GetInt("Ending", 0), 1);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("SEVol", 1), 0.5f);
}

TEST_F(PlayScriptPrefTest, APrefWithoutANumberIsRefusedWithItsLine) {
  PlayScript script;
  std::string error;
  EXPECT_FALSE(script.Parse("wait 1\npref Ending yes\n", "t.play", error));
  EXPECT_NE(error.find("t.play:2"), std::string::npos) << error;
}

TEST_F(PlayScriptPrefTest, IntsAtTheEdgesOfIntRangeAreStoredExactly) {
  PlayScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("pref Low -2147483648\npref High +2147483647\nload Home\n", "t.play", error)) << error;
  script.TakeStartScene();
  script.ApplyLeadingPrefs();
  EXPECT_EQ(Prefs::GetInt("Low", 0), INT32_MIN);
  EXPECT_EQ(Prefs::GetInt("High", 0), INT32_MAX);
}

}  // namespace
}  // namespace wr
