/*
 * Checks how cat pieces are counted, pictured and celebrated between the item bar, the piece
 * display and the pick-up effect. A piece reaches the display either directly through Add or
 * through AddItem, which starts an effect whose AddNum does the counting. The maximum has to be
 * set before the pieces come, since it decides the template, the celebration and the "all
 * collected" answers. Results are read from the bar's counters and from the clones under the cat
 * base.
 */
#include "inventory/cat_piece_manager.h"

#include <gtest/gtest.h>

#include "inventory/inventory_fixture.h"
#include "platform/reflection.h"

namespace wr::test {

// A stage host whose start-up runs before the item bar's and hands over the piece count.
class PieceCountHost : public Component {
 public:
  Ref<ItemManager> m_Bar;
  int m_PieceMax = 3;
  // Starts as true so that a host whose Start never ran fails the check in the test instead of
  // passing it.
  bool m_BarHadStarted = true;

 protected:
  void Start() override {
    // The bar fills this list in its own Start, so an empty list means that it has not started
    // yet.
    m_BarHadStarted = !m_Bar->PosList().empty();
    m_Bar->SetPieceMax(m_PieceMax);
  }
};

WR_REGISTER_COMPONENT(PieceCountHost) {}

namespace {

std::string Shown(const Ref<NumTex>& digits) {
  auto renderer = digits->GetComponent<SpriteRenderer>();
  return renderer && renderer->sprite ? renderer->sprite->name : "";
}

std::vector<Ref<Transform>> Placed(const Ref<GameObject>& base) {
  std::vector<Ref<Transform>> out;
  for (const auto& child : base->transform()->Children()) {
    if (child) out.push_back(child);
  }
  return out;
}

TEST_F(InventoryFixture, PieceThreeOfAFivePieceStageUsesTheSpecialTemplate) {
  struct Case {
    int max;
    int no;
    const char* expected;
  };
  const Case cases[] = {{5, 3, "PieceSpecial(Clone)"}, {4, 3, "Piece3(Clone)"}, {5, 2, "Piece2(Clone)"},
                        {5, 4, "Piece4(Clone)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.max) + " pieces, piece " + std::to_string(c.no));
    // The pieces and the count of the previous case have to go, or the next case would find two
    // clones and a count of 2.
    for (auto& t : Placed(m_CatBase)) Destroy(t->gameObject());
    RunFrames(1);
    m_Pieces->m_NowNum = 0;
    m_Bar->SetPieceMax(c.max);
    m_Pieces->Add(c.no);
    auto placed = Placed(m_CatBase);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed.at(0)->Owner().Name(), c.expected);
    EXPECT_FLOAT_EQ(placed.at(0)->localPosition().z, -0.2f);
    EXPECT_EQ(m_Bar->GetCatNum(), 1);
  }
  // The world placement of the template is kept (x, y).
  auto placed = Placed(m_CatBase);
  // The last case placed Piece4, whose template stands at (4, 4). The base stands at (-2, 4), so a
  // clone that kept its local position instead would end up at (2, 8).
  EXPECT_NEAR(placed.at(0)->position().x, 4, 1e-5f);
  EXPECT_NEAR(placed.at(0)->position().y, 4, 1e-5f);
}

TEST_F(InventoryFixture, CelebrationPlaysExactlyAtTheLastPiece) {
  m_Bar->SetPieceMax(3);
  std::vector<int> celebrations;
  for (int no = 0; no < 3; ++no) {
    m_Bar->AddItem(ItemTemplate(static_cast<ItemData::eTYPE_LIST>(ItemData::CAT_PIECE1 + no)), false);
    auto effects = FindObjectsOfType<PieceGetEvent>();
    ASSERT_FALSE(effects.empty());
    Ref<PieceGetEvent> effect = effects.back();
    EXPECT_EQ(effect->m_No, no);
    // Until this call the piece is not counted, so the checks below hold for no + 1 pieces: after
    // the second of three, one is left to find.
    effect->AddNum();  // the effect's animation event
    celebrations.push_back(static_cast<int>(m_Pieces->transform()->Children().size()));
    EXPECT_EQ(m_Bar->IsGetLast1CatPiece(), no == 1);
    EXPECT_EQ(m_Bar->IsGetAllCatPiece(), no == 2);
  }
  // The display's children: CatBase, Now, Max, then the celebration only after the third piece.
  EXPECT_EQ(celebrations, (std::vector<int>{3, 3, 4}));
  EXPECT_EQ(m_Pieces->transform()->Children().back()->Owner().Name(), "Celebration(Clone)");
  EXPECT_EQ(m_Bar->GetCatNum(), 3);
  EXPECT_EQ(m_Bar->GetItemDataNum(), 0);
}

TEST_F(InventoryFixture, PieceEffectRemovesItselfAfterItsDestroyTime) {
  m_Bar->SetPieceMax(4);
  m_Bar->AddItem(ItemTemplate(ItemData::CAT_PIECE2), false);
  Ref<PieceGetEvent> effect = FindObjectsOfType<PieceGetEvent>().back();
  Ref<GameObject> object = effect->gameObject();
  RunSeconds(2);
  EXPECT_TRUE(object) << "the effect lives until its piece has landed";
  effect->AddNum();
  // The time runs from AddNum and not from the creation of the effect: the object is still there
  // after 0.9 s and gone after 1.1 s.
  RunSeconds(0.9f);
  EXPECT_TRUE(object);
  RunSeconds(0.2f);
  EXPECT_FALSE(object);
}

TEST_F(InventoryFixture, BonusStartPlacesAllPiecesAndDigitsFollowTheCounts) {
  m_Bar->SetPieceMax(4);
  EXPECT_EQ(Shown(m_MaxDigits), "num4");
  m_Pieces->Add(0);
  EXPECT_EQ(Shown(m_NowDigits), "num1");
  m_Pieces->m_NowNum = 0;
  for (auto& t : Placed(m_CatBase)) Destroy(t->gameObject());
  RunFrames(1);

  m_Bar->SetPieceNumMax();
  EXPECT_EQ(m_Bar->GetCatNum(), 4);
  EXPECT_TRUE(m_Bar->IsGetAllCatPiece());
  EXPECT_EQ(Placed(m_CatBase).size(), 4u);
  EXPECT_EQ(Shown(m_NowDigits), "num4");
  EXPECT_EQ(Shown(m_MaxDigits), "num4");
}

TEST_F(InventoryFixture, PieceWithoutAPictureIsReportedAndStillCounted) {
  m_Bar->SetPieceMax(5);
  // Leaves templates for pieces 0 and 1, so piece 4 has an index beyond the list.
  m_Pieces->m_PieceList.resize(2);
  LogCapture log;
  m_Pieces->Add(4);
  EXPECT_TRUE(log.Contains("no picture for piece 4"));
  EXPECT_EQ(m_Bar->GetCatNum(), 1);
  EXPECT_TRUE(Placed(m_CatBase).empty());
}

TEST_F(InventoryFixture, PieceCountHandedOverBeforeTheBarStartsIsKept) {
  Ref<PieceCountHost> host = MakeInactive<PieceCountHost>("StageHost01");
  Ref<ItemManager> bar = MakeInactive<ItemManager>("LateItemBar");
  // The anchor gives a started bar a list that is not empty; without it the host could not tell a
  // started bar from a waiting one.
  Ref<GameObject> anchor = world().CreateObject("prf_if_bg_icon_no_01");
  anchor->transform()->SetParent(bar->transform(), false);
  Ref<GameObject> display = world().CreateObject("CatPiece");
  display->transform()->SetParent(bar->transform(), false);
  Ref<CatPieceManager> pieces = display->AddComponent<CatPieceManager>();
  host->m_Bar = bar;
  // Both objects were built inactive, so the order of these two activations decides whose Start
  // runs first.
  host->Owner().SetActive(true);
  bar->Owner().SetActive(true);
  RunFrames(2);

  ASSERT_FALSE(host->m_BarHadStarted) << "fixture: the host must start first";
  EXPECT_EQ(pieces->m_Max, 3);
  EXPECT_EQ(bar->GetCatPieceManager(), pieces);
  EXPECT_EQ(bar->GetCatNum(), 0);
  EXPECT_FALSE(bar->IsGetAllCatPiece()) << "0 of 0 pieces would read as all collected";
  EXPECT_FALSE(bar->IsGetLast1CatPiece());
}

TEST_F(InventoryFixture, PieceEventWithoutDisplayDoesNothing) {
  Ref<PieceGetEvent> lone = Make<PieceGetEvent>("LoneEffect");
  lone->AddNum();
  RunSeconds(1.5f);
  // Without a display the effect does not start its destroy time either, so it outlives the usual
  // second.
  EXPECT_TRUE(lone);
  EXPECT_EQ(m_Bar->GetCatNum(), 0);
}

}  // namespace
}  // namespace wr::test
