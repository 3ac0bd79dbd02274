// The mouse family: serving dishes from the item bar, the meals, and the closing fade.

#include "puzzles/gimmick_mouse_manager.h"

#include <gtest/gtest.h>

#include "inventory/item_data.h"
#include "inventory/item_manager.h"
#include "platform/collider2d.h"
#include "presentation/fade_board.h"
#include "puzzle_fixture.h"
#include "stage/bg_changer.h"
#include "state/common_data.h"

namespace wr {
namespace {

using Meal = GimmickMouse::eSTEP_LIST;
using Sub = GimmickMouseManager::eSUBSTEP_LIST;

// Builds three mice, each with a favourite dish, together with the item bar, the fade board and
// the background changer that serving depends on. A tap takes the selected dish from the bar, the
// mouse's own steps run the meal, and the tests raise the animation events that end it. Once every
// mouse is contented, the manager runs its closing fade.
class GimmickMouseManagerTest : public test::PuzzleFixture {
 protected:
  void SetUp() override {
    PuzzleFixture::SetUp();
    // The state object with its fade board.
    Ref<GameObject> common = Obj("Common");
    // Kept inactive until the tag, the fade board and the state component are all in place.
    common->SetActive(false);
    common->SetTag("Common");
    Ref<GameObject> board = Obj("FadeBoard", common);
    board->AddComponent<SpriteRenderer>();
    fade = board->AddComponent<FadeBoard>();
    common->AddComponent<CommonData>();
    common->SetActive(true);

    bar = Make<ItemManager>("ItemBar");
    changer = Make<BgChanger>("BgChanger");

    manager = MakeInactive<GimmickMouseManager>("Mice");
    Ref<GameObject> root = manager->gameObject();
    // The templates count from 0 and the dishes from 1: COOK2 is served as a copy of Dish1.
    for (int j = 0; j < 6; ++j) manager->m_FoodTemplateList.push_back(Obj("Dish" + std::to_string(j)));
    const ItemData::eTYPE_LIST favourites[] = {ItemData::COOK1, ItemData::COOK3, ItemData::COOK6};
    const char* names[] = {"Child", "Mother", "Father"};
    for (int i = 0; i < 3; ++i) {
      Ref<Animator> anim = Anim(names[i], "anim/Puzzle", root);
      Ref<GimmickMouse> mouse = anim->gameObject()->AddComponent<GimmickMouse>();
      mouse->m_FoodPos = Obj("FoodPos", anim->gameObject());
      mouse->m_AnsType = favourites[i];
      // Made outside the mouse's own object, as is the shadow, so both outlive the mouse when it
      // is removed after its meal.
      mouse->m_FullObj = Obj(std::string(names[i]) + "Full");
      mouse->m_FullObj->SetActive(false);
      mouse->m_ShadowObj = Obj(std::string(names[i]) + "Shadow");
      mouse->m_WaitTime = 0.1f;
      mouse->m_EatSe = eat;
      mouse->m_SucSe = happy;
      // Taps land on this child, so the manager has to find the mouse from an object beneath it.
      hits.push_back(Obj("Hit", anim->gameObject()));
      manager->m_MouseList.push_back(mouse);
    }
    Ref<BoxCollider2D> door = Obj("Door")->AddComponent<BoxCollider2D>();
    // Starts disabled, so the closing sequence can be seen to enable it.
    door->SetEnabled(false);
    manager->m_ColiderList = {door};
    manager->m_SubFadeTime = 0.2f;
    back = Obj("Back");
    manager->m_SucInvalidList = {back};
    manager->m_Events.AddListener([this] { ++solvedEvents; });
    manager->gameObject()->SetActive(true);
    RunFrames(1);
  }

  // A held dish icon of that type, selected in the bar.
  Ref<ItemData> Select(ItemData::eTYPE_LIST type, int uses = 1) {
    Ref<ItemData> icon = MakeInactive<ItemData>("Icon");
    icon->m_Type = type;
    icon->m_UseCount = uses;
    icon->gameObject()->SetActive(true);
    bar->m_SelectItem = icon;
    return icon;
  }
  Ref<GimmickMouse> Mouse(int i) const { return manager->m_MouseList.at(i); }
  // Lets a served mouse reach its eating animation, then plays the animation's events.
  void FinishMeal(int i, bool deleteEvent = true) {
    RunSeconds(0.2f);
    ASSERT_EQ(Mouse(i)->m_eStep, Meal::END);
    Ref<GimmickMouse> mouse = Mouse(i);
    mouse->EventChangeObj();
    if (deleteEvent) mouse->EventDelete();
    RunFrames(1);
  }
  int Dishes(int i) const { return Mouse(i)->m_FoodPos->transform()->childCount(); }

