// The lamp grid: row and column buttons flip lamps; the answer pattern.

#include "puzzles/gimmick_on_off_box.h"

#include <gtest/gtest.h>

#include "puzzle_fixture.h"

namespace wr {
namespace {

// Checks a 3 x 3 lamp puzzle in which six buttons each invert one row or one column. Build fills
// an inactive box and activates it last, so that start-up finds its lists ready; Press and Lit
// then drive and read it. Buttons 0 to 2 are the rows, 3 to 5 the columns. A listener on the
// puzzle's event counts the solves.
class GimmickOnOffBoxTest : public test::PuzzleFixture {
 protected:
  // A 3 x 3 grid, lamps in reading order, `lit` naming the lamps authored on.
  void Build(std::vector<bool> answer, std::vector<int> lit = {}) {
    box = MakeInactive<GimmickOnOffBox>("Lamps");
    box->m_SpriteList = {off, on};
    for (int k = 0; k < 9; ++k) {
      bool isLit = std::find(lit.begin(), lit.end(), k) != lit.end();
      box->m_RenderList.push_back(Renderer("Lamp" + std::to_string(k), isLit ? on : off, box->gameObject()));
    }
    std::vector<Ref<SpriteRenderer>>* rows[] = {&box->m_Row1List, &box->m_Row2List, &box->m_Row3List};
    std::vector<Ref<SpriteRenderer>>* cols[] = {&box->m_Col1List, &box->m_Col2List, &box->m_Col3List};
    for (int k = 0; k < 9; ++k) {
      // Row and column lists share the same renderers: lamp 5 goes into row index 5 / 3 = 1 and
      // column index 5 % 3 = 2, so two buttons reach it.
      rows[k / 3]->push_back(box->m_RenderList[k]);
      cols[k % 3]->push_back(box->m_RenderList[k]);
    }
    for (int b = 0; b < 6; ++b) box->m_ButtonList.push_back(Obj("Button" + std::to_string(b), box->gameObject()));
    box->m_AnswerList = std::move(answer);
    box->m_TouchSe = touch;
    box->m_Events.AddListener([this] { ++solved; });
    box->gameObject()->SetActive(true);
    RunFrames(1);
  }
  void Press(std::initializer_list<int> buttons) {
    for (int b : buttons) Tap(box, box->m_ButtonList.at(b));
    RunFrames(1);
  }
  // Reads the pictures on show, not m_InputList, so that a test can compare the two.
  std::vector<bool> Lit() const {
    std::vector<bool> out;
    for (const auto& lamp : box->m_RenderList) out.push_back(lamp->sprite == on);
    return out;
  }

  Ref<GimmickOnOffBox> box;
  SpriteRef off = Pic("lamp_off"), on = Pic("lamp_on");
  AudioClipRef touch = Clip("switch");
  int solved = 0;
};

const std::vector<bool> kAllOff(9, false);

TEST_F(GimmickOnOffBoxTest, TheAuthoredPicturesGiveTheStart) {
  Build(std::vector<bool>(9, true), {0, 4});
  EXPECT_EQ(box->m_InputList, (std::vector<bool>{true, false, false, false, true, false, false, false, false}));
}

TEST_F(GimmickOnOffBoxTest, RowsAndColumnsFlip) {
  struct Case {
    const char* name;
    std::vector<int> presses;
    std::vector<bool> lit;
  };
  // In the last case row 1 flips lamps 0, 1, 2 and column 1 flips 0, 3, 6; lamp 0 ends off,
  // leaving 1, 2, 3 and 6 lit.
  const Case cases[] = {
      {"row 1", {0}, {1, 1, 1, 0, 0, 0, 0, 0, 0}},
      {"column 3", {5}, {0, 0, 1, 0, 0, 1, 0, 0, 1}},
      {"a row twice restores", {1, 1}, kAllOff},
      {"the shared lamp flips twice", {0, 3}, {0, 1, 1, 1, 0, 0, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(std::vector<bool>(9, true));
    for (int b : c.presses) Press({b});
    EXPECT_EQ(Lit(), c.lit);
    EXPECT_EQ(box->m_InputList, c.lit);
    Destroy(box->gameObject());
  }
}

TEST_F(GimmickOnOffBoxTest, SolvedWhenThePatternMatchesAndThenTheButtonsGoDead) {
  Build({0, 1, 0, 1, 0, 1, 0, 1, 0});
  // Row 2 lights 3, 4, 5; column 2 then flips 1, 4, 7, which puts lamp 4 out and leaves the
  // answer's 1, 3, 5, 7.
  Press({1, 4});
  EXPECT_EQ(solved, 1);
  EXPECT_EQ(Plays(touch), 2);
  Press({0});
  EXPECT_EQ(Lit(), (std::vector<bool>{0, 1, 0, 1, 0, 1, 0, 1, 0}));
  EXPECT_EQ(Plays(touch), 2);
}

TEST_F(GimmickOnOffBoxTest, AShortAnswerLeavesTheOtherLampsUnchecked) {
  Build({1, 1, 1});
  Press({0});
  EXPECT_EQ(solved, 1);
}

TEST_F(GimmickOnOffBoxTest, OtherTapsFlipNothing) {
  Build(std::vector<bool>(9, true));
  Tap(box, box->m_RenderList[0]->gameObject());
  EXPECT_EQ(Lit(), kAllOff);
  EXPECT_EQ(Plays(touch), 0);
}

}  // namespace
}  // namespace wr
