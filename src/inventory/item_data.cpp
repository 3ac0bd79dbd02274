/*
 * Pointer events on an icon become a press state, a hold countdown and calls to the item bar. A
 * down on the selected icon starts the countdown, Update runs it and asks the bar for the close-up
 * when it expires, and an up or exit stops it early. A click selects or deselects, or closes a
 * close-up that was already open when the pointer went down. Listeners hear about the press state
 * through SetPress, so changes to it have to go through there.
 */
#include "inventory/item_data.h"
#include "solver/solve_rule.h"

#include "inventory/item_manager.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "platform/world.h"

namespace wr {

void ItemData::PressEvent::Invoke(bool isPress) const {
  // A copy: a listener may subscribe others while it runs.
  std::vector<std::function<void(bool)>> listeners = m_Listeners;
  for (const auto& listener : listeners) listener(isPress);
}

// The bar is replaced only when one is found, so a bar already assigned by ItemManager::AddItem is
// not lost.
void ItemData::Start() {
  if (Ref<ItemManager> bar = FindObjectOfType<ItemManager>()) m_ItemManager = bar;
}

void ItemData::SetPress(bool isPress) {
  m_IsPress = isPress;
  m_PressEvent.Invoke(isPress);
}

void ItemData::Update() {
  if (!m_IsPress) return;
  m_Time -= Time::deltaTime();
  // Runs once per hold, because SetPress(false) stops the countdown.
  if (m_Time < 0) {
    if (m_ItemManager) m_ItemManager->ShowSelectItemDetail();
    SetPress(false);
  }
}

void ItemData::OnPointerDown(const PointerEventData&) {
  // A drag of the bar sets this flag to swallow the click that ends it; a new down makes the icon
  // respond again.
  m_IsSelCancel = false;
  Ref<ItemData> self = RefTo(this);
  if (m_ItemManager && m_ItemManager->IsDetailWindow(self)) {
    // Remembers that the close-up was open before this press. The click after a hold that has just
    // opened it finds this unset and leaves it open.
    m_IsCloseing = true;
    return;
  }
  // A further down while a press is running cancels the hold instead of restarting it.
  if (m_IsPress) {
    SetPress(false);
    return;
  }
  // An icon that is not selected starts no hold; its first tap merely selects it through
  // OnPointerClick.
  if (m_ItemManager && m_ItemManager->m_SelectItem == self) {
    SetPress(true);
    m_Time = m_HoldTime;
  }
}

void ItemData::OnPointerUp(const PointerEventData&) { SetPress(false); }

void ItemData::OnPointerExit(const PointerEventData&) { SetPress(false); }

void ItemData::OnPointerClick(const PointerEventData&) {
  if (!m_ItemManager || m_IsSelCancel) return;
  Ref<ItemData> self = RefTo(this);
  if (!m_ItemManager->IsDetailWindow(self)) {
    // SelectItem toggles, so tapping the selected icon deselects it. The close also covers a
    // close-up that belongs to another icon.
    m_ItemManager->SelectItem(self);
    m_ItemManager->CloseDetailWIndow();
  } else if (m_IsCloseing) {
    m_ItemManager->CloseDetailWIndow();
    m_IsCloseing = false;
  }
}

// The numbers repeat the implicit values of the enum in the header, so inserting an entry in the
// middle means renumbering all later rows here.
WR_REGISTER_ENUM(ItemData::eTYPE_LIST,
                 {{"NONE", 0},          {"BACKET", 1},        {"BACKET_WATER", 2}, {"ORIGAMI", 3},
                  {"BELL", 4},          {"SLED", 5},          {"SANTA", 6},        {"CANDLE", 7},
                  {"MATCH", 8},         {"ORB", 9},           {"WATERING_CAN", 10}, {"SHOVEL", 11},
                  {"KEY1", 12},         {"SWEET", 13},        {"SCOOP", 14},       {"NET", 15},
                  {"CORKSCREW", 16},    {"FISH", 17},         {"COOK1", 18},       {"COOK2", 19},
                  {"COOK3", 20},        {"COOK4", 21},        {"COOK5", 22},       {"COOK6", 23},
                  {"PAZZULE", 24},      {"BROOM", 25},        {"LIGHT", 26},       {"SCISSORS", 27},
                  {"PUMPKIN", 28},      {"KEY2", 29},         {"CHESS1", 30},      {"CHESS2", 31},
                  {"CHESS3", 32},       {"KNIGHT_KEY", 33},   {"MILK", 34},        {"REMOCON", 35},
                  {"CLOCK_KEY", 36},    {"LIGHT_BULB_R", 37}, {"LIGHT_BULB_G", 38}, {"FIREWOOD", 39},
                  {"KEY3", 40},         {"MOJI_I", 41},       {"MOJI_V", 42},      {"UMBRELLA", 43},
                  {"TREE", 44},         {"RABBIT", 45},       {"FISH2", 46},       {"PUMPKIN2", 47},
                  {"SNOWMAN", 48},      {"TUTORIAL_KEY", 49}, {"CAT_PIECE1", 50},  {"CAT_PIECE2", 51},
                  {"CAT_PIECE3", 52},   {"CAT_PIECE4", 53},   {"CAT_PIECE5", 54},  {"MAX", 55}});

// Only the authored fields: a clone starts its run-time state fresh.
// Stage solver: An item icon; the model holds items by type.
WR_SOLVE_INERT(ItemData);

WR_REGISTER_COMPONENT(ItemData) {
  t.Field("m_Type", &ItemData::m_Type);
  t.Field("m_UseCount", &ItemData::m_UseCount);
  t.Field("m_DetailObj", &ItemData::m_DetailObj);
  t.Field("m_GetOnlyObj", &ItemData::m_GetOnlyObj);
  t.Field("m_HoldTime", &ItemData::m_HoldTime);
  t.Op("SetPress", &ItemData::SetPress);
}

}  // namespace wr
