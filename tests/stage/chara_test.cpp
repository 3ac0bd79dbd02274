// CharaManager (sleep, waking, happy look), CharaBehaviour and FoodManager.

#include <gtest/gtest.h>

#include <set>

#include "platform/animator.h"
#include "platform/random.h"
#include "stage/chara_behaviour.h"
#include "stage/chara_manager.h"
#include "stage/food_manager.h"
#include "stage_fixture.h"

namespace wr::test {
namespace {

// Drives cats and the feeding place through taps, waiting, piece counts and re-activation, and
// checks flags, animator states, sounds and visible objects. Cats are built inactive, given their
// looks and times, and then activated; the first frame after that completes their start-up.
// Several tests repeat their body for different inputs and rebuild the whole fixture each round,
// so no cat, item or sound carries over. Much of the behaviour depends on whether something
// happens while a cat is active or at its next activation, so the switching of objects on and off
// is part of what is tested.
class CharaTest : public StageFixture {
 protected:
  // A cat with its normal look (carrying the animator) and happy look as children.
  Ref<CharaManager> MakeCat(const std::string& name, float sleepTime = 10) {
    Ref<CharaManager> cat = MakeInactive<CharaManager>(name);
    Ref<GameObject> normal = Obj(name + "Default", true, cat->gameObject());
    // The animator sits on the normal look, not on the cat's own object, so hiding that look also
    // stops the animator.
    normal->AddComponent<Animator>()->controller = "anim/Cat";
    Ref<GameObject> happy = Obj(name + "Happy", false, cat->gameObject());
    cat->m_Default = normal;
    cat->m_Happy = happy;
    cat->m_SleepTime = sleepTime;
    cat->m_HappySE = Clip("se_happy");
    return cat;
  }
  // m_CharaAnimator is not set by MakeCat, so this and InState work only once the cat has started.
  // The tests expect 0 for awake, 1 for asleep and 2 for stirring.
  static int Sleep(const Ref<CharaManager>& cat) { return cat->m_CharaAnimator->GetInteger("Sleep"); }
  static bool InState(const Ref<CharaManager>& cat, const char* state) {
    return cat->m_CharaAnimator->GetCurrentAnimatorStateInfo(0).IsName(state);
  }
};

TEST_F(CharaTest, CatFallsAsleepAfterItsTimeAndATapRestartsTheCountdown) {
  MakeStage();
  Ref<CharaManager> cat = MakeCat("Cat");
  cat->Owner().SetActive(true);
  RunFrames(1);

  RunSeconds(9);
  EXPECT_FALSE(cat->m_IsSleep);
  cat->EventTouch();
  // Without the refill the cat would sleep after 1 s of this wait. With it 0.5 s is left, which
  // the next second uses up.
  RunSeconds(9.5f);
  EXPECT_FALSE(cat->m_IsSleep) << "the tap at 9 s gave it a full 10 s again";
  RunSeconds(1);
  EXPECT_TRUE(cat->m_IsSleep);
  EXPECT_EQ(Sleep(cat), 1);
  EXPECT_TRUE(cat->m_SleepNum == 2 || cat->m_SleepNum == 4 || cat->m_SleepNum == 6);
}

TEST_F(CharaTest, SleepingCatWakesOnTheDrawnTap) {
  for (int taps : {2, 4, 6}) {
    SCOPED_TRACE(taps);
    // The framework runs SetUp and TearDown only once around the whole body. Calling TearDown
    // first closes the round before, and the last SetUp is matched by the framework's own
    // TearDown.
    TearDown();
    SetUp();
    MakeStage();
    Ref<CharaManager> cat = MakeCat("Cat");
    cat->Owner().SetActive(true);
    RunFrames(1);
    // Puts the cat to sleep by hand, with the countdown run out, so that the number of taps is
    // known instead of drawn.
    cat->m_IsSleep = true;
    cat->m_SleepNum = taps;
    cat->m_Time = -1;

    // Sends one tap fewer than needed: with 4, three taps only stir the cat and the fourth wakes
    // it.
    for (int i = 1; i < taps; ++i) {
      cat->EventTouch();
      EXPECT_TRUE(cat->m_IsSleep);
      EXPECT_EQ(Sleep(cat), 2) << "stirring on tap " << i;
    }
    cat->EventTouch();
    EXPECT_FALSE(cat->m_IsSleep);
    EXPECT_EQ(Sleep(cat), 0);
    EXPECT_FLOAT_EQ(cat->m_Time, 10.0f);
    // The parameter changes within the tap, but the animator moves to its new state only when a
    // frame runs.
    RunFrames(1);
    EXPECT_TRUE(InState(cat, "Woken"));
  }
}

TEST_F(CharaTest, DrawnWakeTapsAreTwoFourOrSix) {
  std::set<int> seen;
  for (uint64_t seed = 0; seed < 30; ++seed) {
    TearDown();
    SetUp();
    // Seeded before the cat exists, so each round's draw follows from its number and the test
    // gives the same result on every run.
    Random::Seed(seed);
    MakeStage();
    Ref<CharaManager> cat = MakeCat("Cat", 0.05f);
    cat->Owner().SetActive(true);
    RunFrames(10);
    ASSERT_TRUE(cat->m_IsSleep);
    seen.insert(cat->m_SleepNum);
  }
  // Comparing whole sets checks both directions: no other number was drawn, and each of the three
  // came up within the 30 rounds.
  EXPECT_EQ(seen, (std::set<int>{2, 4, 6}));
}

TEST_F(CharaTest, NoSleepFlagAndInactiveLookStopTheCountdown) {
  MakeStage();
  Ref<CharaManager> awake = MakeCat("Awake", 1);
  awake->SetIsNotSleep(true);
  awake->Owner().SetActive(true);
  Ref<CharaManager> hidden = MakeCat("Hidden", 1);
  hidden->Owner().SetActive(true);
  RunFrames(1);
  // Hidden only after start-up, so the cat has found its animator and its countdown is set. The
  // remaining time is read after this and must still be the same 2 s later, although the sleep
  // time is 1 s.
  hidden->m_Default->SetActive(false);
  const float left = hidden->m_Time;
  RunSeconds(2);
  EXPECT_FALSE(awake->m_IsSleep);
  EXPECT_FALSE(hidden->m_IsSleep);
  hidden->EventTouch();  // its animator's object is inactive: nothing
  EXPECT_FLOAT_EQ(hidden->m_Time, left);
}

TEST_F(CharaTest, SleepingCatStillLooksAsleepAfterItsViewComesBack) {
  // Leaving the view restarts the cat's animator (default state and parameters); the cat must
  // not come back looking awake while it still counts as asleep. Either order of the manager and
  // the cat inside the view.
  for (bool managerFirst : {true, false}) {
    SCOPED_TRACE(managerFirst ? "manager before the cat" : "cat before the manager");
    TearDown();
    SetUp();
    MakeStage();
    Ref<GameObject> view = Obj("View");
    Ref<GameObject> look;
    // Manager and look are siblings here, unlike in MakeCat, so that their order under the view
    // can be swapped. The manager's object stays inactive until its fields are set.
    if (!managerFirst) look = Obj("CatDefault", true, view);
    Ref<GameObject> holder = Obj("CatManager", false, view);
    if (managerFirst) look = Obj("CatDefault", true, view);
    look->AddComponent<Animator>()->controller = "anim/Cat";
    Ref<CharaManager> cat = holder->AddComponent<CharaManager>();
    cat->m_Default = look;
    cat->m_SleepTime = 1;
    holder->SetActive(true);
    RunFrames(1);
    cat->StartCharaIdle();
    RunSeconds(1.5f);
    ASSERT_TRUE(cat->m_IsSleep);
    ASSERT_TRUE(InState(cat, "Sleep"));
    cat->m_SleepNum = 6;  // the return counts as one tap; stay asleep through it

    view->SetActive(false);
    RunFrames(1);
    view->SetActive(true);
    RunFrames(3);
    EXPECT_TRUE(cat->m_IsSleep);
    // The return used one tap, 6 - 1 = 5. A drawn 2 would leave 1, and the tap below would then
    // wake the cat instead of stirring it.
    EXPECT_EQ(cat->m_SleepNum, 5);
    EXPECT_TRUE(InState(cat, "Sleep")) << "back asleep in the restarted animator";

    cat->EventTouch();
    RunFrames(1);
    EXPECT_TRUE(InState(cat, "Stir")) << "taps still stir it";
  }
}

TEST_F(CharaTest, AwakeCatComesBackAwake) {
  MakeStage();
  Ref<CharaManager> cat = MakeCat("Cat");
  cat->Owner().SetActive(true);
  RunFrames(1);
  cat->StartCharaIdle();
  RunFrames(1);
  // No frame runs between off and on, so the restart must come from the activation itself. The cat
  // had left Wait through StartCharaIdle, and finding it there again proves the restart.
  cat->Owner().SetActive(false);
  cat->Owner().SetActive(true);
  RunFrames(3);
  EXPECT_FALSE(cat->m_IsSleep);
  EXPECT_EQ(Sleep(cat), 0);
  EXPECT_TRUE(InState(cat, "Wait")) << "an awake cat starts its animation afresh";
}

TEST_F(CharaTest, StartCharaIdleFiresTheStartTrigger) {
  MakeStage();
  Ref<CharaManager> cat = MakeCat("Cat");
  cat->Owner().SetActive(true);
  RunFrames(1);
  EXPECT_TRUE(InState(cat, "Wait"));
  cat->StartCharaIdle();
  RunFrames(1);
  EXPECT_TRUE(InState(cat, "Idle"));
}

TEST_F(CharaTest, PairOfCatsPlaysTheHappySoundOnce) {
  MakeStage(2);
  Ref<CharaManager> first = MakeCat("First");
  Ref<CharaManager> second = MakeCat("Second");
  // Each cat refers to the other, so whichever is activated first, the second can tell that the
  // sound has been played.
  first->m_CharaManager = second;
  second->m_CharaManager = first;
  first->Owner().SetActive(true);
  second->Owner().SetActive(true);
  RunFrames(1);
  // Both cats are inactive when the count reaches the full 2 pieces, so the happy look and its
  // sound come from the activations below and not from a running frame.
  first->Owner().SetActive(false);
  second->Owner().SetActive(false);
  m_Pieces->m_NowNum = 2;

  first->Owner().SetActive(true);
  second->Owner().SetActive(true);
  EXPECT_EQ(Playing("se_happy"), 1);
  EXPECT_TRUE(first->m_IsPlayHappySE);
  EXPECT_FALSE(second->m_IsPlayHappySE);
  first->Owner().SetActive(false);
  // The first sound is still playing, so a repeat would raise the count to 2.
  first->Owner().SetActive(true);
  EXPECT_EQ(Playing("se_happy"), 1) << "never again";
}

TEST_F(CharaTest, LastPieceSwitchesTheLookNowAndTheRewardsAtTheNextActivation) {
  MakeStage(3);
  Ref<CharaManager> cat = MakeCat("Cat");
  Ref<GameObject> plain = Obj("Plain");
  Ref<GameObject> decorated = Obj("Decorated", false);
  Ref<GameObject> reward = Obj("Reward", false);
  cat->m_DefaultSt4 = plain;
  cat->m_ClearSt4 = decorated;
  cat->m_ClearVisibleObj = {reward};
  cat->Owner().SetActive(true);
  RunFrames(1);

  // All 3 pieces are found while the cat is active: the next frame changes only its look. Sound,
  // reward and decoration wait until it is activated again, as when the player returns to the
  // view.
  m_Pieces->m_NowNum = 3;
  RunFrames(1);
  EXPECT_FALSE(cat->m_Default->activeSelf());
  EXPECT_TRUE(cat->m_Happy->activeSelf());
  EXPECT_EQ(Playing("se_happy"), 0);
  EXPECT_FALSE(reward->activeSelf());

  cat->Owner().SetActive(false);
  cat->Owner().SetActive(true);
  EXPECT_EQ(Playing("se_happy"), 1);
  EXPECT_TRUE(reward->activeSelf());
  EXPECT_FALSE(plain->activeSelf());
  EXPECT_TRUE(decorated->activeSelf());
  // The cat drops its reference while the object itself lives on, as its use below shows. With the
  // reference gone, later activations have nothing left to swap.
  EXPECT_FALSE(cat->m_DefaultSt4);

  // The swap happens once: a later activation leaves the objects alone.
  plain->SetActive(true);
  cat->Owner().SetActive(false);
  cat->Owner().SetActive(true);
  EXPECT_TRUE(plain->activeSelf());
}

TEST_F(CharaTest, BehaviourDrawsRandomWhenTheStateMachineIsEntered) {
  EXPECT_EQ(CharaBehaviour().HashRandom(), Animator::StringToHash("Random"));
  Ref<Animator> animator = Make<Animator>("Cat");
  animator->controller = "anim/Cat";
  RunFrames(1);
  const int r = animator->GetInteger("Random");
  // The draw is made as the animator starts, with no call from the test; only its range, 0 to 99,
  // is fixed.
  EXPECT_GE(r, 0);
  EXPECT_LE(r, 99);
}

// ---------------------------------------------------------------- FoodManager

class FoodManagerTest : public StageFixture {};

// Dish i shows when carried <= i < hungry: with 3 mice and 1 carried, dishes 1 and 2. Food can be
// taken only while fewer dishes are carried than there are hungry mice, and never a kind already
// held: COOK2 blocks index 1. With 3 carried for 3 mice all food is blocked, the kinds not held
// included.
TEST_F(FoodManagerTest, DishesAndFoodFollowTheHungryMiceAndTheCarriedFood) {
  const struct {
    const char* name;
    int hungry;
    std::vector<ItemData::eTYPE_LIST> carried;
    std::vector<bool> dishes;     // active, by index
    std::vector<bool> colliders;  // enabled, by index (all start disabled)
  } cases[] = {
      {"3 mice, 1 dish carried",
       3,
       {ItemData::COOK2},
       {false, true, true, false},
       {true, false, true, true, true, true}},
      {"3 mice, 3 dishes carried",
       3,
       {ItemData::COOK1, ItemData::COOK3, ItemData::COOK6},
       {false, false, false, false},
       {false, false, false, false, false, false}},
      {"2 mice, nothing carried", 2, {}, {true, true, false, false}, {true, true, true, true, true, true}},
      {"no hungry mouse", 0, {}, {false, false, false, false}, {false, false, false, false, false, false}},
      {"other items do not count",
       1,
       {ItemData::KEY1},
       {true, false, false, false},
       {true, true, true, true, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    MakeStage();
    Ref<FoodManager> food = MakeInactive<FoodManager>("Feeding");
    for (int k = 0; k < 6; ++k) {
      Ref<GameObject> dish = Obj("Food" + std::to_string(k));
      Ref<BoxCollider2D> box = dish->AddComponent<BoxCollider2D>();
      box->SetEnabled(false);
      food->m_ColiderList.push_back(box);
    }
    for (int i = 0; i < 4; ++i) food->m_DishList.push_back(Obj("Dish" + std::to_string(i)));
    // There are four mice in every case and only the active ones count as hungry; for 3 hungry
    // mice, Mouse3 is inactive.
    for (int m = 0; m < 4; ++m) food->m_MouseList.push_back(Obj("Mouse" + std::to_string(m), m < c.hungry));
    // The items go into the bar unselected and before the manager is activated: being carried is
    // enough, and the manager finds them when it starts.
    for (ItemData::eTYPE_LIST type : c.carried) Hold(ItemTemplate(type), false);
    food->Owner().SetActive(true);
    RunFrames(2);

    for (size_t i = 0; i < c.dishes.size(); ++i) {
      EXPECT_EQ(food->m_DishList.at(i)->activeSelf(), c.dishes.at(i)) << "dish " << i;
    }
    for (size_t k = 0; k < c.colliders.size(); ++k) {
      EXPECT_EQ(food->m_ColiderList.at(k)->enabled(), c.colliders.at(k)) << "food " << k;
    }
  }
}

}  // namespace
}  // namespace wr::test
