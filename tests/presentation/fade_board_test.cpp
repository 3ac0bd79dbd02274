// The fade board: its step sequence, alpha ramp, colour rule and life across scene loads.

#include "presentation/fade_board.h"

#include "platform/sprite_renderer.h"
#include "platform/time.h"
#include "state/state_fixture.h"

namespace wr::test {
namespace {

using Type = FadeBoard::eTYPE_LIST;
using Colour = FadeBoard::eCOLOR_LIST;
using Step = FadeBoard::eSTEP_LIST;

// The fixture makes the state object, runs one frame and takes the fade board and its sprite
// renderer from it. A test then calls Start, lets frames pass and reads the result from two
// places: the step from m_Board and the colour and alpha from m_Renderer.
class FadeBoardTest : public StateFixture {
 protected:
  void SetUp() override {
    StateFixture::SetUp();
    m_Common = MakeCommon();
    RunFrames(1);
    m_Board = m_Common->GetFadeBoard();
    // A fatal failure here ends SetUp and skips the test body, so no test goes through an empty
    // board.
    ASSERT_TRUE(m_Board);
    m_Renderer = m_Board->GetComponent<SpriteRenderer>();
  }
  // The board's step after each of `frames` frames.
  std::vector<Step> Steps(int frames) {
    // The step is read after each frame, so the START that Start itself sets is not in the list;
    // the first entry is the step one frame later.
    std::vector<Step> steps;
    for (int i = 0; i < frames; ++i) {
      RunFrames(1);
      steps.push_back(m_Board->GetState());
    }
    return steps;
  }
  void RunUntilIdle() {
    // The cap of 1000 frames keeps a fade that never ends from hanging the run. Reaching it is not
    // reported here, so the checks after the call have to show it.
    for (int i = 0; i < 1000 && m_Board->GetState() != Step::NONE; ++i) RunFrames(1);
  }
  Ref<CommonData> m_Common;
  Ref<FadeBoard> m_Board;
  Ref<SpriteRenderer> m_Renderer;
};

TEST_F(FadeBoardTest, ZeroLengthFadeInIsClearAtOnceAndStepsThroughToIdle) {
  m_Board->Start(Type::FADEIN, Colour::WHITE, 0);
  EXPECT_TRUE(m_Board->Owner().activeSelf());
  EXPECT_EQ(m_Board->GetState(), Step::START);
  EXPECT_FLOAT_EQ(m_Renderer->color.a, 0.0f);
  // Even a fade of no length goes through every step, one a frame, so it is idle after the third
  // frame and not at once.
  EXPECT_EQ(Steps(3), (std::vector<Step>{Step::WAIT, Step::END, Step::NONE}));
  EXPECT_FALSE(m_Board->Owner().activeSelf()) << "a finished fade-in hides the board";
  EXPECT_EQ(m_Board->m_eType, Type::FADEIN) << "the type is kept after the fade";
}

TEST_F(FadeBoardTest, ZeroLengthFadeOutIsOpaqueAtOnceAndStaysShown) {
  m_Board->Start(Type::FADEOUT, Colour::BLACK, 0);
  EXPECT_FLOAT_EQ(m_Renderer->color.a, 1.0f);
  EXPECT_EQ(Steps(3), (std::vector<Step>{Step::WAIT, Step::END, Step::NONE}));
  EXPECT_TRUE(m_Board->Owner().activeSelf());
  EXPECT_EQ(m_Renderer->color, Color(0, 0, 0, 1));
}

TEST_F(FadeBoardTest, AlphaRunsLinearlyAndTheFadeEndsAboutTwoFramesAfterItsTime) {
  m_Board->Start(Type::FADEOUT, Colour::WHITE, 1.0f);
  EXPECT_FLOAT_EQ(m_Renderer->color.a, 0.0f);
  RunFrames(1);  // START -> WAIT: no alpha change yet
  EXPECT_FLOAT_EQ(m_Renderer->color.a, 0.0f);
  // These 30 frames follow the one that left START. At 60 frames a second they are half of the
  // one-second fade, so alpha is near 30 / 60 = 0.5; the tolerance of 0.02 allows about one frame
  // either way.
  RunFrames(30);
  EXPECT_NEAR(m_Renderer->color.a, 0.5f, 0.02f);
  int frames = 31;
  while (m_Board->GetState() != Step::NONE && frames < 200) {
    RunFrames(1);
    ++frames;
  }
  // One frame to leave START and 60 for the second itself make 61 at the least; the upper bound
  // leaves room for the closing steps.
  EXPECT_GE(frames, 61);
  EXPECT_LE(frames, 64);
  EXPECT_FLOAT_EQ(m_Renderer->color.a, 1.0f);
}

TEST_F(FadeBoardTest, FadeInAfterABlackFadeOutRevealsFromBlack) {
  m_Board->Start(Type::FADEOUT, Colour::BLACK, 1.0f);
  RunUntilIdle();
  // White is asked for while opaque black covers the screen. Switching to white would show as a
  // flash, so black has to win.
  m_Board->Start(Type::FADEIN, Colour::WHITE, 1.0f);
  EXPECT_EQ(m_Renderer->color, Color(0, 0, 0, 1)) << "the colour covering the screen is kept";
  // One frame to leave START, then 30 of the 60 in the ramp, which here falls from 1 to 0.5.
  RunFrames(31);
  EXPECT_EQ(m_Renderer->color.r, 0.0f);
  EXPECT_NEAR(m_Renderer->color.a, 0.5f, 0.02f);
  RunUntilIdle();
  EXPECT_FLOAT_EQ(m_Renderer->color.a, 0.0f);
  EXPECT_FALSE(m_Board->Owner().activeSelf());
}

TEST_F(FadeBoardTest, FadeInAfterAFadeInSetsItsOwnColour) {
  m_Board->Start(Type::FADEIN, Colour::BLACK, 0.2f);
  RunUntilIdle();
  // The first fade-in ended clear and hidden, so no covering colour has to be kept and white is
  // taken, opaque at the start.
  m_Board->Start(Type::FADEIN, Colour::WHITE, 1.0f);
  EXPECT_EQ(m_Renderer->color, Color(1, 1, 1, 1));
}

TEST_F(FadeBoardTest, BoardCoveringTheScreenStaysOpaqueAcrossASceneChange) {
  WriteScenes({"Home", "Stage01"});
  ASSERT_TRUE(SceneManager::LoadNow("Home", false));
  m_Board->Start(Type::FADEOUT, Colour::WHITE, 0.5f);
  RunUntilIdle();
  m_Common->ChangeScene(CommonData::eSCENE_LIST::STAGE01);
  RunFrames(2);
  ASSERT_EQ(SceneManager::GetActiveScene().name, "Stage01");
  // The board has to outlive the scene that was active when its fade ran; the checks below go
  // through it.
  ASSERT_TRUE(m_Board);
  EXPECT_TRUE(m_Board->Owner().activeInHierarchy());
  EXPECT_FLOAT_EQ(m_Renderer->color.a, 1.0f);
  EXPECT_EQ(m_Board->GetState(), Step::NONE);
}

TEST_F(FadeBoardTest, StateIsNotIdleInTheFrameOfStartAndTheFrameAfter) {
  // A caller polling in its own update sees START, then WAIT, whatever the update order.
  struct Poller : Component {
    Ref<FadeBoard> board;
    std::vector<Step> seen;
    bool start = false;
    void Update() override {
      if (start) {
        board->Start(Type::FADEIN, Colour::WHITE, 0);
        // Cleared so that Start runs once. Otherwise the second frame would restart the fade and
        // the frame after a start would never be sampled.
        start = false;
      }
      seen.push_back(board->GetState());
    }
  };
  Ref<Poller> poller = Make<Poller>("Poller");
  poller->board = m_Board;
  RunFrames(1);
  // Drops the sample of the idle board from the frame before, so that seen holds just the two
  // frames that follow.
  poller->seen.clear();
  poller->start = true;
  RunFrames(2);
  ASSERT_EQ(poller->seen.size(), 2u);
  EXPECT_NE(poller->seen[0], Step::NONE);
  EXPECT_NE(poller->seen[1], Step::NONE);
}

TEST_F(FadeBoardTest, AFadeStandsStillWhileTheTimeScaleIsZero) {
  m_Board->Start(Type::FADEOUT, Colour::BLACK, 1.0f);
  RunFrames(30);
  float alpha = m_Renderer->color.a;
  Time::SetTimeScale(0);
  // At normal speed 120 frames are two seconds, well past the end of this one-second fade, so a
  // board that ignored the time scale would be caught.
  RunFrames(120);
  EXPECT_FLOAT_EQ(m_Renderer->color.a, alpha);
  EXPECT_EQ(m_Board->GetState(), Step::WAIT);
  // A zero-length fade frozen in its wait shows its end value rather than 0 / 0.
  m_Board->Start(Type::FADEIN, Colour::WHITE, 0);
  RunFrames(5);
  EXPECT_FLOAT_EQ(m_Renderer->color.a, 0.0f);
  // Time has to run again before RunUntilIdle, as a fade stays in WAIT while the scale is zero.
  Time::SetTimeScale(1);
  RunUntilIdle();
  EXPECT_EQ(m_Board->GetState(), Step::NONE);
}

TEST_F(FadeBoardTest, StartDuringAFadeRestartsItWithTheNewValues) {
  m_Board->Start(Type::FADEOUT, Colour::WHITE, 1.0f);
  RunFrames(20);
  // About a third of the first fade is done by now, so an alpha of 0 and a red of 0 show that both
  // the ramp and the colour start afresh.
  m_Board->Start(Type::FADEOUT, Colour::BLACK, 2.0f);
  EXPECT_EQ(m_Board->GetState(), Step::START);
  EXPECT_FLOAT_EQ(m_Renderer->color.a, 0.0f);
  EXPECT_EQ(m_Renderer->color.r, 0.0f);
  EXPECT_FLOAT_EQ(m_Board->m_FadeTime, 2.0f);
}

}  // namespace
}  // namespace wr::test
