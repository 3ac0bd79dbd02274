#pragma once
// ItemUIArrow: one of the two page arrows beside the item bar; a tap scrolls the bar to its left
// or right end.

#include "platform/component.h"
#include "platform/pointer.h"

namespace wr {

class ItemManager;

class ItemUIArrow : public Component, public IPointerClick {
 public:
  enum class eTYPE_LIST { BACK = 0, NEXT, MAX };

  eTYPE_LIST m_eType = eTYPE_LIST::BACK;  // authored
  Ref<ItemManager> m_ItemManager;         // the scene's item bar, looked up before the first frame

  void OnPointerClick(const PointerEventData& eventData) override;

 protected:
  void Start() override;
};

}  // namespace wr
