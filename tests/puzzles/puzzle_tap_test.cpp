// Puzzles played with real taps: a press and a release injected at a collider's screen point go
// through the engine's hit testing and pointer delivery to the puzzle on an ancestor object, which
// then sees the innermost tapped object (a cell, a mouse's tap area, a piece's current look).

#include <gtest/gtest.h>

#include "inventory/item_data.h"
#include "inventory/item_manager.h"
#include "platform/camera.h"
#include "platform/collider2d.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/pointer.h"
#include "puzzle_fixture.h"
#include "puzzles/gimmick_chess.h"
#include "puzzles/gimmick_mouse_manager.h"
#include "puzzles/gimmick_pazzule.h"

namespace wr {
namespace {

class PuzzleTapTest : public test::PuzzleFixture {
 protected:
  void SetUp() override {
    PuzzleFixture::SetUp();
    Input::Reset();
    PointerEvents::Reset();
    Screen::SetSize(1080, 1920);
    Ref<Camera> camera = Make<Camera>("Main Camera");
    camera->Owner().SetTag("MainCamera");
    camera->transform()->SetPosition({0, 0, -10});
  }
  void TearDown() override {
    Input::Reset();
    PointerEvents::Reset();
    PuzzleFixture::TearDown();
  }

  // An object with a 1 x 1 box collider at a world point.
  Ref<GameObject> Box(const std::string& name, Vector3 world, const Ref<GameObject>& parent = {}) {
    Ref<GameObject> obj = Obj(name, parent);
    obj->transform()->SetPosition(world);
    obj->AddComponent<BoxCollider2D>();
    return obj;
  }
  // Presses and releases a finger on the centre of the object's collider, one frame each.
  void TapOn(const Ref<GameObject>& obj) {
    ASSERT_TRUE(obj);
    Ref<Collider2D> collider = obj->GetComponent<Collider2D>();
    ASSERT_TRUE(collider) << obj->Name() << " has no collider";
    const Vector2 screen = Camera::main()->WorldToScreenPoint(Vector3(collider->WorldCenter())).XY();
    ASSERT_EQ(PointerEvents::HitTest(screen), obj) << "something covers " << obj->Name();
    Input::InjectTouch(0, TouchPhase::Began, screen);
    RunFrames(1);
    Input::InjectTouch(0, TouchPhase::Ended, screen);
    RunFrames(1);
  }

