// The four-position sliders and their small copies.

#include "puzzles/gimmick_slide_box.h"

#include <gtest/gtest.h>

#include "puzzle_fixture.h"

namespace wr {
namespace {

// Checks sliders that step through four heights per tap, each followed by a small copy, until
// their positions match the answer. SetUp places three sliders and their copies at the top
// position before activating the box. Slide taps one slider and runs a frame; tests then compare
// m_PosList with the transforms.
class GimmickSlideBoxTest : public test::PuzzleFixture {
 protected:
  void SetUp() override {
    PuzzleFixture::SetUp();
    box = MakeInactive<GimmickSlideBox>("Sliders");
    for (int k = 0; k < 3; ++k) {
      Ref<GameObject> slider = Obj("Slider" + std::to_string(k), box->gameObject());
      slider->transform()->SetLocalPosition({static_cast<float>(k), 0.555f, 0});
      box->m_ButtonList.push_back(slider);
      Ref<GameObject> mini = Obj("Mini" + std::to_string(k));
      mini->transform()->SetLocalPosition({static_cast<float>(k) * 0.1f, -0.85f, 0});
      box->m_MiniButtonList.push_back(mini);
    }
    box->m_AnsPosList = {2, 0, 3};
    box->m_MoveSe = move;
    box->m_Events.AddListener([this] { ++solved; });
    box->gameObject()->SetActive(true);
    RunFrames(1);
  }
  void Slide(int k, int times = 1) {
    for (int i = 0; i < times; ++i) Tap(box, box->m_ButtonList.at(k));
    RunFrames(1);
  }
  float Y(const Ref<GameObject>& obj) const { return obj->transform()->localPosition().y; }

  Ref<GimmickSlideBox> box;
  AudioClipRef move = Clip("slide");
  int solved = 0;
};

TEST_F(GimmickSlideBoxTest, EachTapMovesASliderOneStepDownAndWrapsToTheTop) {
  // Heights by position, top first. The large steps are 0.65 each, but the small ones are 0.38,
  // 0.38 and 0.39, so the copy's heights are not an even scale of the slider's.
  const float big[] = {0.555f, -0.095f, -0.745f, -1.395f};
  const float small[] = {-0.85f, -1.23f, -1.61f, -2.0f};
  for (int step = 1; step <= 4; ++step) {
    Slide(1);
    // The fourth tap gives 4 % 4 = 0, back at the top.
    EXPECT_EQ(box->m_PosList[1], step % 4);
    EXPECT_FLOAT_EQ(Y(box->m_ButtonList[1]), big[step % 4]);
    EXPECT_FLOAT_EQ(Y(box->m_MiniButtonList[1]), small[step % 4]);
  }
  EXPECT_FLOAT_EQ(box->m_ButtonList[1]->transform()->localPosition().x, 1.0f);
  EXPECT_EQ(Plays(move), 4);
}

TEST_F(GimmickSlideBoxTest, SolvedAtTheAnswerPositionsAndThenTheSlidersStay) {
  Slide(0, 2);
  EXPECT_EQ(solved, 0);
  Slide(2, 3);
  EXPECT_EQ(solved, 1);
  // A live slider 0 would move from 2 to 3 here.
  Slide(0);
  EXPECT_EQ(box->m_PosList, (std::vector<int>{2, 0, 3}));
}

}  // namespace
}  // namespace wr
