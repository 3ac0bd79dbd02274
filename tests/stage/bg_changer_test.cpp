// BgChanger (fade, instant and grow changes) and CrossFadeEvent.

#include "stage/bg_changer.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "stage/cross_fade_event.h"
#include "stage_fixture.h"

namespace wr::test {
namespace {

// Steps the stage frame by frame and checks view changes and sprite cross-fades at chosen moments,
// in the middle as well as at the end. Helpers build each changer or fade on an inactive object,
// so its references and times are set before activation starts it. A test then requests a change
// or activates the fade, runs frames, and reads active flags, step fields, scales and alpha
// values. Timed checks depend on the frames already run in the same test, so their order matters.
class BgChangerTest : public StageFixture {
 protected:
  // Views A (active), B and C under one changer.
  Ref<BgChanger> MakeRooms(bool withCommon = true) {
    // Without the state object m_FadeBoard stays empty too, so a test that passes false must not
    // read the board.
    if (withCommon) m_Common = MakeCommon();
    m_A = Obj("ViewA");
    m_B = Obj("ViewB", false);
    m_C = Obj("ViewC", false);
    Ref<BgChanger> changer = MakeInactive<BgChanger>("BgChanger");
    changer->m_BgList = {m_A, m_B, m_C};
    // The view list has to be filled before this activation; the frame after it lets the changer
    // start up before a test calls it.
    changer->Owner().SetActive(true);
    RunFrames(1);
    return changer;
  }
  Ref<GameObject> m_A, m_B, m_C;
};

TEST_F(BgChangerTest, ChangeToTheActiveViewDoesNothing) {
  Ref<BgChanger> changer = MakeRooms();
  Ref<GameObject> part = Obj("Part", false);
  // The part list must be ignored along with the change. The 30 frames that follow outlast a whole
  // fade (at most 22 frames below), so a late change would show up as well.
  changer->Change(m_A, {part}, {});
  EXPECT_FALSE(changer->IsChange());
  RunFrames(30);
  EXPECT_FALSE(part->activeSelf());
  EXPECT_TRUE(m_A->activeSelf());
  EXPECT_EQ(m_FadeBoard->GetState(), FadeBoard::eSTEP_LIST::NONE);
}

TEST_F(BgChangerTest, FadeChangeIsBusyUntilTheBoardHasFadedBackIn) {
  Ref<BgChanger> changer = MakeRooms();
  Ref<GameObject> show = Obj("Show", false);
  Ref<GameObject> hide = Obj("Hide");
  // The second argument lists objects to show and the third objects to hide; both take effect
  // together with the view.
  changer->Change(m_B, {show}, {hide});
  EXPECT_TRUE(changer->IsChange());

  int frames = 0;
  bool sawFadeIn = false;
  // The limit of 200 keeps a change that never ends from hanging the run; the assertion after the
  // loop turns it into a failure.
  while (changer->IsChange() && frames < 200) {
    RunFrames(1);
    ++frames;
    if (changer->m_eStep == BgChanger::eSTEP_LIST::FADEIN) sawFadeIn = true;
    // From the first fade-in frame on, the new view and both part lists must already be in place,
    // since the board is about to uncover them.
    if (changer->IsChange() && sawFadeIn) {
      EXPECT_TRUE(m_B->activeSelf());
      EXPECT_TRUE(show->activeSelf());
      EXPECT_FALSE(hide->activeSelf());
    }
  }
  ASSERT_LT(frames, 200);
  EXPECT_TRUE(sawFadeIn);
  EXPECT_EQ(m_FadeBoard->GetState(), FadeBoard::eSTEP_LIST::NONE) << "busy exactly until the board is done";
  EXPECT_FALSE(m_A->activeSelf());
  EXPECT_TRUE(changer->m_NowBg == m_B);
  // 0.08 s out, 0.05 s at black, 0.08 s in, plus the board's own state frames: about 16 frames.
  EXPECT_GE(frames, 14);
  EXPECT_LE(frames, 22);
}

TEST_F(BgChangerTest, InstantChangeDuringAFadeSwapsNowAndTheFadeEndsOnItsOwnTarget) {
  Ref<BgChanger> changer = MakeRooms();
  changer->Change(m_B);
  // Two frames are far less than the 0.08 s fade-out, so the view has not been swapped yet and A
  // is still showing.
  RunFrames(2);
  changer->InstantChange(m_C);
  EXPECT_FALSE(m_A->activeSelf());
  EXPECT_TRUE(m_C->activeSelf());
  // The instant change does not cancel the fade. When the fade reaches its swap it must hide C,
  // the view current by then, and not A, where it began; otherwise B and C would both stay
  // visible.
  EXPECT_TRUE(changer->IsChange());
  RunFrames(60);
  EXPECT_FALSE(changer->IsChange());
  EXPECT_TRUE(m_B->activeSelf());
  EXPECT_FALSE(m_C->activeSelf());
  EXPECT_TRUE(changer->m_NowBg == m_B);
}

TEST_F(BgChangerTest, GrowChangeScalesTheNextViewOutOfAPoint) {
  Ref<BgChanger> changer = MakeRooms();
  // A scale other than 1 shows that the view's own scale is restored: a growth that ended at a
  // fixed 1 would fail here.
  m_B->transform()->SetLocalScale(Vector3(2, 2, 1));
  changer->ScaleChange(m_B);
  RunFrames(1);  // SCALE_START
  EXPECT_TRUE(m_B->activeSelf());
  EXPECT_TRUE(m_A->activeSelf()) << "the old view stays underneath";
  EXPECT_FLOAT_EQ(m_B->transform()->localScale().x, 0.0f);
  // The view's scale is already zero at this point, so its original value survives only in this
  // field until the growth ends.
  EXPECT_FLOAT_EQ(changer->m_DefaultScale, 2.0f);

  RunSeconds(0.25f);  // about half way
  // m_Time counts down, so f is the share of the growth already done. Taking it from the changer
  // keeps frame rounding out of the tight checks below. At f = 0.5 the scale is 1, x is 1 and y is
  // 1.4.
  const float f = 1 - changer->m_Time / changer->ScaleTime();
  EXPECT_NEAR(f, 0.5f, 0.05f);
  EXPECT_NEAR(m_B->transform()->localScale().x, 2 * f, 1e-4f);
  EXPECT_NEAR(m_B->transform()->localPosition().x, 2 * (1 - f), 1e-4f);
  EXPECT_NEAR(m_B->transform()->localPosition().y, 2.8f * (1 - f), 1e-4f);
  EXPECT_TRUE(changer->IsChange());

  // Together with the first 0.25 s this passes the end of the growth. Scale and position must then
  // hold their exact final values, not those of the last step.
  RunSeconds(0.3f);
  EXPECT_FALSE(changer->IsChange());
  EXPECT_FALSE(m_A->activeSelf());
  EXPECT_EQ(m_B->transform()->localScale(), Vector3(2, 2, 1));
  EXPECT_EQ(m_B->transform()->localPosition(), Vector3(0, 0, -1));
  EXPECT_TRUE(changer->m_NowBg == m_B);
}

TEST_F(BgChangerTest, TestGrowsToTheSeventhViewOrWarns) {
  Ref<BgChanger> changer = MakeRooms();
  LogCapture cap;
  // Only three views are listed, so there is no index 6: the call logs a warning and starts
  // nothing.
  changer->Test();
  EXPECT_FALSE(changer->IsChange());
  EXPECT_TRUE(cap.Contains("seventh"));
  // Adds indexes 3 to 6, which makes exactly seven views. No frame runs after the next call, so
  // the step and target checked are those the call itself sets.
  for (int i = 3; i < 7; ++i) changer->m_BgList.push_back(Obj("View" + std::to_string(i), false));
  changer->Test();
  EXPECT_EQ(changer->m_eStep, BgChanger::eSTEP_LIST::SCALE_START);
  EXPECT_TRUE(changer->m_NextBg == changer->m_BgList.at(6));
}

TEST_F(BgChangerTest, EmptyTargetIsRefusedSoTheRoomNeverGoesDark) {
  Ref<BgChanger> changer = MakeRooms();
  LogCapture cap;
  changer->Change(Ref<GameObject>());
  changer->ScaleChange(Ref<GameObject>());
  changer->InstantChange(Ref<GameObject>());
  EXPECT_FALSE(changer->IsChange());
  RunFrames(30);
  EXPECT_TRUE(m_A->activeSelf());
  EXPECT_TRUE(cap.Contains("empty background"));
}

TEST_F(BgChangerTest, WithoutAFadeBoardTheChangeStillCompletes) {
  Ref<BgChanger> changer = MakeRooms(false);
  LogCapture cap;
  changer->Change(m_B);
  // Ten frames are fewer than the 14 a faded change needs at least, so without a board the change
  // does not wait out the fade times.
  RunFrames(10);
  EXPECT_FALSE(changer->IsChange());
  EXPECT_TRUE(m_B->activeSelf());
  EXPECT_FALSE(m_A->activeSelf());
  EXPECT_TRUE(cap.Contains("no fade board"));
}

// ---------------------------------------------------------------- CrossFadeEvent

class CrossFadeTest : public StageFixture {
 protected:
  // An object with a sprite and an inactive cross-fade, fields to be set before SetActive.
  Ref<CrossFadeEvent> MakeFade(const std::string& name, const Ref<GameObject>& parent = {}) {
    // The times set here give 0.2 s of waiting and 0.5 s of fading, 0.7 s in all; the waits in the
    // tests below are chosen around these numbers.
    Ref<CrossFadeEvent> fade = MakeInactive<CrossFadeEvent>(name, parent);
    fade->Owner().AddComponent<SpriteRenderer>();
    fade->m_WaitTime = 0.2f;
    fade->m_FadeTime = 0.5f;
    return fade;
  }
  static float Alpha(const Ref<GameObject>& obj) { return obj->GetComponent<SpriteRenderer>()->color.a; }
};

TEST_F(CrossFadeTest, WaitsFadesAndCleansUp) {
  Ref<CrossFadeEvent> fade = MakeFade("Bud");
  Ref<GameObject> flower = Obj("Flower", false);
  flower->AddComponent<SpriteRenderer>();
  // The petal is a child of the next object and is not listed anywhere, so it shows that the
  // fade-in reaches child sprites.
  Ref<GameObject> petal = Obj("Petal", true, flower);
  petal->AddComponent<SpriteRenderer>();
  Ref<GameObject> leaf = Obj("Leaf");
  Ref<SpriteRenderer> leafSprite = leaf->AddComponent<SpriteRenderer>();
  Ref<GameObject> button = Obj("Button");
  Ref<GameObject> sparkle = Obj("Sparkle", false);
  Ref<GameObject> endShow = Obj("EndShow", false);
  Ref<GameObject> endHide = Obj("EndHide");
  fade->m_NextObj = flower;
  // The leaf is outside the fading object and is listed by its renderer. It fades out with the old
  // sprite, and its whole object is destroyed at the end.
  fade->m_FadeoutPartObj = {leafSprite};
  fade->m_InvalidList = {button};
  fade->m_VisiblePartObj = {sparkle};
  fade->m_EndVisiblePartObj = {endShow};
  fade->m_EndHiddenPartObj = {endHide};
  // Kept apart because the fade component goes away with its object; afterwards this reference
  // tests false.
  Ref<GameObject> self = fade->gameObject();
  fade->Owner().SetActive(true);

  RunFrames(2);  // start-up, then START
  EXPECT_FALSE(button->activeSelf());
  EXPECT_FALSE(flower->activeSelf());
  RunSeconds(0.2f);
  EXPECT_TRUE(sparkle->activeSelf());
  RunFrames(1);
  EXPECT_TRUE(flower->activeSelf());

  // Half of the 0.5 s fade: the new sprites are near 0.5, and the old ones hold the remainder to
  // 1.
  RunSeconds(0.25f);
  EXPECT_NEAR(Alpha(flower), 0.5f, 0.05f);
  EXPECT_NEAR(Alpha(petal), Alpha(flower), 1e-6f);
  EXPECT_NEAR(Alpha(self), 1 - Alpha(flower), 1e-5f);
  EXPECT_NEAR(leafSprite->color.a, Alpha(self), 1e-6f);
  EXPECT_FALSE(button->activeSelf());

  RunSeconds(0.4f);
  EXPECT_FALSE(self);
  EXPECT_FALSE(leaf);
  EXPECT_FLOAT_EQ(Alpha(flower), 1.0f);
  EXPECT_TRUE(button->activeSelf());
  EXPECT_TRUE(endShow->activeSelf());
  EXPECT_FALSE(endHide->activeSelf());
}

TEST_F(CrossFadeTest, NestedCrossFadeWaitsForTheOuterOne) {
  Ref<CrossFadeEvent> outer = MakeFade("Seed");
  Ref<GameObject> sprout = Obj("Sprout", false);
  Ref<CrossFadeEvent> inner = MakeFade("SproutFade", sprout);
  Ref<GameObject> tree = Obj("Tree", false);
  tree->AddComponent<SpriteRenderer>();
  inner->m_NextObj = tree;
  // With no wait of its own the inner fade would move on at once if the pause failed, so the
  // checks in the loop would catch it.
  inner->m_WaitTime = 0;
  inner->Owner().SetActive(true);  // active itself, but inside an inactive view
  outer->m_NextObj = sprout;
  outer->Owner().SetActive(true);

  // The outer fade runs its wait and fade (0.7 s); the inner one is paused throughout.
  for (int i = 0; i < 80; ++i) {
    RunFrames(1);
    if (!outer) break;
    if (sprout->activeSelf()) {
      EXPECT_TRUE(inner->m_IsFadePause);
      // Compares steps by their enum order: START or an earlier value means that the inner fade
      // has not begun.
      EXPECT_LE(static_cast<int>(inner->m_eStep), static_cast<int>(CrossFadeEvent::eSTEP_LIST::START));
      EXPECT_FALSE(tree->activeSelf());
    }
  }
  ASSERT_FALSE(outer) << "the outer fade has ended";
  EXPECT_FALSE(inner->m_IsFadePause);
  // The released inner fade needs only its 0.5 s, as its wait is zero.
  RunSeconds(0.7f);
  EXPECT_TRUE(tree->activeSelf());
  EXPECT_FALSE(inner);
}

TEST_F(CrossFadeTest, KeptObjectEndsFullyTransparent) {
  Ref<CrossFadeEvent> fade = MakeFade("Glass");
  // With this flag the object survives its fade, so the final alpha can be read: exactly 0, with
  // no remainder from the last frame.
  fade->m_IsThisObjNotDestory = true;
  fade->m_NextObj = Obj("Broken", false);
  fade->Owner().SetActive(true);
  RunSeconds(1.0f);
  ASSERT_TRUE(fade);
  EXPECT_EQ(fade->m_eStep, CrossFadeEvent::eSTEP_LIST::NONE);
  EXPECT_FLOAT_EQ(fade->GetComponent<SpriteRenderer>()->color.a, 0.0f);
}

TEST_F(CrossFadeTest, WithoutANextObjectOnlyItsOwnSpritesFade) {
  Ref<CrossFadeEvent> fade = MakeFade("Smoke");
  Ref<GameObject> puff = Obj("Puff");
  Ref<SpriteRenderer> puffSprite = puff->AddComponent<SpriteRenderer>();
  Ref<GameObject> button = Obj("Button");
  Ref<GameObject> endShow = Obj("EndShow", false);
  fade->m_FadeoutPartObj = {puffSprite};
  fade->m_InvalidList = {button};
  fade->m_EndVisiblePartObj = {endShow};
  Ref<GameObject> self = fade->gameObject();
  fade->Owner().SetActive(true);

  RunFrames(2);
  EXPECT_FALSE(button->activeSelf());
  // The 0.2 s wait plus half of the 0.5 s fade, hence an alpha near 0.5 even with no next object
  // to fade in.
  RunSeconds(0.2f + 0.25f);
  EXPECT_NEAR(Alpha(self), 0.5f, 0.05f);
  EXPECT_NEAR(puffSprite->color.a, Alpha(self), 1e-6f);
  RunSeconds(0.4f);
  EXPECT_FALSE(self);
  EXPECT_FALSE(puff);
  EXPECT_TRUE(button->activeSelf());
  EXPECT_TRUE(endShow->activeSelf());
}

TEST_F(CrossFadeTest, PauseHoldsTheStart) {
  Ref<CrossFadeEvent> fade = MakeFade("Held");
  fade->m_NextObj = Obj("Next", false);
  // Set before activation, so the pause already holds when the fade reaches START. One second
  // would otherwise be enough for the full 0.7 s run.
  fade->SetPause(true);
  fade->Owner().SetActive(true);
  RunSeconds(1.0f);
  EXPECT_EQ(fade->m_eStep, CrossFadeEvent::eSTEP_LIST::START);
  fade->SetPause(false);
  RunSeconds(1.0f);
  EXPECT_FALSE(fade);
}

}  // namespace
}  // namespace wr::test
