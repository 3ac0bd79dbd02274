// The hint tracker: reached check points, multi-part check points and the unlocked-hint state.

#include "hints/hint_manager.h"

#include "platform/authored_event.h"
#include "platform/reflection.h"
#include "support/engine_fixture.h"

namespace wr::test {
namespace {

using State = HintManager::eHINTSTATE_LIST;

class HintManagerTest : public EngineFixture {
 protected:
  // The frame lets the tracker start before a test reports to it or reads its stage number.
  Ref<HintManager> MakeTracker(const std::string& name = "HintManager01") {
    Ref<HintManager> hints = Make<HintManager>(name);
    RunFrames(1);
    return hints;
  }
};

// The current check point is the smallest number from 1 upwards that has not been reached. {1, 2,
// 4} gives 3, {5} gives 1, and 0 or negative numbers never fill a gap.
TEST_F(HintManagerTest, CurrentCheckPointIsTheFirstGapCountingFromOne) {
  struct Case {
    std::vector<int> reached;
    int now;
  };
  const Case cases[] = {
      {{}, 1}, {{1}, 2}, {{1, 2, 4}, 3}, {{1, 2, 3}, 4}, {{5}, 1}, {{2, 3, 1}, 4}, {{1, 5, 3}, 2}, {{0, -1}, 1},
  };
  for (const Case& c : cases) {
    // A new tracker for each case, so check points from the last one do not count.
    Ref<HintManager> hints = MakeTracker();
    for (int point : c.reached) hints->Check(point);
    EXPECT_EQ(hints->GetNowCheckPoint(), c.now) << ::testing::PrintToString(c.reached);
  }
}

TEST_F(HintManagerTest, ACheckPointIsRecordedOnceInTheOrderReached) {
  Ref<HintManager> hints = MakeTracker();
  for (int point : {2, 1, 2, 1, 4}) hints->Check(point);
  // Arrival order, not sorted: the second 2 and the second 1 are dropped.
  EXPECT_EQ(hints->m_NowCheckPointList, (std::vector<int>{2, 1, 4}));
}

// "4_3_0" reads as check point 4, three parts, part 0. Point 4 is recorded once parts 0, 1 and 2
// have all been reported, in whatever order.
TEST_F(HintManagerTest, MultiPartCheckPointIsRecordedWhenItsLastPartArrivesInAnyOrder) {
  Ref<HintManager> hints = MakeTracker();
  // With 1 to 3 reached, the current check point is 4, so completing it shows as a move to 5.
  hints->Check(1);
  hints->Check(2);
  hints->Check(3);
  hints->Check("4_3_0");
  hints->Check("4_3_2");
  for (int i = 0; i < 5; ++i) hints->Check("4_3_0");  // repeating a part never completes it
  EXPECT_EQ(hints->GetNowCheckPoint(), 4);
  hints->Check("4_3_1");
  EXPECT_EQ(hints->GetNowCheckPoint(), 5);
  // Two first reports, five repeats and the last part make 8.
  EXPECT_EQ(hints->m_MultiCheckPointList.size(), 8u) << "every report is kept, duplicates included";
}

TEST_F(HintManagerTest, MultiPartTextsAreMatchedAsWrittenAndMalformedOnesIgnored) {
  struct Case {
    std::vector<std::string> parts;
    std::vector<int> recorded;
    size_t kept;  // entries of m_MultiCheckPointList
  };
  // Parts belong together only if their first two fields are the same text, so "04_2_0" and
  // "4_2_1" are both kept but complete nothing. "5_2_01" does not count as part 1 either. Texts
  // refused as malformed are not kept at all.
  const Case cases[] = {
      {{"2_0_0"}, {2}, 1},                           // no parts needed
      {{"3_-1_0"}, {3}, 1},
      {{"1_1_0"}, {1}, 1},
      {{"04_2_0", "04_2_1"}, {4}, 2},                // the first two fields exactly as written
      {{"04_2_0", "4_2_1"}, {}, 2},
      {{"5_2_00", "5_2_01"}, {}, 2},                 // parts are plain decimals
      {{"5_2", "5_2_0_1", "", "5__2_0"}, {}, 0},     // not three fields: ignored
      {{"x_1_0", "1_y_0"}, {}, 0},                   // fields that are not numbers: reported, ignored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.parts));
    Ref<HintManager> hints = MakeTracker();
    for (const std::string& part : c.parts) hints->Check(part);
    EXPECT_EQ(hints->m_NowCheckPointList, c.recorded);
    EXPECT_EQ(hints->m_MultiCheckPointList.size(), c.kept);
  }
}

TEST_F(HintManagerTest, UnlockedHintsLastUntilTheCurrentCheckPointMovesOn) {
  Ref<HintManager> hints = MakeTracker();
  EXPECT_EQ(hints->GetState(), State::NONE);
  hints->Check(1);
  hints->SetState(State::HINT1_OPEN);
  // The unlocked state is tied to the check point that was current when it was set: 1 was reached,
  // so that is 2.
  EXPECT_EQ(hints->m_OpenCheckPoint, 2);
  hints->Check(3);  // out of order: the current check point stays 2
  EXPECT_EQ(hints->GetState(), State::HINT1_OPEN);
  hints->SetState(State::HINT2_OPEN);
  EXPECT_EQ(hints->GetState(), State::HINT2_OPEN);
  // Fills the gap at 2. Since 3 is already in, the current check point jumps from 2 to 4 and the
  // hints opened for 2 lapse.
  hints->Check(2);
  EXPECT_EQ(hints->GetState(), State::NONE);
  EXPECT_EQ(hints->m_eNowState, State::NONE) << "the state is forgotten, not just hidden";
  EXPECT_EQ(hints->GetNowCheckPoint(), 4);
}

TEST_F(HintManagerTest, StageNumberComesFromTheLastTwoCharactersOfTheObjectName) {
  EXPECT_EQ(MakeTracker("HintManager05")->m_StageNo, 5);
  EXPECT_EQ(MakeTracker("Hint12")->m_StageNo, 12);
  LogCapture log;
  // "ts" is not a number, so the stage falls back to 0 and one message is logged.
  EXPECT_EQ(MakeTracker("Hints")->m_StageNo, 0);
  EXPECT_EQ(log.Count("does not end in a two-digit stage number"), 1);
}

// Authored events find the operations by name, and the text form has its own name, "CheckMulti",
// beside the numeric "Check". SetState takes the plain number, where 1 is HINT1_OPEN.
TEST_F(HintManagerTest, AuthoredEventsReportCheckPointsByNumberAndByText) {
  Ref<HintManager> hints = MakeTracker();
  const Registry& registry = Registry::Get();
  EXPECT_TRUE(registry.CallOp(*hints, "Check", EventArg(1)));
  EXPECT_TRUE(registry.CallOp(*hints, "CheckMulti", EventArg("2_2_1")));
  EXPECT_TRUE(registry.CallOp(*hints, "CheckMulti", EventArg("2_2_0")));
  EXPECT_EQ(hints->m_NowCheckPointList, (std::vector<int>{1, 2}));
  EXPECT_TRUE(registry.CallOp(*hints, "SetState", EventArg(1)));
  EXPECT_EQ(hints->GetState(), State::HINT1_OPEN);
}

}  // namespace
}  // namespace wr::test
