/*
 * Builds a complete item bar stage before a test and offers helpers to fill the bar, scroll it and
 * touch it. SetUp creates the camera and the input objects first, then the window, then the bar
 * that refers to it, and lets one frame pass so that the parts are started when the test begins.
 * Tests pass templates to the bar, which clones them, and look at the clones through Held. Touch
 * goes the long way through the camera and the injected input, while Tap calls the icon's handlers
 * directly.
 */
#pragma once
// A small stage for the inventory tests: camera, the "Common" object with the gesture manager and
// the input adapter, an item bar with ten slot anchors, two strips, arrows, a cat-piece display,
// the close-up window with its "Mask", and templates made as prefab assets.

#include <memory>
#include <string>

#include "input/input_game.h"
#include "input/input_gesture_manager.h"
#include "inventory/cat_piece_manager.h"
#include "inventory/item_data.h"
#include "inventory/item_manager.h"
#include "inventory/item_ui_arrow.h"
#include "inventory/item_window.h"
#include "inventory/piece_get_event.h"
#include "platform/camera.h"
#include "platform/collider2d.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/pointer.h"
#include "platform/sprite_renderer.h"
#include "presentation/num_tex.h"
#include "support/engine_fixture.h"

namespace wr::test {

class InventoryFixture : public EngineFixture {
 protected:
  static constexpr float kStripY = -4.4f;

  void SetUp() override {
    EngineFixture::SetUp();
    // The injected input is shared by the tests of a run, so it is reset here and again in
    // TearDown.
    Input::Reset();
    Screen::SetSize(1080, 1920);
    m_Camera = Make<Camera>("Main Camera");
    m_Camera->Owner().SetTag("MainCamera");
    m_Camera->transform()->SetPosition({0, 0, -10});

    Ref<GameObject> common = world().CreateObject("CommonData");
    // Stays inactive while the components are added, so the remote switch is set before they wake
    // up. With the switch on, the manager reads the injected touches.
    common->SetActive(false);
    common->SetTag("Common");
    m_Gestures = common->AddComponent<InputGestureManager>();
    m_Gestures->m_isUseRemote = true;
    m_Input = common->AddComponent<InputGame>();
    common->SetActive(true);

    BuildWindow();
    BuildBar();
    RunFrames(1);  // Start of the bar, the adapter and the arrows
  }
  void TearDown() override {
    Input::Reset();
    EngineFixture::TearDown();
  }

  // A prefab-like template: never active, never found, cloned by Instantiate.
  Ref<GameObject> Asset(const std::string& name, Vector3 position = {}) {
    Ref<GameObject> obj = world().CreateObject(name, World::kAssetScene);
    obj->transform()->SetLocalPosition(position);
    return obj;
  }
  Ref<GameObject> PictureAsset(const std::string& name) {
    Ref<GameObject> obj = Asset(name);
    obj->AddComponent<SpriteRenderer>();
    return obj;
  }
  // Makes an item template with its own icon, collider and close-up. The running number keeps
  // names apart when a test makes two templates of one type.
  Ref<ItemData> ItemTemplate(ItemData::eTYPE_LIST type, int useCount = 1, bool detail = true, bool getOnly = false) {
    Ref<GameObject> obj = Asset("Item" + std::to_string(static_cast<int>(type)) + "_" + std::to_string(m_TemplateCount++));
    obj->AddComponent<SpriteRenderer>();
    auto box = obj->AddComponent<BoxCollider2D>();
    // Slots lie 0.8 apart, so a width of 0.7 leaves a gap of 0.1 and a touch hits one icon at a
    // time.
    box->size = {0.7f, 0.7f};
    Ref<ItemData> data = obj->AddComponent<ItemData>();
    data->m_Type = type;
    data->m_UseCount = useCount;
    if (detail) data->m_DetailObj = PictureAsset("Detail");
    if (getOnly) data->m_GetOnlyObj = PictureAsset("GetOnly");
    return data;
  }
  // Adds n items of distinct ordinary types, directly (no close-up).
  void AddItems(int n, int useCount = 1) {
    for (int i = 0; i < n; ++i) {
      // The type counter runs on between calls, so a second AddItems in the same test continues
      // with new types instead of repeating the first ones.
      m_Bar->AddItem(ItemTemplate(static_cast<ItemData::eTYPE_LIST>(ItemData::BACKET + m_ItemTypeCount++), useCount), true);
    }
  }
  // Runs frames until the animated scroll is idle (at most two seconds).
  void SettleScroll() {
    // The limit keeps a scroll that never ends from hanging the run; the test then goes on and its
    // own checks report the wrong position.
    for (int i = 0; i < 120 && m_Bar->ScrollStep() != ItemManager::eSCROLL_LIST::NONE; ++i) RunFrames(1);
  }

