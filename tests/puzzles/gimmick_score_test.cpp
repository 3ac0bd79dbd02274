// The note columns: wrapping moves per column and the three-digit answer.

#include "puzzles/gimmick_score.h"

#include <gtest/gtest.h>

#include "puzzle_fixture.h"

namespace wr {
namespace {

using Btn = GimmickScore::eBUTTON_LIST;

// Checks a puzzle of three note columns, where up and down buttons move the active note and the
// three positions, read as decimal digits from left to right, must equal the answer. Build creates
// the columns while the puzzle is inactive and activates it once everything is wired. Press taps
// and then runs a frame, after which tests compare m_BtnStatusList with the notes really active.
class GimmickScoreTest : public test::PuzzleFixture {
 protected:
  // Columns of the given lengths, the notes authored at the given positions.
  void Build(int answer, std::array<int, 3> lengths, std::array<int, 3> start) {
    score = MakeInactive<GimmickScore>("Score");
    std::vector<Ref<GameObject>>* columns[] = {&score->m_NoteLeftList, &score->m_NoteCenterList,
                                               &score->m_NoteRightList};
    for (int c = 0; c < 3; ++c) {
      for (int i = 0; i < lengths[c]; ++i) {
        Ref<GameObject> note = Obj("Note" + std::to_string(c) + std::to_string(i), score->gameObject());
        // Exactly one note per column starts active as long as start[c] lies within the column's
        // length; that note defines the initial position.
        note->SetActive(i == start[c]);
        columns[c]->push_back(note);
      }
    }
    for (int b = 0; b < 6; ++b) score->m_ButtonList.push_back(Obj("Button" + std::to_string(b), score->gameObject()));
    score->m_Ans = answer;
    score->m_TouchSe = touch;
    score->m_Events.AddListener([this] { ++solved; });
    score->gameObject()->SetActive(true);
    RunFrames(1);
  }
  void Press(Btn b, int times = 1) {
    // The enum value is used as the index into m_ButtonList, so the list must keep the enum's
    // order. Repeated taps all land before the single frame that follows.
    for (int i = 0; i < times; ++i) Tap(score, score->m_ButtonList.at(static_cast<int>(b)));
    RunFrames(1);
  }
  // The one active note of a column, -1 when none or several.
  int Shown(const std::vector<Ref<GameObject>>& column) const {
    int found = -1;
    for (size_t i = 0; i < column.size(); ++i) {
      if (!column[i]->activeSelf()) continue;
      if (found >= 0) return -1;
      found = static_cast<int>(i);
    }
    return found;
  }

  Ref<GimmickScore> score;
  AudioClipRef touch = Clip("note");
  int solved = 0;
};

TEST_F(GimmickScoreTest, ThePositionsStartFromTheAuthoredNotes) {
  Build(111, {4, 4, 4}, {2, 0, 3});
  EXPECT_EQ(score->m_BtnStatusList, (std::vector<int>{2, 0, 3}));
}

TEST_F(GimmickScoreTest, UpAndDownWrapAtEachColumnsOwnLength) {
  // With these lengths the positions reach at most 3, 2 and 5, so 999 can't be met and the buttons
  // stay live throughout.
  Build(999, {4, 3, 6}, {0, 2, 5});
  Press(Btn::LU);  // top -> bottom
  EXPECT_EQ(score->m_BtnStatusList[0], 3);
  EXPECT_EQ(Shown(score->m_NoteLeftList), 3);
  Press(Btn::LD);  // bottom -> top
  EXPECT_EQ(score->m_BtnStatusList[0], 0);
  Press(Btn::CD);
  EXPECT_EQ(score->m_BtnStatusList[1], 0);
  EXPECT_EQ(Shown(score->m_NoteCenterList), 0);
  Press(Btn::RD);
  EXPECT_EQ(score->m_BtnStatusList[2], 0);
  // Up lowers the position: from 0 it wraps to 5 in the six-note column, then goes to 4.
  Press(Btn::RU, 2);
  EXPECT_EQ(score->m_BtnStatusList[2], 4);
  EXPECT_EQ(Shown(score->m_NoteRightList), 4);
  EXPECT_EQ(Plays(touch), 6);
}

TEST_F(GimmickScoreTest, TheAnswerIsReadDigitByDigit) {
  Build(305, {4, 4, 6}, {0, 0, 0});
  // Up from 0 wraps to the last note, 3 of four here and 5 of six below; with the centre left at 0
  // the digits read 305.
  Press(Btn::LU);  // left at 3
  Press(Btn::RU);  // right at 5
  EXPECT_EQ(solved, 1);
  // Solved: the buttons do nothing more.
  Press(Btn::CD);
  EXPECT_EQ(score->m_BtnStatusList[1], 0);
  EXPECT_EQ(Plays(touch), 2);
}

}  // namespace
}  // namespace wr
