#pragma once
// The mouse family: the player serves a dish from the item bar to a mouse; the favourite dish
// turns it into a contented mouse. When all are contented, the base's success runs and then a
// black fade takes the mice away and opens new tap areas.
//
// GimmickMouseManager takes the taps, consumes the dish and holds the answer; GimmickMouse is one
// mouse's meal, driven by its eating animation (events EventChangeObj, then EventDelete).

#include <vector>

#include "inventory/item_data.h"
#include "platform/assets.h"
#include "platform/pointer.h"
#include "puzzles/gimmick_base.h"

namespace wr {

class Animator;
class BoxCollider2D;
class FadeBoard;
class ItemManager;

class GimmickMouse : public Component {
 public:
  enum class eSTEP_LIST { NONE = 0, START = 1, WAIT = 2, EAT = 3, END = 4 };

  // Authored.
  Ref<GameObject> m_FoodPos;                        // the served dish is placed here
  ItemData::eTYPE_LIST m_AnsType = ItemData::NONE;  // the favourite dish
  Ref<GameObject> m_FullObj;                        // the contented mouse; outside the mouse's own object
  Ref<GameObject> m_ShadowObj;                      // hidden when the mice leave; outside the mouse's own object
  float m_WaitTime = 0;                             // from serving to the eating animation
  AudioClipRef m_EatSe;
  AudioClipRef m_SucSe;

  // Run time.
  eSTEP_LIST m_eStep = eSTEP_LIST::NONE;
  Ref<Animator> m_Animator;
  bool m_IsSuc = false;
  bool m_IsEatEnd = false;
  float m_Time = 0;

  void StartEat(bool isSuc);
  // Animation events of the eating animation.
  void EventChangeObj();
  void EventDelete();

 protected:
  void Start() override;
  void Update() override;
};

class GimmickMouseManager : public GimmickBase, public IPointerClick {
 public:
  enum class eMOUSE_LIST { CHILD = 0, MOTHER = 1, FATHER = 2 };
  enum class eSUBSTEP_LIST { NONE = 0, START = 1, FADEWAIT1 = 2, CHANGE = 3, FADEWAIT2 = 4, END = 5, MAX = 6 };

  // The dishes are item types COOK1 (18) to COOK6 (23).
  static constexpr int COOK_FIRST = 18;
  static constexpr int COOK_LAST = 23;

  // Authored.
  std::vector<Ref<GameObject>> m_FoodTemplateList;  // entry j: the dish for COOK1 + j
  std::vector<Ref<GimmickMouse>> m_MouseList;
  std::vector<Ref<BoxCollider2D>> m_ColiderList;  // enabled when the mice leave
  float m_SubFadeTime = 0;

  // Run time.
  Ref<ItemManager> m_ItemManager;
  eSUBSTEP_LIST m_eSubStep = eSUBSTEP_LIST::NONE;
  Ref<FadeBoard> m_FadeBoard;

  void OnPointerClick(const PointerEventData& data) override;

  // Some mouse is in the middle of a meal (removed mice are passed over).
  bool IsEating() const;

 protected:
  void Start() override;
  void Update() override;
  bool IsSuc() override;
  void ExecSuc() override;

 private:
  // The contented and further object of each mouse, kept here because a contented mouse's own
  // object (and with it its component) is removed from the scene before the mice leave.
  struct MouseParts {
    Ref<GameObject> full;
    Ref<GameObject> shadow;
  };
  std::vector<MouseParts> m_Parts;
};

}  // namespace wr
