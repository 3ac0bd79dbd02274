#pragma once
// FoodManager: the feeding view shows as many empty dishes, and allows picking up as many dishes of
// food, as there are hungry mice, counted against the food already carried.

#include <vector>

#include "platform/collider2d.h"
#include "platform/component.h"
#include "platform/game_object.h"

namespace wr {

class ItemManager;

class FoodManager : public Component {
 public:
  // Authored.
  std::vector<Ref<Collider2D>> m_ColiderList;  // index k: the dish of type COOK1 + k
  std::vector<Ref<GameObject>> m_DishList;     // empty dishes, display order
  std::vector<Ref<GameObject>> m_MouseList;    // an active mouse is hungry

  Ref<ItemManager> m_ItemManager;

 protected:
  void Start() override;
  void Update() override;

 private:
  bool m_WarnedNoBar = false;
};

}  // namespace wr
