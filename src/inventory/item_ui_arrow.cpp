/*
 * Turns a tap on a page arrow into a ChangePage call on the item bar found in Start, the sign of
 * the argument giving the direction.
 */
#include "inventory/item_ui_arrow.h"
#include "solver/solve_rule.h"

#include "inventory/item_manager.h"
#include "platform/reflection.h"
#include "platform/world.h"

namespace wr {

void ItemUIArrow::Start() { m_ItemManager = FindObjectOfType<ItemManager>(); }

void ItemUIArrow::OnPointerClick(const PointerEventData&) {
  // A tap does nothing when the scene has no item bar or Start has not run yet.
  if (!m_ItemManager) return;
  switch (m_eType) {
    case eTYPE_LIST::NEXT:
      m_ItemManager->ChangePage(1);
      break;
    case eTYPE_LIST::BACK:
      m_ItemManager->ChangePage(-1);
      break;
    case eTYPE_LIST::MAX:
      break;
  }
}

WR_REGISTER_ENUM(ItemUIArrow::eTYPE_LIST, {{"BACK", 0}, {"NEXT", 1}, {"MAX", 2}});

// Stage solver: Paging the item bar changes nothing a player can reach.
WR_SOLVE_INERT(ItemUIArrow);

WR_REGISTER_COMPONENT(ItemUIArrow) { t.Field("m_eType", &ItemUIArrow::m_eType); }

}  // namespace wr