  Ref<FadeBoard> fade;
  Ref<ItemManager> bar;
  Ref<BgChanger> changer;
  Ref<GimmickMouseManager> manager;
  std::vector<Ref<GameObject>> hits;
  Ref<GameObject> back;
  AudioClipRef eat = Clip("eat"), happy = Clip("happy");
  int solvedEvents = 0;
};

TEST_F(GimmickMouseManagerTest, AWrongDishIsEatenAndTheMouseStaysHungry) {
  // COOK2 is not the child's favourite, which is COOK1, so the meal runs to its end without
  // contenting it.
  Ref<ItemData> icon = Select(ItemData::COOK2);
  Tap(manager, hits[0]);
  EXPECT_EQ(Mouse(0)->m_eStep, Meal::START);
  EXPECT_FALSE(back->activeSelf());  // the locked controls leave during the meal
  EXPECT_EQ(Dishes(0), 1);
  EXPECT_EQ(Mouse(0)->m_FoodPos->transform()->GetChild(0)->Owner().Name(), "Dish1(Clone)");
  RunFrames(2);
  // A Ref to a destroyed object tests false, so this shows that the icon itself is gone.
  EXPECT_FALSE(icon);  // its one use is consumed
  EXPECT_EQ(Plays(eat), 1);
  RunSeconds(0.2f);
  EXPECT_TRUE(InState(Mouse(0)->m_Animator, "EatTrigger"));
  EXPECT_FALSE(back->activeSelf());
  Mouse(0)->EventChangeObj();
  Mouse(0)->EventDelete();
  RunFrames(2);
  // With a wrong dish EventDelete removes the meal but not the mouse, which goes back to NONE and
  // can be served again.
  ASSERT_TRUE(Mouse(0));
  EXPECT_EQ(Mouse(0)->m_eStep, Meal::NONE);
  EXPECT_FALSE(Mouse(0)->m_FullObj->activeSelf());
  EXPECT_EQ(Plays(happy), 0);
  EXPECT_TRUE(back->activeSelf());
}

TEST_F(GimmickMouseManagerTest, WhileOneMouseEatsEveryTapIsIgnoredAndNothingConsumed) {
  // Two uses, so that one remains after the first serving. The icon then still exists, and a
  // wrongly accepted tap would show as a lower count.
  Select(ItemData::COOK1, 2);
  Tap(manager, hits[0]);
  Ref<ItemData> icon = bar->m_SelectItem;
  ASSERT_EQ(icon->m_UseCount, 1);
  for (int i = 0; i < 3; ++i) Tap(manager, hits[i]);
  EXPECT_EQ(icon->m_UseCount, 1);
  EXPECT_EQ(Mouse(1)->m_eStep, Meal::NONE);
  EXPECT_EQ(Dishes(0), 1);
}

TEST_F(GimmickMouseManagerTest, AnUnlimitedDishStaysInTheBar) {
  Ref<ItemData> icon = Select(ItemData::COOK1, -1);
  Tap(manager, hits[0]);
  RunFrames(2);
  EXPECT_TRUE(icon);
  // The count is left at -1 and not reduced, so it can never run down to zero.
  EXPECT_EQ(icon->m_UseCount, -1);
}

TEST_F(GimmickMouseManagerTest, TapsThatCannotBeServedAreIgnored) {
  struct Case {
    const char* what;
    ItemData::eTYPE_LIST type;  // NONE: nothing selected
    int hit;                    // -1: the manager's own object
  };
  // The second row uses the value just below COOK1, the lower edge of the dish range.
  const Case cases[] = {{"no selection", ItemData::NONE, 0},
                        {"not a dish", static_cast<ItemData::eTYPE_LIST>(ItemData::COOK1 - 1), 0},
                        {"beside the mice", ItemData::COOK1, -1}};
  for (const Case& c : cases) {
    Ref<ItemData> icon;
    if (c.type != ItemData::NONE) {
      icon = Select(c.type);
    } else {
      bar->m_SelectItem = {};
    }
    Tap(manager, c.hit >= 0 ? hits[c.hit] : manager->gameObject());
    EXPECT_FALSE(manager->IsEating()) << c.what;
    // With nothing selected there is no icon whose count could be read.
    if (icon) {
      EXPECT_EQ(icon->m_UseCount, 1) << c.what;
    }
  }
}

TEST_F(GimmickMouseManagerTest, ATapDuringABackgroundChangeIsIgnored) {
  Ref<ItemData> icon = Select(ItemData::COOK1);
  // Set directly before the tap, with no frame between in which the changer could move on.
  changer->m_eStep = BgChanger::eSTEP_LIST::FADEOUT;
  Tap(manager, hits[0]);
  EXPECT_FALSE(manager->IsEating());
  EXPECT_EQ(icon->m_UseCount, 1);
}

TEST_F(GimmickMouseManagerTest, AllContentedMiceSolveItAndLeaveInTheBlackOfTheFade) {
  const ItemData::eTYPE_LIST favourites[] = {ItemData::COOK1, ItemData::COOK3, ItemData::COOK6};
  for (int i = 0; i < 2; ++i) {
    Select(favourites[i]);
    Tap(manager, hits[i]);
    FinishMeal(i);
    EXPECT_FALSE(Mouse(i)) << "a contented mouse's own object is removed";
  }
  RunFrames(1);
  // Two contented mice out of three are not enough, even though both have already been removed.
  EXPECT_EQ(solvedEvents, 0);
  EXPECT_TRUE(back->activeSelf());
  // Clears the earlier plays, so the single happy sound expected below belongs to the last mouse.
  StopSounds();

  // The last mouse: solved on the frame after the contented mouse shows, animation still running.
  Select(favourites[2]);
  Tap(manager, hits[2]);
  RunSeconds(0.2f);
  Ref<GimmickMouse> last = Mouse(2);
  last->EventChangeObj();
  EXPECT_EQ(Plays(happy), 1);
  RunFrames(1);
  // The event comes before EventDelete, so solving depends on the mouse being contented and not on
  // its removal.
  EXPECT_EQ(solvedEvents, 1);
  last->EventDelete();

  // Base wait, then the closing sequence.
  RunSeconds(1.05f);
  ASSERT_EQ(manager->m_eSubStep, Sub::FADEWAIT1);
  EXPECT_FALSE(back->activeSelf());
  EXPECT_FALSE(manager->m_ColiderList[0]->enabled());
  // Each wait of 0.3 s outlasts one fade of 0.2 s, so the first ends in the black between the
  // fades and the second after the picture has returned.
  RunSeconds(0.3f);
  EXPECT_EQ(manager->m_eSubStep, Sub::FADEWAIT2);
  for (const char* name : {"ChildFull", "MotherFull", "FatherFull", "ChildShadow", "FatherShadow"}) {
    bool found = false;
    // The objects are searched for by name because the mice that referred to them are gone. The
    // found flag keeps a missing object from passing unchecked.
    for (const auto& obj : world().AllObjects()) {
      if (obj && obj->Name() == name) {
        found = true;
        EXPECT_FALSE(obj->activeSelf()) << name;
      }
    }
    EXPECT_TRUE(found) << name;
  }
  // The door opens while the screen is black, but the controls come back only when the second fade
  // is over.
  EXPECT_TRUE(manager->m_ColiderList[0]->enabled());
  EXPECT_FALSE(back->activeSelf());
  RunSeconds(0.3f);
  EXPECT_EQ(manager->m_eSubStep, Sub::NONE);
  EXPECT_TRUE(back->activeSelf());
  EXPECT_EQ(solvedEvents, 1);
}

TEST_F(GimmickMouseManagerTest, ARemovedMouseIsPassedOverAndDoesNotBlockTheOthers) {
  Select(ItemData::COOK1);
  Tap(manager, hits[0]);
  // The removal comes before the mouse's own frame notices the meal's end.
  RunSeconds(0.2f);
  // Both events are raised with no frame between them, so the mouse is removed while its step is
  // still END. The manager must not go on counting it as eating, or no other mouse could be
  // served.
  Mouse(0)->EventChangeObj();
  Mouse(0)->EventDelete();
  RunFrames(1);
  EXPECT_FALSE(manager->IsEating());
  // Not the mother's favourite, but a wrong dish is served all the same, which is enough to show
  // that taps are accepted.
  Select(ItemData::COOK2);
  Tap(manager, hits[1]);
  EXPECT_EQ(Mouse(1)->m_eStep, Meal::START);
}

}  // namespace
}  // namespace wr
