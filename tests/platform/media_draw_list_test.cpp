// The draw list: drawing order shared with the hit tester, screen placement, masks, widgets last.

#include <gtest/gtest.h>

#include "media_support.h"
#include "platform/render_model.h"
#include "platform/sprite_renderer.h"
#include "platform/ui.h"

namespace wr::test {
namespace {

// Makes copies of its template under its parent later, as a pick-up does.
class MakesLater : public Component, public IShowsLater {
 public:
  Ref<GameObject> prefab;
  Ref<Transform> parent;
  void AddLaterPictures(LaterPictures& pictures) const override { pictures.Add(prefab, parent); }
};

class DrawListTest : public MediaFixture {
 protected:
  void SetUp() override {
    MediaFixture::SetUp();
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "square";
    sprite->pixelWidth = sprite->pixelHeight = 192;  // one world unit
    m_Sprite = sprite;
  }
  Ref<SpriteRenderer> Renderer(const std::string& name, int order, float z = 0) {
    Ref<GameObject> obj = world().CreateObject(name);
    obj->transform()->SetPosition({0, 0, z});
    auto r = obj->AddComponent<SpriteRenderer>();
    r->sprite = m_Sprite;
    r->sortingOrder = order;
    return r;
  }
  static std::vector<std::string> Names(const DrawList& list) {
    std::vector<std::string> out;
    for (const auto& item : list.items) out.push_back(item.source ? item.source->gameObject()->Name() : "?");
    return out;
  }
  SpriteRef m_Sprite;
};

TEST_F(DrawListTest, OrderPlacementAndVisibility) {
  Renderer("Front", 5);
  Renderer("Back", -1);
  Renderer("NearTie", 2, -1);
  Renderer("FarTie", 2, 1);
  Renderer("Off", 9)->SetEnabled(false);
  Renderer("Hidden", 9)->gameObject()->SetActive(false);
  Ref<GameObject> canvas = world().CreateObject("Canvas");
  canvas->AddComponent<Canvas>()->sortingOrder = -50;
  Ref<GameObject> img = world().CreateObject("Widget");
  img->transform()->SetParent(canvas->transform(), false);
  img->AddComponent<UIRect>();
  img->AddComponent<Image>();

  DrawList list = BuildDrawList();
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Back", "FarTie", "NearTie", "Front", "Widget"}));
  // A one-unit square at the centre of a 1080 x 1920 screen with view size 5: 192 px wide.
  const DrawItem& front = list.items.at(3);
  EXPECT_FLOAT_EQ(front.corners[0].x, 540 - 96);
  EXPECT_FLOAT_EQ(front.corners[0].y, 960 - 96);
  EXPECT_FLOAT_EQ(front.corners[2].x, 540 + 96);
  EXPECT_EQ(list.items.back().kind, DrawKind::Image);
  EXPECT_EQ(list.clearColor, m_Camera->backgroundColor);
}

// A view that opens later (an inactive object) is listed with the size it would be drawn at.
TEST_F(DrawListTest, PictureUsesTakeInactiveObjectsToo) {
  Renderer("Shown", 0);
  Ref<SpriteRenderer> closeUp = Renderer("CloseUp", 0);
  closeUp->transform()->SetLocalScale({2, 3, 1});
  closeUp->gameObject()->SetActive(false);
  Renderer("Off", 0)->SetEnabled(false);
  Renderer("Empty", 0)->sprite = nullptr;
  std::vector<PictureUse> uses = ScenePictureUses();
  ASSERT_EQ(uses.size(), 3u) << "a renderer without a picture is left out";
  for (const PictureUse& use : uses) EXPECT_EQ(use.sprite, m_Sprite);
  // What is active (even switched off) comes first, as soon; the close-up after it.
  EXPECT_FLOAT_EQ(uses[0].width, 192);
  EXPECT_TRUE(uses[1].soon);
  EXPECT_FALSE(uses[2].soon);
  EXPECT_FLOAT_EQ(uses[2].width, 384);
  EXPECT_FLOAT_EQ(uses[2].height, 576);
}

// Under a held-off object nothing is listed, however deep; letting it back lists it again, and
// either change tells the backend to look again.
TEST_F(DrawListTest, PictureUsesLeaveOutWhatIsHeldOff) {
  Renderer("Shown", 0);
  Ref<GameObject> variant = world().CreateObject("Variant");
  Ref<SpriteRenderer> deep = Renderer("Deep", 0);
  Ref<GameObject> room = world().CreateObject("Room");
  room->transform()->SetParent(variant->transform(), false);
  deep->transform()->SetParent(room->transform(), false);
  room->SetActive(false);
  ASSERT_EQ(ScenePictureUses().size(), 2u);

  uint64_t before = world().StructureGeneration();
  variant->SetHeldOff(true);
  EXPECT_NE(world().StructureGeneration(), before);
  EXPECT_TRUE(deep->gameObject()->heldOffInHierarchy());
  EXPECT_EQ(ScenePictureUses().size(), 1u);

  before = world().StructureGeneration();
  variant->SetHeldOff(false);
  EXPECT_NE(world().StructureGeneration(), before);
  EXPECT_EQ(ScenePictureUses().size(), 2u);
}

// A template's renderers (its root's and those below it, active or not) are listed at the size a
// copy under the given parent takes; under a held-off maker, nothing.
TEST_F(DrawListTest, PictureUsesTakeWhatComponentsMakeLater) {
  Ref<GameObject> prefab = world().CreateObject("Prefab", World::kAssetScene);
  prefab->transform()->SetLocalScale({2, 2, 1});
  prefab->AddComponent<SpriteRenderer>()->sprite = m_Sprite;
  Ref<GameObject> part = world().CreateObject("Part", World::kAssetScene);
  part->transform()->SetParent(prefab->transform(), false);
  part->transform()->SetLocalScale({1, 3, 1});
  part->SetActive(false);
  part->AddComponent<SpriteMask>()->sprite = m_Sprite;
  Ref<GameObject> window = world().CreateObject("Window");
  window->transform()->SetLocalScale({1.5f, 1.5f, 1});
  window->SetActive(false);
  Ref<GameObject> maker = world().CreateObject("Maker");
  auto makes = maker->AddComponent<MakesLater>();
  makes->prefab = prefab;
  makes->parent = window->transform();
  ASSERT_EQ(ScenePictureUses().size(), 2u) << "a template is not in the scene itself";

  std::vector<PictureUse> uses = ScenePictureUses();
  EXPECT_FLOAT_EQ(uses[0].width, 192 * 3);
  EXPECT_FLOAT_EQ(uses[1].width, 192 * 3);
  EXPECT_FLOAT_EQ(uses[1].height, 192 * 9);

  makes->parent = {};
  EXPECT_FLOAT_EQ(ScenePictureUses().at(0).width, 192 * 2) << "no parent: the copy is a root";
  maker->SetHeldOff(true);
  EXPECT_TRUE(ScenePictureUses().empty());
}

TEST_F(DrawListTest, MasksClipOnlyTheRenderersThatAskWithinTheirRange) {
  auto inside = Renderer("Inside", 3);
  inside->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  auto outOfRange = Renderer("OutOfRange", 10);
  outOfRange->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  Renderer("Plain", 3);
  Ref<GameObject> maskObj = world().CreateObject("Mask");
  auto mask = maskObj->AddComponent<SpriteMask>();
  mask->sprite = m_Sprite;
  mask->isCustomRange = true;
  mask->backSortingOrder = 0;
  mask->frontSortingOrder = 5;

  DrawList list = BuildDrawList();
  ASSERT_EQ(list.masks.size(), 1u);
  for (const auto& item : list.items) {
    std::string name = item.source->gameObject()->Name();
    if (name == "Inside") EXPECT_EQ(item.masks, std::vector<int>{0});
    else EXPECT_TRUE(item.masks.empty()) << name;
  }
  EXPECT_TRUE(mask->Contains({0.4f, -0.4f}));
  EXPECT_FALSE(mask->Contains({0.6f, 0}));
}

TEST_F(DrawListTest, ButtonShowsItsPressedSpriteInTheList) {
  Ref<GameObject> canvas = world().CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  Ref<GameObject> b = world().CreateObject("Button");
  b->transform()->SetParent(canvas->transform(), false);
  b->AddComponent<UIRect>()->size = {300, 300};
  b->AddComponent<Image>()->sprite = m_Sprite;
  auto pressed = std::make_shared<Sprite>();
  pressed->name = "square_on";
  b->AddComponent<Button>()->pressedSprite = pressed;
  Input::InjectTouch(0, TouchPhase::Began, {540, 960});
  RunFrames(1);
  DrawList list = BuildDrawList();
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_EQ(list.items[0].sprite->name, "square_on");
}

}  // namespace
}  // namespace wr::test
