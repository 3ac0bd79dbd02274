#pragma once
// CheckIvy: the player cuts ivy pieces one at a time with a required item; each cut animates, and
// the piece goes when its animation reports the end (AnimEndIvy).

#include <cstdint>
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/pointer.h"

namespace wr {

class BgChanger;
class ItemData;
class ItemManager;

class CheckIvy : public Component, public IPointerClick {
 public:
  enum class eSTEP_LIST : int32_t { NONE = 0, WAIT = 1, END = 2 };

  // Authored.
  Ref<ItemData> m_UseItem;                 // must be selected to cut
  std::vector<Ref<GameObject>> m_IvyList;  // uncut pieces, children with colliders and animators
  Ref<GameObject> m_BackButton;            // hidden while a cut animates
  AudioClipRef m_CutSe;
  Ref<BgChanger> m_BgChanger;  // looked up at start when not set

  // Run time.
  Ref<ItemManager> m_ItemManager;
  eSTEP_LIST m_eStep = eSTEP_LIST::NONE;
  Ref<GameObject> m_NowAnimObj;

  // A tap on the ivy group; hitObject is the piece under the pointer (or any other object).
  void OnTap(const Ref<GameObject>& hitObject);
  void OnPointerClick(const PointerEventData& data) override { OnTap(data.hitObject); }
  // Called by the end of the cut animation.
  void AnimEndIvy();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace wr
