/*
 * The item bar holds picked-up icons in a compact array, shows them on slot anchors and lets one
 * of them be selected, used or opened in a close-up. Adding or using an item packs the array again
 * and may change the page, which only queues a scroll step that Update then animates. Input
 * callbacks installed in Start let a finger drag the same strip, snapping it to a whole slot at
 * the end. Icons and background are two objects moved together. Cat pieces bypass the slots and go
 * to their own display.
 */
#include "inventory/item_manager.h"
#include "solver/solve_rule.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "input/input_game.h"
#include "inventory/cat_piece_manager.h"
#include "inventory/item_window.h"
#include "inventory/piece_get_event.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/reflection.h"
#include "platform/render_model.h"
#include "platform/sprite_renderer.h"
#include "platform/time.h"
#include "platform/transform_extension.h"
#include "platform/world.h"

namespace wr {

namespace {

// The selected icon's slot is raised by this much (world y).
constexpr float kSelectRaise = 0.1f;
// A freshly adopted icon sits this much below its anchor.
constexpr float kAdoptDrop = 0.04f;

// Walks the tree depth first and takes parents before children, so the hierarchy order of the
// anchors becomes their slot number. Inactive branches are skipped whole. The name only has to
// contain the anchor text, so numbered anchors match too.
void CollectAnchors(Transform& t, std::vector<Ref<Transform>>& out) {
  if (!t.Owner().activeInHierarchy()) return;
  if (t.Owner().Name().find(ItemManager::SLOT_ANCHOR_NAME) != std::string::npos) out.push_back(RefTo(&t));
  for (const Ref<Transform>& child : t.Children()) {
    if (child) CollectAnchors(*child, out);
  }
}

std::string ItemManagerLabel(const Component& c) { return "ItemManager on " + c.Owner().Name(); }

// The first cat-piece display among the bar's children.
Ref<CatPieceManager> FindCatPieceDisplay(Transform& bar) {
  for (const Ref<Transform>& child : bar.Children()) {
    if (!child) continue;
    if (auto display = child->Owner().GetComponentInChildren<CatPieceManager>(true)) return display;
  }
  return {};
}

}  // namespace

// Gives an empty handle when there is no object tagged Common or it has no InputGame; callers
// treat both as no input.
Ref<InputGame> ItemManager::FindInputGame() const {
  Ref<GameObject> common = FindWithTag("Common");
  if (!common) return {};
  return common->GetComponent<InputGame>();
}

void ItemManager::Start() {
  // Cleared first because CollectAnchors appends. Too few anchors is only a warning here; AddItem
  // and SortPos check the anchor again before using it.
  m_PosList.clear();
  CollectAnchors(*transform(), m_PosList);
  if (static_cast<int>(m_PosList.size()) < ITEM_MAX) {
    Log::Warning(ItemManagerLabel(*this) + ": " + std::to_string(m_PosList.size()) + " slot anchors, expected " +
                 std::to_string(ITEM_MAX));
  }

  m_CatPieceManager = FindCatPieceDisplay(*transform());

  m_InputGame = FindInputGame();
  if (m_InputGame) {
    // The callbacks live in the input object and may be called after this bar is gone, so they
    // capture a handle and test it on each call instead of using a bare this.
    Ref<ItemManager> self = RefTo(this);
    m_InputGame->m_OnDownCallback = [self] {
      if (self) self->OnInputDown();
    };
    m_InputGame->m_OnDragCallback = [self] {
      if (self) self->OnInputDrag();
    };
    m_InputGame->m_OnUpCallback = [self] {
      if (self) self->OnInputUp();
    };
  }

  // The strips are put at their left end before the gap between them is measured. Icons and
  // background may have different steps per slot, so a gap taken elsewhere could differ. Drags
  // later keep the background at this distance.
  SetPage();
  SetScroll(eSCROLL_TYPE_LIST::DIRECT_L);
  if (m_ScrollObject && m_ScrollIconObject) {
    m_DisXScrollBG = m_ScrollObject->transform()->position().x - m_ScrollIconObject->transform()->position().x;
  }
}

// Looks the input object up afresh rather than relying on m_InputGame, so the callbacks are
// cleared even if that handle was never filled.
void ItemManager::OnDisable() {
  if (Ref<InputGame> input = FindInputGame()) {
    input->m_OnDownCallback = nullptr;
    input->m_OnDragCallback = nullptr;
    input->m_OnUpCallback = nullptr;
  }
}

void ItemManager::Update() {
  UpdateScroll();
  // The strip is placed from where it stood at the touch-down, not moved by steps, so errors don't
  // add up. A larger distance moves it left: start 2.0 and distance 0.5 give 1.5.
  if (m_IsDrag && m_InputGame) SetIconPos(m_StartPosX - m_InputGame->GetDragDistanceX());
}

// ---------------------------------------------------------------- slots

int ItemManager::GetBlankItemDataIndex() const {
  // The first gap from the left; -1 means the array is full.
  for (int i = 0; i < static_cast<int>(m_ItemArray.size()); ++i) {
    if (!m_ItemArray.at(i)) return i;
  }
  return -1;
}

int ItemManager::GetItemDataNum() const {
  return static_cast<int>(std::count_if(m_ItemArray.begin(), m_ItemArray.end(),
                                        [](const Ref<ItemData>& item) { return static_cast<bool>(item); }));
}

// Clones the template into the first free slot, or starts the piece effect for a cat piece. With
// isDirect the pick-up display is skipped. The template itself is not changed.
void ItemManager::AddItem(const Ref<ItemData>& data, bool isDirect) {
  if (!data) {
    Log::Warning(ItemManagerLabel(*this) + ": AddItem without an item template");
    return;
  }
  if (ItemData::IsCatPiece(data->m_Type)) {
    if (!m_PieceGetEffect) {
      Log::Warning(ItemManagerLabel(*this) + ": no piece effect template; the cat piece is not counted");
      return;
    }
    Ref<GameObject> effect = Instantiate(m_PieceGetEffect);
    if (auto event = effect->GetComponent<PieceGetEvent>()) {
      event->m_CatPieceManager = m_CatPieceManager;
      // Turns the item type into a piece number from 0, so CAT_PIECE3 (52) gives 2. The effect
      // also gets the display, because the piece is not placed or counted here.
      event->m_No = data->m_Type - ItemData::CAT_PIECE1;
    }
    return;
  }

  int index = GetBlankItemDataIndex();
  if (index >= 0) {
    if (index >= static_cast<int>(m_PosList.size()) || !m_PosList.at(index)) {
      Log::Warning(ItemManagerLabel(*this) + ": no slot anchor " + std::to_string(index) + "; item not adopted");
    } else {
      Ref<GameObject> clone = Instantiate(data->gameObject());
      Ref<ItemData> icon = clone->GetComponent<ItemData>();
      // The parent comes first and the drop second, so the small offset is measured from the slot
      // anchor.
      clone->transform()->SetParent(m_PosList.at(index), false);
      TransformExtension::AddLocalPositionY(*clone->transform(), -kAdoptDrop);
      m_ItemArray.at(index) = icon;
      Ref<ItemManager> self = RefTo(this);
      // Set at once so that the icon can answer pointer events without waiting for its own Start.
      icon->m_ItemManager = self;
      icon->m_PressEvent.AddListener([self](bool isPress) {
        if (self) self->PressItemEvent(isPress);
      });
      if (auto renderer = clone->GetComponent<SpriteRenderer>()) {
        // Icons scrolled past the edge of the bar's mask are hidden by this.
        renderer->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
      }
      if (!isDirect && m_ItemWindow) m_ItemWindow->ShowDetailData(icon, true);
    }
  }
  SortPos();
  // One item more than fits on a page brings the bar to its right end, where the newest icon is.
  if (GetItemDataNum() >= PAGE_ITEM_MAX + 1) ChangePage(1);
}

// Lists the templates that AddItem would put on screen for this item, each with its parent,
// without adding anything. The branches follow AddItem, so a change to what a pick-up shows has to
// be made in both.
void ItemManager::AddPicturesOf(const Ref<ItemData>& data, LaterPictures& pictures) const {
  if (!data) return;
  if (ItemData::IsCatPiece(data->m_Type)) {
    pictures.Add(m_PieceGetEffect, {});
    return;
  }
  // Every slot is the same size: the first stands for the one the icon will take.
  if (!m_PosList.empty()) pictures.Add(data->gameObject(), m_PosList.front());
  if (m_ItemWindow) {
    pictures.Add(data->m_GetOnlyObj, m_ItemWindow->transform());
    pictures.Add(data->m_DetailObj, m_ItemWindow->transform());
  }
}

// Spends one use of the selected item and removes it when none is left. A count of 2 drops to 1
// and the icon stays; 1 drops to 0 and it goes. A negative count is never spent. Calls for an item
// that is not selected are ignored.
void ItemManager::UseItem(const Ref<ItemData>& data) {
  if (!data || !(data == m_SelectItem)) return;
  if (data->m_UseCount < 0) return;
  data->m_UseCount -= 1;
  if (data->m_UseCount > 0) return;

  // Only the used icon's slot: another icon of the same type stays held (and tracked).
  for (Ref<ItemData>& slot : m_ItemArray) {
    if (slot == data) slot.Reset();
  }
  // The raised anchor is found through the icon's transform, so it is lowered before the icon is
  // destroyed.
  DelCursol();
  Destroy(data->gameObject());
  SortPos();
  int held = GetItemDataNum();
  // With items still beyond one page, the bar scrolls to its new, shorter right end. When they fit
  // exactly, it returns to the first page and the next arrow goes off. With fewer there was no
  // second page, so nothing moves.
  if (held > PAGE_ITEM_MAX) {
    ChangePage(1);
  } else if (held == PAGE_ITEM_MAX) {
    ChangePage(-1);
  }
}

// Closes gaps without changing the order of the icons: A, empty, C becomes A, C, empty. Each icon
// then moves under the anchor with its new index, so array index and slot number stay the same
// thing. An icon whose anchor is missing stays held under its old parent.
void ItemManager::SortPos() {
  std::vector<Ref<ItemData>> held;
  for (const Ref<ItemData>& item : m_ItemArray) {
    if (item) held.push_back(item);
  }
  for (size_t i = 0; i < m_ItemArray.size(); ++i) m_ItemArray.at(i) = i < held.size() ? held.at(i) : Ref<ItemData>();
  for (size_t i = 0; i < held.size(); ++i) {
    if (i >= m_PosList.size() || !m_PosList.at(i)) {
      Log::Warning(ItemManagerLabel(*this) + ": no slot anchor " + std::to_string(i) + " for a held item");
      continue;
    }
    held.at(i)->transform()->SetParent(m_PosList.at(i), false);
  }
}

// ---------------------------------------------------------------- selection

Ref<Transform> ItemManager::AnchorOf(const Ref<ItemData>& icon) const {
  // Found through the parent chain rather than the array index, so it also works for an icon whose
  // slot has just been emptied, as in UseItem.
  if (!icon) return {};
  Transform& t = *icon->transform();
  for (const Ref<Transform>& anchor : m_PosList) {
    if (anchor && (&t == anchor.Get() || t.IsChildOf(*anchor))) return anchor;
  }
  return {};
}

// Moves the whole slot, so the icon under the anchor goes with it. Raises and drops must come in
// pairs or the slot drifts.
void ItemManager::MoveAnchorY(const Ref<ItemData>& icon, float dy) {
  if (Ref<Transform> anchor = AnchorOf(icon)) TransformExtension::AddPositionY(*anchor, dy);
}

// Moves the selection to this icon, or clears it when the icon is already selected. Without a
// cursor template nothing can be selected. One cursor object is reused while the selection moves
// from icon to icon.
void ItemManager::SelectItem(const Ref<ItemData>& data) {
  if (!m_SelCursolTemplate || !data) return;
  if (data == m_SelectItem) {
    DelCursol();
    return;
  }
  if (!m_SelCursol) m_SelCursol = Instantiate(m_SelCursolTemplate);
  if (Ref<Transform> anchor = AnchorOf(data)) {
    // The slot is raised before the cursor reads the icon's height, so the cursor lands on the
    // raised icon. It hangs beside the anchor, under the same parent, and keeps its own z.
    TransformExtension::AddPositionY(*anchor, kSelectRaise);
    Transform& cursor = *m_SelCursol->transform();
    cursor.SetParent(anchor->parent(), false);
    Vector3 p = cursor.position();
    p.x = anchor->position().x;
    p.y = data->transform()->position().y;
    cursor.SetPosition(p);
  }
  // The old icon is lowered while m_SelectItem still names it; after the next line its slot could
  // no longer be found.
  if (m_SelectItem) MoveAnchorY(m_SelectItem, -kSelectRaise);
  m_SelectItem = data;
}

// Ends the selection: removes the cursor, lowers the slot and forgets the icon. Both handles are
// cleared, so a repeated call changes nothing and the slot is not lowered twice.
void ItemManager::DelCursol() {
  if (m_SelCursol) Destroy(m_SelCursol);
  if (m_SelectItem) MoveAnchorY(m_SelectItem, -kSelectRaise);
  m_SelectItem.Reset();
  m_SelCursol.Reset();
}

bool ItemManager::IsDetailWindow(const Ref<ItemData>& data) const {
  // Without a selection the answer is false even if the window is showing something, such as a
  // fresh pick-up.
  if (!m_SelectItem || !m_ItemWindow) return false;
  return m_ItemWindow->IsSameItem(data);
}

void ItemManager::ShowSelectItemDetail() {
  if (!m_ItemWindow || !m_SelectItem || !m_SelectItem->m_DetailObj) return;
  m_ItemWindow->ShowDetailData(m_SelectItem, false);
  // Opening the close-up ends a drag in progress. Otherwise Update would go on following the
  // finger and undo the snap made by AdjustIconPos.
  m_IsDrag = false;
  AdjustIconPos();
}

void ItemManager::CloseDetailWIndow() {
  if (m_ItemWindow) m_ItemWindow->Close();
}

// Icons report a release even when no press was running, so both branches accept repeats: a second
// press makes no second picture, and a second release finds none to destroy.
void ItemManager::PressItemEvent(bool isPress) {
  if (isPress) {
    if (!m_PressIcon && m_PressTemplate) m_PressIcon = Instantiate(m_PressTemplate);
  } else {
    if (m_PressIcon) Destroy(m_PressIcon);
    m_PressIcon.Reset();
  }
}

// ---------------------------------------------------------------- pages and animated scroll

void ItemManager::SetArrowActive(const Ref<GameObject>& arrow, bool active) {
  if (arrow) arrow->SetActive(active);
}

// The icon strip's x when the last page is fully in view. With start 1.0, step 0.5 and two items
// beyond the page it is 0. With fewer items than a page it lies right of the start, which
// SetIconPos allows for.
float ItemManager::RightEndIconX() const {
  return m_ScrollIconStart - static_cast<float>(GetItemDataNum() - PAGE_ITEM_MAX) * SlotIconStep();
}

// There are two positions, 0 for the left end and 1 for the right, and any sum above 0 becomes 1.
// Calling with 1 on page 1 therefore scrolls again, which AddItem uses to follow a growing row.
// The movement itself happens in UpdateScroll.
void ItemManager::ChangePage(int moveNum) {
  eSCROLL_LIST step;
  if (m_PageNo + moveNum <= 0) {
    m_PageNo = 0;
    step = eSCROLL_LIST::START_L;
  } else {
    m_PageNo = 1;
    step = eSCROLL_LIST::START_R;
  }
  DelCursol();
  m_eScrollStep = step;
  SetPage();
  CloseDetailWIndow();
}

// Sets the arrows and nothing else. The right end offers only the way back; the left end offers
// the way on if some items don't fit.
void ItemManager::SetPage() {
  if (m_PageNo == 1) {
    SetArrowActive(m_ArrowBack, true);
    SetArrowActive(m_ArrowNext, false);
  } else {
    SetArrowActive(m_ArrowBack, false);
    SetArrowActive(m_ArrowNext, GetItemDataNum() > PAGE_ITEM_MAX);
  }
}

void ItemManager::SetScroll(eSCROLL_TYPE_LIST type) {
  DelCursol();
  int beyond = std::max(GetItemDataNum() - PAGE_ITEM_MAX, 0);
  switch (type) {
    case eSCROLL_TYPE_LIST::DIRECT_L:
    case eSCROLL_TYPE_LIST::DIRECT_R: {
      // Whole slots to shift: none for the left end, one for each item beyond the page for the
      // right. Three extra items move the background by three of its steps and the icons by three
      // of theirs.
      float s = type == eSCROLL_TYPE_LIST::DIRECT_L ? 0.0f : static_cast<float>(beyond);
      if (m_ScrollObject) TransformExtension::SetLocalPositionX(*m_ScrollObject->transform(), m_ScrollStart - s * SlotBGStep());
      if (m_ScrollIconObject) {
        TransformExtension::SetLocalPositionX(*m_ScrollIconObject->transform(), m_ScrollIconStart - s * SlotIconStep());
      }
      break;
    }
    case eSCROLL_TYPE_LIST::LEFT:
      // The animated kinds only queue the step. Neither kind touches m_PageNo or the arrows.
      m_eScrollStep = eSCROLL_LIST::START_L;
      break;
    case eSCROLL_TYPE_LIST::RIGHT:
      m_eScrollStep = eSCROLL_LIST::START_R;
      break;
    case eSCROLL_TYPE_LIST::MAX:
      break;
  }
}

// Advances the scroll by one step per frame: a start step records both ends, WAIT moves the
// strips, END passes one frame, and NONE is idle. OnInputDown refuses a drag until NONE is
// reached.
void ItemManager::UpdateScroll() {
  switch (m_eScrollStep) {
    case eSCROLL_LIST::START_L:
    case eSCROLL_LIST::START_R: {
      float s = static_cast<float>(std::max(GetItemDataNum() - PAGE_ITEM_MAX, 0));
      m_ScrollTime = 0;
      // The time grows with the number of items beyond the page: at 0.2 seconds a slot, three
      // extra items take 0.6.
      m_ScrollEndTime = m_MoveTime * s;
      // Both ends begin as the current position and only x is replaced, so y and z hold still. A
      // scroll started during another one goes on from where the strip is.
      m_StartPos = m_EndPos = m_ScrollObject ? m_ScrollObject->transform()->localPosition() : Vector3();
      m_IconStartPos = m_IconEndPos = m_ScrollIconObject ? m_ScrollIconObject->transform()->localPosition() : Vector3();
      if (m_eScrollStep == eSCROLL_LIST::START_L) {
        m_EndPos.x = m_ScrollStart;
        m_IconEndPos.x = m_ScrollIconStart;
      } else {
        m_EndPos.x = m_ScrollStart - s * SlotBGStep();
        m_IconEndPos.x = m_ScrollIconStart - s * SlotIconStep();
      }
      m_eScrollStep = eSCROLL_LIST::WAIT;
      break;
    }
    case eSCROLL_LIST::WAIT: {
      m_ScrollTime += Time::deltaTime();
      float t;
      // A zero-length scroll ends at once, also while the game is paused (no 0/0).
      if (m_ScrollTime > m_ScrollEndTime || m_ScrollEndTime <= 0) {
        t = 1;
        m_eScrollStep = eSCROLL_LIST::END;
      } else {
        t = m_ScrollTime / m_ScrollEndTime;
      }
      // The curve bends time, not distance, so its value at 1 decides where the strips come to
      // rest.
      float eased = m_ScrollCurve.Evaluate(t);
      if (m_ScrollObject) m_ScrollObject->transform()->SetLocalPosition(Vector3::Lerp(m_StartPos, m_EndPos, eased));
      if (m_ScrollIconObject) {
        m_ScrollIconObject->transform()->SetLocalPosition(Vector3::Lerp(m_IconStartPos, m_IconEndPos, eased));
      }
      break;
    }
    case eSCROLL_LIST::END:
      m_eScrollStep = eSCROLL_LIST::NONE;
      break;
    case eSCROLL_LIST::NONE:
    case eSCROLL_LIST::MAX:
      break;
  }
}

// Scrolls to the right end without changing m_PageNo or the arrows.
void ItemManager::Test() {
  DelCursol();
  m_eScrollStep = eSCROLL_LIST::START_R;
}

// The same towards the left end.
void ItemManager::Test2() {
  DelCursol();
  m_eScrollStep = eSCROLL_LIST::START_L;
}

// ---------------------------------------------------------------- finger drag

void ItemManager::OnInputDown() {
  // No drag while a scroll is running, since both would move the strip, nor when all items fit on
  // one page.
  if (m_eScrollStep != eSCROLL_LIST::NONE || GetItemDataNum() < PAGE_ITEM_MAX + 1) return;
  if (!m_InputGame || !m_ScrollIconObject) return;
  Ref<Camera> camera = Camera::main();
  if (!camera) return;
  Vector3 start = camera->ScreenToWorldPoint(m_InputGame->m_InputInfo.m_StartPos);
  // The area is in world units and its edges don't count as inside.
  bool inside = start.x > m_DragAreaLeft && start.x < m_DragAreaRight && start.y > m_DragAreaBottom &&
                start.y < m_DragAreaTop;
  if (!inside) return;
  m_IsDrag = true;
  // From here on Update moves the strip with the finger; m_DragThreshold decides only when the
  // touch stops counting as a tap.
  m_StartPosX = m_ScrollIconObject->transform()->position().x;
}

void ItemManager::OnInputDrag() {
  if (!m_IsDrag || !m_InputGame) return;
  // The distance is signed, so its size is compared. Until it passes the threshold the selection
  // stays and a tap still works.
  if (!(std::fabs(m_InputGame->GetDragDistanceX()) > m_DragThreshold)) return;
  // Dropping the selection also disarms a hold still counting down on the icon: when it expires,
  // ShowSelectItemDetail finds nothing selected and returns.
  if (m_SelCursol) {
    CloseDetailWIndow();
    PressItemEvent(false);
    DelCursol();
  }
  // The finger may be released over any icon, so all held ones ignore the coming click. Each
  // clears the flag on its own next pointer down.
  for (const Ref<ItemData>& item : m_ItemArray) {
    if (item) item->m_IsSelCancel = true;
  }
  if (!m_ScrollIconObject) return;
  float x = m_ScrollIconObject->transform()->position().x;
  // Left of the start, icons are hidden on the left; right of the right end, some are hidden on
  // the right. In between both arrows show.
  SetArrowActive(m_ArrowBack, x < m_ScrollIconStart);
  SetArrowActive(m_ArrowNext, x > RightEndIconX());
}

void ItemManager::OnInputUp() {
  m_IsDrag = false;
  AdjustIconPos();
}

void ItemManager::SetIconPos(float posX) {
  if (!m_ScrollIconObject) return;
  // The held count can drop below six during a drag; keep the range ordered.
  float lo = std::min(RightEndIconX(), m_ScrollIconStart);
  // Keeps the strip between its two ends. With ends at 0 and 1.0, a request for 1.3 gives 1.0 and
  // one for -0.2 gives 0.
  posX = std::max(lo, std::min(posX, m_ScrollIconStart));
  TransformExtension::SetPositionX(*m_ScrollIconObject->transform(), posX);
  if (m_ScrollObject) TransformExtension::SetPositionX(*m_ScrollObject->transform(), posX + m_DisXScrollBG);
}

// Snaps the icon strip to the nearest whole slot and brings the background and arrows into line.
// With fewer than two items there is nothing to snap.
void ItemManager::AdjustIconPos() {
  int n = GetItemDataNum();
  if (n < 2 || !m_ScrollIconObject) return;
  float b = SlotIconStep();
  float x = m_ScrollIconObject->transform()->position().x;
  int c = 1;
  while (c <= n - 1 && !(x > m_ScrollIconStart - b * static_cast<float>(c))) ++c;
  if (c > n - 1) return;
  // The loop stops at the first slot line left of the strip, so i is the slot line at or just
  // right of it. With start 0 and step 1, x -1.7 gives c 2 and i 1.
  int i = c - 1;
  // Past the middle between two slots the strip goes on to the next: -1.7 snaps to -2 and -1.4 to
  // -1. Exactly halfway, at -1.5, it stays with -1.
  if (x + b / 2 < m_ScrollIconStart - b * static_cast<float>(i)) i += 1;
  float snapped = m_ScrollIconStart - b * static_cast<float>(i);
  TransformExtension::SetPositionX(*m_ScrollIconObject->transform(), snapped);
  if (m_ScrollObject) TransformExtension::SetPositionX(*m_ScrollObject->transform(), snapped + m_DisXScrollBG);
  // At slot 0 nothing is hidden on the left, and at slot n - PAGE_ITEM_MAX nothing is hidden on
  // the right. Anywhere between, both arrows stay on.
  if (n > PAGE_ITEM_MAX) {
    SetArrowActive(m_ArrowBack, true);
    SetArrowActive(m_ArrowNext, true);
    if (i == 0) SetArrowActive(m_ArrowBack, false);
    if (i == n - PAGE_ITEM_MAX) SetArrowActive(m_ArrowNext, false);
  }
}

// ---------------------------------------------------------------- cat pieces

void ItemManager::SetPieceMax(int num) {
  // The stage host may hand over the piece count before the bar's own start-up has run.
  if (!m_CatPieceManager) m_CatPieceManager = FindCatPieceDisplay(*transform());
  if (!m_CatPieceManager) {
    Log::Warning(ItemManagerLabel(*this) + ": no cat-piece display for SetPieceMax");
    return;
  }
  m_CatPieceManager->SetMax(num);
}

void ItemManager::SetPieceNumMax() {
  if (!m_CatPieceManager) m_CatPieceManager = FindCatPieceDisplay(*transform());
  if (!m_CatPieceManager) {
    Log::Warning(ItemManagerLabel(*this) + ": no cat-piece display for SetPieceNumMax");
    return;
  }
  // Needs SetPieceMax first, because a total of 0 adds nothing. A total of 5 adds pieces 0 to 4
  // and raises the count by 5.
  for (int no = 0; no < m_CatPieceManager->m_Max; ++no) m_CatPieceManager->Add(no);
}

int ItemManager::GetCatNum() const { return m_CatPieceManager ? m_CatPieceManager->m_NowNum : 0; }

bool ItemManager::IsGetAllCatPiece() const { return m_CatPieceManager && m_CatPieceManager->IsGetAllPiece(); }

// True when exactly one piece is missing, such as 4 of 5, and false without a display.
bool ItemManager::IsGetLast1CatPiece() const { return m_CatPieceManager && m_CatPieceManager->IsGetLast1Piece(); }

WR_REGISTER_ENUM(ItemManager::eSCROLL_LIST,
                 {{"NONE", 0}, {"START_L", 1}, {"START_R", 2}, {"WAIT", 3}, {"END", 4}, {"MAX", 5}});
WR_REGISTER_ENUM(ItemManager::eSCROLL_TYPE_LIST, {{"DIRECT_L", 0}, {"DIRECT_R", 1}, {"LEFT", 2}, {"RIGHT", 3}, {"MAX", 4}});

// Stage solver: The solver keeps the held items and pieces itself (the model's item list).
WR_SOLVE_INERT(ItemManager);

// The fields are the authored settings; held items, selection and scroll progress are left out as
// run-time state.
WR_REGISTER_COMPONENT(ItemManager) {
  t.Field("m_SelCursolTemplate", &ItemManager::m_SelCursolTemplate);
  t.Field("m_PieceGetEffect", &ItemManager::m_PieceGetEffect);
  t.Field("m_ItemWindow", &ItemManager::m_ItemWindow);
  t.Field("m_ArrowNext", &ItemManager::m_ArrowNext);
  t.Field("m_ArrowBack", &ItemManager::m_ArrowBack);
  t.Field("m_ScrollObject", &ItemManager::m_ScrollObject);
  t.Field("m_ScrollIconObject", &ItemManager::m_ScrollIconObject);
  t.Field("m_ScrollCurve", &ItemManager::m_ScrollCurve);
  t.Field("m_PressTemplate", &ItemManager::m_PressTemplate);
  t.Field("m_ScrollWidth", &ItemManager::m_ScrollWidth);
  t.Field("m_ScrollIconWidth", &ItemManager::m_ScrollIconWidth);
  t.Field("m_MoveTime", &ItemManager::m_MoveTime);
  t.Field("m_ScrollStart", &ItemManager::m_ScrollStart);
  t.Field("m_ScrollIconStart", &ItemManager::m_ScrollIconStart);
  t.Field("m_DragAreaLeft", &ItemManager::m_DragAreaLeft);
  t.Field("m_DragAreaRight", &ItemManager::m_DragAreaRight);
  t.Field("m_DragAreaBottom", &ItemManager::m_DragAreaBottom);
  t.Field("m_DragAreaTop", &ItemManager::m_DragAreaTop);
  t.Field("m_DragThreshold", &ItemManager::m_DragThreshold);
  t.Op("ChangePage", &ItemManager::ChangePage);
  t.Op("SetPieceMax", &ItemManager::SetPieceMax);
  t.Op("SetPieceNumMax", &ItemManager::SetPieceNumMax);
  t.Op("ShowSelectItemDetail", &ItemManager::ShowSelectItemDetail);
  t.Op("CloseDetailWIndow", &ItemManager::CloseDetailWIndow);
  t.Op("PressItemEvent", &ItemManager::PressItemEvent);
  t.Op("Test", &ItemManager::Test);
  t.Op("Test2", &ItemManager::Test2);
}

}  // namespace wr
