#include "stage/food_manager.h"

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
    if (const Ref<GameObject>& dish = m_DishList.at(i)) dish->SetActive(heldNum <= i && i < hungry);
  }
}

WR_REGISTER_COMPONENT(FoodManager) {
  t.Base<Component>();
  t.Field("m_ColiderList", &FoodManager::m_ColiderList);
  t.Field("m_DishList", &FoodManager::m_DishList);
  t.Field("m_MouseList", &FoodManager::m_MouseList);
}

}  // namespace wr