  Ref<ItemData> Held(int slot) const { return m_Bar->m_ItemArray.at(static_cast<size_t>(slot)); }
  float IconStripX() const { return m_IconStrip->transform()->position().x; }
  float BackgroundX() const { return m_Background->transform()->position().x; }
  float AnchorY(int slot) const { return m_Bar->PosList().at(static_cast<size_t>(slot))->position().y; }

  Vector2 ScreenOf(Vector3 world) const { return m_Camera->WorldToScreenPoint(world).XY(); }
  // Runs a frame per phase, so that one phase is handled before the next is injected for the same
  // finger 0.
  void Touch(TouchPhase phase, Vector3 world) {
    Input::InjectTouch(0, phase, ScreenOf(world));
    RunFrames(1);
  }

  PointerEventData EventOn(const Ref<GameObject>& object) const {
    PointerEventData data;
    data.hitObject = object;
    data.pressObject = object;
    return data;
  }
  // A whole tap as the pointer delivery gives it: down, up, click.
  void Tap(const Ref<ItemData>& icon) {
    icon->OnPointerDown(EventOn(icon->gameObject()));
    icon->OnPointerUp(EventOn(icon->gameObject()));
    icon->OnPointerClick(EventOn(icon->gameObject()));
  }

  Ref<Camera> m_Camera;
  Ref<InputGestureManager> m_Gestures;
  Ref<InputGame> m_Input;
  Ref<ItemManager> m_Bar;
  Ref<ItemWindow> m_Window;
  Ref<GameObject> m_Mask;
  Ref<GameObject> m_Background;
  Ref<GameObject> m_IconStrip;
  Ref<GameObject> m_ArrowNext;
  Ref<GameObject> m_ArrowBack;
  Ref<CatPieceManager> m_Pieces;
  Ref<GameObject> m_CatBase;
  Ref<GameObject> m_PieceEffect;
  Ref<GameObject> m_Celebration;
  Ref<NumTex> m_NowDigits;
  Ref<NumTex> m_MaxDigits;
  std::vector<Ref<GameObject>> m_PieceTemplates;
  Ref<GameObject> m_SpecialPiece;

 private:
  void BuildWindow() {
    m_Window = MakeInactive<ItemWindow>("ItemWindow");
    m_Window->m_ScaleTime = 0.2f;
    m_Window->transform()->SetLocalPosition({0, 1, 0});
    m_Mask = world().CreateObject("Mask");
    m_Mask->transform()->SetParent(m_Window->transform(), false);
    auto box = m_Mask->AddComponent<BoxCollider2D>();
    // Has the proportions of the screen: 10 * 1080 / 1920 = 5.625.
    box->size = {5.625f, 10};
  }

