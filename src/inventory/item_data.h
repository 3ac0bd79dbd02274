#pragma once
// ItemData: the component on an item icon. Says which item the icon is (items are compared by
// type only, never by object) and turns the pointer events on the icon into the inventory's
// gestures: tap to select or deselect, hold the selected icon to open its close-up, tap again to
// close it.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/pointer.h"

namespace wr {

class ItemManager;

class ItemData : public Component, public IPointerDown, public IPointerUp, public IPointerExit, public IPointerClick {
 public:
  // The item identifier across the system. Unscoped so that ranges can be tested directly
  // (COOK1..COOK6 are the dishes, CAT_PIECE1 and above the cat pieces).
  enum eTYPE_LIST : int32_t {
    NONE = 0,
    BACKET,
    BACKET_WATER,
    ORIGAMI,
    BELL,
    SLED,
    SANTA,
    CANDLE,
    MATCH,
    ORB,
    WATERING_CAN,
    SHOVEL,
    KEY1,
    SWEET,
    SCOOP,
    NET,
    CORKSCREW,
    FISH,
    COOK1,
    COOK2,
    COOK3,
    COOK4,
    COOK5,
    COOK6,
    PAZZULE,
    BROOM,
    LIGHT,
    SCISSORS,
    PUMPKIN,
    KEY2,
    CHESS1,
    CHESS2,
    CHESS3,
    KNIGHT_KEY,
    MILK,
    REMOCON,
    CLOCK_KEY,
    LIGHT_BULB_R,
    LIGHT_BULB_G,
    FIREWOOD,
    KEY3,
    MOJI_I,
    MOJI_V,
    UMBRELLA,
    TREE,
    RABBIT,
    FISH2,
    PUMPKIN2,
    SNOWMAN,
    TUTORIAL_KEY,
    CAT_PIECE1,
    CAT_PIECE2,
    CAT_PIECE3,
    CAT_PIECE4,
    CAT_PIECE5,
    MAX,
  };
  static bool IsCook(eTYPE_LIST type) { return type >= COOK1 && type <= COOK6; }
  static bool IsCatPiece(eTYPE_LIST type) { return type >= CAT_PIECE1; }

  // Raised with the new press state on every SetPress, also when the value did not change.
  class PressEvent {
   public:
    void AddListener(std::function<void(bool)> listener) { m_Listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { m_Listeners.clear(); }
    void Invoke(bool isPress) const;
    size_t ListenerCount() const { return m_Listeners.size(); }

   private:
    std::vector<std::function<void(bool)>> m_Listeners;
  };

  // Authored on the template; a clone takes these four from it.
  eTYPE_LIST m_Type = NONE;
  int32_t m_UseCount = 1;       // uses left; negative = unlimited
  Ref<GameObject> m_DetailObj;  // close-up picture template; without one the icon cannot be opened
  Ref<GameObject> m_GetOnlyObj; // extra picture shown (and faded) only at pick-up
  float m_HoldTime = 1.2f;      // seconds the selected icon must be held to open its close-up

  // Run time; a clone starts with these fresh.
  Ref<ItemManager> m_ItemManager;
  bool m_bStart = false;  // the get-only picture has been shown
  PressEvent m_PressEvent;
  bool m_IsPress = false;
  bool m_IsCloseing = false;
  float m_Time = 0;
  bool m_IsSelCancel = false;  // while set, a tap does nothing (set on every held icon by a drag)

  void SetPress(bool isPress);

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;
  void OnPointerExit(const PointerEventData& eventData) override;
  void OnPointerClick(const PointerEventData& eventData) override;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace wr
