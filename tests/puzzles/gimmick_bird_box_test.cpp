// The bird buttons: pressed in the answer order, popping up together, released on leaving.

#include "puzzles/gimmick_bird_box.h"

#include <gtest/gtest.h>

#include "puzzle_fixture.h"

namespace wr {
namespace {

using Release = GimmickBirdBox::eWAITSTEP_LIST;
// The values index areas, the button lists and the names in SetUp, so all of them must keep this
// order.
enum Colour { kBlue, kRed, kYellow, kPink };

class GimmickBirdBoxTest : public test::PuzzleFixture {
 protected:
  void SetUp() override {
    PuzzleFixture::SetUp();
    box = MakeInactive<GimmickBirdBox>("BirdBox");
    // Same order as Colour, because the loop below pairs list, name and area by index.
    std::vector<Ref<GameObject>>* lists[] = {&box->m_ButtonBlueList, &box->m_ButtonRedList, &box->m_ButtonYerrowList,
                                             &box->m_ButtonPinkList};
    const char* names[] = {"Blue", "Red", "Yellow", "Pink"};
    for (int c = 0; c < 4; ++c) {
      Ref<GameObject> area = Obj(std::string(names[c]) + "Area", box->gameObject());
      Ref<GameObject> up = Obj(std::string(names[c]) + "Up", box->gameObject());
      Ref<GameObject> down = Obj(std::string(names[c]) + "Down", box->gameObject());
      down->SetActive(false);
      *lists[c] = {area, up, down};
      areas.push_back(area);
    }
    // The answer order equals the enum order: blue, red, yellow, pink.
    box->m_AnsButtonList = {areas[kBlue], areas[kRed], areas[kYellow], areas[kPink]};
    // The tests wait 0.6 seconds to get past this delay.
    box->m_ResetWaitTime = 0.5f;
    box->m_PushSe = push;
    box->m_Events.AddListener([this] { ++solved; });
    box->gameObject()->SetActive(true);
    RunFrames(1);
  }
  // A frame follows each tap, so the puzzle checks its answer between presses as it would in play.
  void Press(std::initializer_list<Colour> colours) {
    for (Colour c : colours) {
      Tap(box, areas[c]);
      RunFrames(1);
    }
  }
  const std::vector<Ref<GameObject>>& Parts(Colour c) const {
    switch (c) {
      case kBlue:
        return box->m_ButtonBlueList;
      case kRed:
        return box->m_ButtonRedList;
      case kYellow:
        return box->m_ButtonYerrowList;
      default:
        return box->m_ButtonPinkList;
    }
  }
  // A pressed button is recognised by its three parts: tap area and raised picture hidden, lowered
  // picture shown. IsUp is the exact reverse, not the negation, so a half-switched button
  // satisfies neither.
  bool IsDown(Colour c) const {
    const auto& l = Parts(c);
    return !l[0]->activeSelf() && !l[1]->activeSelf() && l[2]->activeSelf();
  }
  bool IsUp(Colour c) const {
    const auto& l = Parts(c);
    return l[0]->activeSelf() && l[1]->activeSelf() && !l[2]->activeSelf();
  }

  Ref<GimmickBirdBox> box;
  std::vector<Ref<GameObject>> areas;
  AudioClipRef push = Clip("push");
  int solved = 0;
};

TEST_F(GimmickBirdBoxTest, TheAnswerOrderSolvesAndTheButtonsStillPopUp) {
  Press({kBlue, kRed, kYellow});
  EXPECT_EQ(solved, 0);
  Tap(box, areas[kPink]);
  // The tap itself advances the count to 4, but the success is only noticed in the next frame.
  EXPECT_EQ(box->m_NowIndex, 4);
  RunFrames(1);
  EXPECT_EQ(solved, 1);
  EXPECT_EQ(Plays(push), 4);
  for (Colour c : {kBlue, kRed, kYellow, kPink}) EXPECT_TRUE(IsDown(c));
  RunSeconds(0.6f);
  for (Colour c : {kBlue, kRed, kYellow, kPink}) EXPECT_TRUE(IsUp(c));
  // The release clears the count after the success was raised, so solving and popping up do not
  // interfere.
  EXPECT_EQ(box->m_NowIndex, 0);
  EXPECT_EQ(box->m_eWaitStep, Release::NONE);
}

TEST_F(GimmickBirdBoxTest, AButtonOutOfOrderResetsTheCountButStaysDown) {
  // Blue matches the first place and gives 1; yellow comes where red is due and drops the count to
  // 0. Both buttons still go down.
  Press({kBlue, kYellow});
  EXPECT_EQ(box->m_NowIndex, 0);
  EXPECT_TRUE(IsDown(kBlue));
  EXPECT_TRUE(IsDown(kYellow));
  // With the count at 0 only blue would advance it, so red and pink leave it there while
  // completing the four pressed buttons.
  Press({kRed, kPink});
  EXPECT_EQ(solved, 0);
  // All four are down: they pop up together after the delay, with the count at 0.
  EXPECT_EQ(box->m_eWaitStep, Release::WAIT);
  RunSeconds(0.6f);
  for (Colour c : {kBlue, kRed, kYellow, kPink}) EXPECT_TRUE(IsUp(c));
  EXPECT_EQ(box->m_NowIndex, 0);
  // After the release the answer order works again.
  Press({kBlue, kRed, kYellow, kPink});
  RunFrames(1);
  EXPECT_EQ(solved, 1);
}

TEST_F(GimmickBirdBoxTest, LeavingTheViewReleasesEveryButton) {
  Press({kBlue, kRed});
  box->gameObject()->SetActive(false);
  // No frame has run since the view was hidden, so the release happens in the deactivation itself.
  for (Colour c : {kBlue, kRed, kYellow, kPink}) EXPECT_TRUE(IsUp(c));
  EXPECT_EQ(box->m_NowIndex, 0);
  box->gameObject()->SetActive(true);
  // Had the count of 2 survived, yellow and pink would complete the answer here.
  Press({kYellow, kPink});
  RunFrames(1);
  EXPECT_EQ(solved, 0);
}

TEST_F(GimmickBirdBoxTest, LeavingTheViewCancelsAPendingRelease) {
  // All four are down in a wrong order, which starts the delayed release without solving.
  Press({kBlue, kYellow, kRed, kPink});
  ASSERT_EQ(box->m_eWaitStep, Release::WAIT);
  box->gameObject()->SetActive(false);
  EXPECT_EQ(box->m_eWaitStep, Release::NONE);
  box->gameObject()->SetActive(true);
  Press({kBlue, kRed});
  // Twice the release delay: a release left over from before would have fired by now and raised
  // the two buttons.
  RunSeconds(1.0f);
  // Nothing pops the two pressed buttons up: the release was cancelled.
  EXPECT_TRUE(IsDown(kBlue));
  EXPECT_TRUE(IsDown(kRed));
  EXPECT_EQ(box->m_NowIndex, 2);
}

}  // namespace
}  // namespace wr