  int solvedEvents = 0;
  AudioClipRef move = Clip("move"), sel = Clip("sel");
};

TEST_F(PuzzleTapTest, SlidingTilesSolvedByTappingTheCells) {
  std::vector<SpriteRef> tiles;
  for (int i = 0; i < 8; ++i) tiles.push_back(Pic("tile" + std::to_string(i)));
  Ref<GimmickPazzule> puzzle = MakeInactive<GimmickPazzule>("Pazzule");
  Ref<GameObject> root = puzzle->gameObject();
  for (int k = 0; k < 9; ++k) {
    Ref<GameObject> place = Box("Place" + std::to_string(k), {k % 3 - 1.0f, 1.0f - k / 3, 0}, root);
    place->AddComponent<SpriteRenderer>();
    puzzle->m_PazzuleList.push_back(place);
    puzzle->m_InitList.push_back(Renderer("Mirror" + std::to_string(k)));
    puzzle->m_MiniInitList.push_back(Renderer("Mini" + std::to_string(k)));
  }
  puzzle->m_SpriteList = tiles;
  // Tiles 7, 4 and 5 turned once around the bottom-right square: four slides put them back.
  for (int t : {0, 1, 2, 3, 7, 4, 6, 5}) puzzle->m_InitSpriteList.push_back(tiles[t]);
  puzzle->m_MoveTime = 0.05f;
  puzzle->m_MoveSe = move;
  puzzle->m_ResetButton = Box("Reset", {0, -3, 0}, root);
  puzzle->m_Events.AddListener([this] { ++solvedEvents; });
  root->SetActive(true);
  RunFrames(1);
  auto cell = [&](int k) { return puzzle->m_PazzuleList.at(k); };

  // The gap itself and a tile away from the gap: nothing slides, nothing sounds.
  for (int k : {8, 0}) {
    TapOn(cell(k));
    EXPECT_EQ(puzzle->m_ePazzuleStep, GimmickPazzule::ePZLSTEP_LIST::NONE) << "cell " << k;
  }
  EXPECT_EQ(Plays(move), 0);

  for (int k : {7, 4, 5, 8}) {
    TapOn(cell(k));
    EXPECT_NE(puzzle->m_ePazzuleStep, GimmickPazzule::ePZLSTEP_LIST::NONE) << "cell " << k;
    RunSeconds(0.15f);
    ASSERT_EQ(puzzle->m_ePazzuleStep, GimmickPazzule::ePZLSTEP_LIST::NONE) << "cell " << k;
  }
  for (int k = 0; k < 8; ++k) EXPECT_EQ(puzzle->CellValue(k), k) << "cell " << k;
  EXPECT_EQ(cell(8)->GetComponent<SpriteRenderer>()->sprite, nullptr);
  EXPECT_EQ(Plays(move), 4);
  EXPECT_EQ(solvedEvents, 1);

  // Solved: neither a tile next to the gap nor the reset button reacts any more.
  TapOn(cell(5));
  TapOn(puzzle->m_ResetButton);
  EXPECT_EQ(puzzle->m_ePazzuleStep, GimmickPazzule::ePZLSTEP_LIST::NONE);
  EXPECT_EQ(puzzle->CellValue(4), 4);
  EXPECT_EQ(Plays(move), 4);
}

TEST_F(PuzzleTapTest, ADishIsServedThroughTheMouseTapArea) {
  Ref<ItemManager> bar = Make<ItemManager>("ItemBar");
  Ref<GimmickMouseManager> manager = MakeInactive<GimmickMouseManager>("Mice");
  Ref<GameObject> root = manager->gameObject();
  for (int j = 0; j < 6; ++j) manager->m_FoodTemplateList.push_back(Obj("Dish" + std::to_string(j)));
  Ref<Animator> anim = Anim("Child", "anim/Puzzle", root);
  Ref<GameObject> body = anim->gameObject();
  // The mouse's own object is hit beside its tap area: only the tap area serves.
  body->AddComponent<BoxCollider2D>()->offset = {2, 0};
  Ref<GimmickMouse> mouse = body->AddComponent<GimmickMouse>();
  mouse->m_FoodPos = Obj("FoodPos", body);
  mouse->m_AnsType = ItemData::COOK2;
  mouse->m_FullObj = Obj("ChildFull");
  mouse->m_FullObj->SetActive(false);
  mouse->m_WaitTime = 0.05f;
  Ref<GameObject> tapArea = Box("Hit", {0, 0, 0}, body);
  manager->m_MouseList = {mouse};
  manager->m_Events.AddListener([this] { ++solvedEvents; });
  root->SetActive(true);
  RunFrames(1);

  Ref<ItemData> icon = MakeInactive<ItemData>("Icon");
  icon->m_Type = ItemData::COOK2;
  icon->m_UseCount = 2;
  icon->gameObject()->SetActive(true);
  bar->m_SelectItem = icon;

  // The body's collider sits beside the tap area; its parent is no mouse.
  const Vector2 beside = Camera::main()->WorldToScreenPoint({2, 0, 0}).XY();
  ASSERT_EQ(PointerEvents::HitTest(beside), body);
  Input::InjectTouch(0, TouchPhase::Began, beside);
  RunFrames(1);
  Input::InjectTouch(0, TouchPhase::Ended, beside);
  RunFrames(1);
  EXPECT_EQ(mouse->m_eStep, GimmickMouse::eSTEP_LIST::NONE);
  EXPECT_EQ(icon->m_UseCount, 2);

  TapOn(tapArea);
  EXPECT_NE(mouse->m_eStep, GimmickMouse::eSTEP_LIST::NONE);
  EXPECT_EQ(icon->m_UseCount, 1);
  ASSERT_EQ(mouse->m_FoodPos->transform()->childCount(), 1);
  EXPECT_EQ(mouse->m_FoodPos->transform()->GetChild(0)->Owner().Name(), "Dish1(Clone)");

  RunSeconds(0.1f);
  ASSERT_EQ(mouse->m_eStep, GimmickMouse::eSTEP_LIST::END);
  mouse->EventChangeObj();  // the eating animation's change point
  RunFrames(1);
  EXPECT_EQ(solvedEvents, 1);
}

TEST_F(PuzzleTapTest, ChessPieceSelectedByItsLooksAndPutOnASquare) {
  Ref<GimmickChess> chess = MakeInactive<GimmickChess>("Chess");
  Ref<GameObject> root = chess->gameObject();
  Ref<GameObject> pieceObj = Obj("PieceA", root);
  Ref<ChessData> piece = pieceObj->AddComponent<ChessData>();
  piece->m_Object = Box("Normal", {-1, -2, -1}, pieceObj);
  piece->m_SelObject = Box("Sel", {-1, -2, -1}, pieceObj);
  piece->m_SelObject->SetActive(false);
  chess->m_ChessDataList = {piece};
  chess->m_PosColList = {Box("Square0", {-1, 1, 0}, root), Box("Square1", {1, 1, 0}, root)};
  chess->m_AnsPosList = {1};
  chess->m_SelSe = sel;
  chess->m_MoveSe = move;
  chess->m_Events.AddListener([this] { ++solvedEvents; });
  root->SetActive(true);
  RunFrames(1);

  TapOn(piece->m_Object);
  EXPECT_TRUE(piece->m_IsSelect);
  EXPECT_EQ(Plays(sel), 1);
  // The selected look now takes the taps at the same spot; tapping it puts the piece down.
  TapOn(piece->m_SelObject);
  EXPECT_FALSE(piece->m_IsSelect);
  EXPECT_TRUE(piece->m_Object->activeSelf());
  EXPECT_EQ(Plays(move), 1);

  // A square with nothing selected moves nothing.
  TapOn(chess->m_PosColList[1]);
  EXPECT_EQ(piece->m_Pos, -1);

  TapOn(piece->m_Object);
  TapOn(chess->m_PosColList[1]);
  EXPECT_EQ(piece->m_Pos, 1);
  const Vector3 at = piece->m_Object->transform()->position();
  EXPECT_FLOAT_EQ(at.x, 1.0f);
  EXPECT_FLOAT_EQ(at.y, 1.0f);
  EXPECT_FLOAT_EQ(at.z, -1.0f);
  EXPECT_EQ(solvedEvents, 1);
}

}  // namespace
}  // namespace wr