  void BuildBar() {
    m_Bar = MakeInactive<ItemManager>("ItemBar");
    Ref<GameObject> bar = m_Bar->gameObject();
    auto child = [&](const std::string& name, const Ref<GameObject>& parent, Vector3 local) {
      Ref<GameObject> obj = world().CreateObject(name);
      obj->transform()->SetParent(parent->transform(), false);
      obj->transform()->SetLocalPosition(local);
      return obj;
    };
    m_Background = child("BG", bar, {3.9f, kStripY, 0});
    m_IconStrip = child("IconStrip", bar, {1.75f, kStripY, 0});
    for (int k = 0; k < ItemManager::ITEM_MAX; ++k) {
      char name[32];
      std::snprintf(name, sizeof name, "prf_if_bg_icon_no_%02d", k + 1);
      // With the strip at 1.75, slot 0 stands at x = -1.6 and slot 4 at 1.6, so the first five
      // slots lie evenly around the middle. Slot 5 would be at 2.4. The numbers in the names start
      // at 01 while k starts at 0.
      child(name, m_IconStrip, {-3.35f + 0.8f * static_cast<float>(k), 0, 0});
    }
    m_ArrowNext = child("ArrowNext", bar, {2.6f, kStripY, 0});
    m_ArrowNext->AddComponent<ItemUIArrow>()->m_eType = ItemUIArrow::eTYPE_LIST::NEXT;
    m_ArrowBack = child("ArrowBack", bar, {-2.6f, kStripY, 0});
    m_ArrowBack->AddComponent<ItemUIArrow>()->m_eType = ItemUIArrow::eTYPE_LIST::BACK;

    Ref<GameObject> display = child("CatPiece", bar, {-2, 4, 0});
    m_Pieces = display->AddComponent<CatPieceManager>();
    m_CatBase = child("CatBase", display, {0, 0, 0});
    m_Pieces->m_CatBase = m_CatBase;
    for (int no = 0; no < 5; ++no) {
      // The templates stand at different places, so a test can tell whether a clone kept its
      // template's world position.
      m_PieceTemplates.push_back(Asset("Piece" + std::to_string(no), {static_cast<float>(no), 4, 0}));
    }
    m_Pieces->m_PieceList = m_PieceTemplates;
    m_SpecialPiece = Asset("PieceSpecial", {3, 5, 0});
    m_Pieces->m_Piece4 = m_SpecialPiece;
    auto digits = [&](const std::string& name) {
      Ref<GameObject> obj = child(name, display, {});
      obj->AddComponent<SpriteRenderer>();
      auto num = obj->AddComponent<NumTex>();
      // The index in the list equals the digit shown, and 0 to 5 covers the largest piece count
      // used here.
      for (int k = 0; k <= 5; ++k) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = "num" + std::to_string(k);
        num->m_NumTexList.push_back(sprite);
      }
      return num;
    };
    m_NowDigits = digits("Now");
    m_MaxDigits = digits("Max");
    m_Pieces->m_NowPieceNum = m_NowDigits;
    m_Pieces->m_MaxPieceNum = m_MaxDigits;

    m_PieceEffect = Asset("PieceEffect");
    m_Celebration = Asset("Celebration");
    auto event = m_PieceEffect->AddComponent<PieceGetEvent>();
    event->m_AllPieceGetEffect = m_Celebration;

    m_Bar->m_SelCursolTemplate = Asset("Cursor");
    m_Bar->m_PressTemplate = Asset("Press");
    m_Bar->m_PieceGetEffect = m_PieceEffect;
    m_Bar->m_ItemWindow = m_Window;
    m_Bar->m_ArrowNext = m_ArrowNext;
    m_Bar->m_ArrowBack = m_ArrowBack;
    m_Bar->m_ScrollObject = m_Background;
    m_Bar->m_ScrollIconObject = m_IconStrip;
    // A straight curve makes the way proportional to the time, so a test can work out the strip's
    // position in the middle of a scroll.
    m_Bar->m_ScrollCurve = AnimationCurve::Linear(0, 0, 1, 1);
    // Comes last: the bar must find its window, arrows, strips and templates assigned when it
    // wakes.
    bar->SetActive(true);
  }

  int m_TemplateCount = 0;
  int m_ItemTypeCount = 0;
};

}  // namespace wr::test
