/*
 * Compares the cooked dishes in the item bar with the active mice on every frame and derives two
 * things from the counts: which food can be picked up and which empty dishes are shown. Nothing is
 * remembered between frames except the warning flag, so a change in the bar or among the mice
 * takes effect at the next Update. The solve rule repeats the same comparison on the solver's
 * state and has to change together with Update.
 */
#include "stage/food_manager.h"
#include "solver/solve_rule.h"

#include <algorithm>

#include "inventory/item_data.h"
#include "inventory/item_manager.h"
#include "platform/reflection.h"
#include "platform/world.h"
#include "stage/stage_helpers.h"

namespace wr {

void FoodManager::Start() {
  m_ItemManager = FindObjectOfType<ItemManager>();
}

void FoodManager::Update() {
  if (!m_ItemManager) {
    if (!m_WarnedNoBar) stage::Warn(*this, "no item bar in the scene; feeding does nothing");
    // Update comes back here each frame while there is no bar; the flag keeps it to one warning.
    m_WarnedNoBar = true;
    return;
  }

  std::vector<ItemData::eTYPE_LIST> held;
  for (const Ref<ItemData>& icon : m_ItemManager->m_ItemArray) {
    if (icon && ItemData::IsCook(icon->m_Type)) held.push_back(icon->m_Type);
  }
  const size_t heldNum = held.size();
  const size_t hungry = static_cast<size_t>(std::count_if(
      m_MouseList.begin(), m_MouseList.end(), [](const Ref<GameObject>& m) { return m && m->activeSelf(); }));

  // Enough food for all hungry mice, which includes the case of no hungry mouse: nothing more can
  // be picked up.
  if (heldNum >= hungry) {
    for (const Ref<Collider2D>& collider : m_ColiderList) {
      if (collider) collider->SetEnabled(false);
    }
  } else {
    for (size_t k = 0; k < m_ColiderList.size(); ++k) {
      const Ref<Collider2D>& collider = m_ColiderList.at(k);
      const auto type = static_cast<ItemData::eTYPE_LIST>(ItemData::COOK1 + static_cast<int>(k));
      // Food already carried keeps its hit area as it is.
      if (collider && std::find(held.begin(), held.end(), type) == held.end()) collider->SetEnabled(true);
    }
  }

  for (size_t i = 0; i < m_DishList.size(); ++i) {
    // With 1 dish held and 3 hungry mice, indices 1 and 2 are shown and index 0 is hidden; once
    // held reaches hungry, no index fits.
    if (const Ref<GameObject>& dish = m_DishList.at(i)) dish->SetActive(heldNum <= i && i < hungry);
  }
}

// Every frame: the dishes of food that can still be picked up and the empty dishes shown follow
// the dishes carried and the hungry mice.
WR_SOLVE_RULE(FoodManager, c, b) {
  using solve::ObjId;
  if (!c.m_ItemManager && !FindObjectOfType<ItemManager>()) return;
  const ObjId self = b.Self(c);
  std::vector<ObjId> food;
  // An empty entry keeps its place as kNoObj, because the index into this list gives the food
  // type, COOK1 + k.
  for (const Ref<Collider2D>& collider : c.m_ColiderList) food.push_back(collider ? b.Obj(collider->gameObject()) : solve::kNoObj);
  const std::vector<ObjId> dishes = b.Objs(c.m_DishList);
  const std::vector<ObjId> mice = b.Objs(c.m_MouseList);
  b.AddWatcher(
      c, [self](const solve::State& s) { return s.ActiveInHierarchy(self); },
      [food, dishes, mice](solve::State& s) {
        int held = 0;
        for (const solve::ItemSlot& slot : s.Items()) {
          if (ItemData::IsCook(static_cast<ItemData::eTYPE_LIST>(slot.type))) ++held;
        }
        int hungry = 0;
        for (ObjId m : mice) hungry += s.ActiveSelf(m) ? 1 : 0;  // the mice's own flags, wherever the view is
        for (size_t k = 0; k < food.size(); ++k) {
          if (held >= hungry) {
            s.SetHitArea(food[k], false);
          } else if (!s.Holds(ItemData::COOK1 + static_cast<int32_t>(k))) {
            s.SetHitArea(food[k], true);
          }
        }
        for (size_t i = 0; i < dishes.size(); ++i) {
          s.SetActive(dishes[i], held <= static_cast<int>(i) && static_cast<int>(i) < hungry);
        }
      });
}

WR_REGISTER_COMPONENT(FoodManager) {
  t.Base<Component>();
  t.Field("m_ColiderList", &FoodManager::m_ColiderList);
  t.Field("m_DishList", &FoodManager::m_DishList);
  t.Field("m_MouseList", &FoodManager::m_MouseList);
}

}  // namespace wr
