#pragma once
// TouchEvent: a tappable stage object. A tap is checked against the selected item and the collected
// cat pieces; a passing tap runs a fixed recipe (part changes, item pick-up, background change,
// own fate, sound, event), a failing one plays a sound and raises the fail event.

#include <cstdint>
#include <vector>

#include "platform/assets.h"
#include "platform/authored_event.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/pointer.h"
#include "platform/render_model.h"
#include "solver/model.h"

namespace wr {

namespace solve {
class Builder;
}

class BgChanger;
class CommonData;
class ItemData;
class ItemManager;
class SpriteRenderer;

class TouchEvent : public Component, public IPointerClick, public IShowsLater {
 public:
  enum class eTHIS_STATE_LIST : int32_t { NONE = 0, HIDDEN = 1, DELETE = 2, FADE_DELETE = 3, MAX = 4 };
  enum class ePART_STATE_LIST : int32_t { NONE = 0, VISIBLE = 1, HIDDEN = 2, DELETE = 3, MAX = 4 };
  enum class eBGCHANGE_TYPE_LIST : int32_t { FADE = 0, INSTANT = 1 };
  enum class eSTEP_LIST : int32_t { NONE = 0, FADE_START = 1, FADE_WAIT = 2, FADE_END = 3 };

  // Frames of the own fade-out (alpha m_FadeTime / FADE_FRAMES).
  static constexpr int32_t FADE_FRAMES = 5;

  // Authored.
  eTHIS_STATE_LIST m_ThisState = eTHIS_STATE_LIST::NONE;
  Ref<ItemData> m_GetItem;  // item icon template given by a passing tap
  Ref<GameObject> m_GetPart;
  Ref<ItemData> m_UseItem;  // template whose type must be selected; compared by type
  Ref<GameObject> m_UsePart;
  ePART_STATE_LIST m_UseState = ePART_STATE_LIST::NONE;
  std::vector<Ref<GameObject>> m_UseErasePartObj;
  std::vector<Ref<GameObject>> m_UseVisiblePartObj;
  Ref<GameObject> m_ChangeBg;
  eBGCHANGE_TYPE_LIST m_eBGChangeType = eBGCHANGE_TYPE_LIST::FADE;
  int32_t m_CatNum = 0;
  AudioClipRef m_NormalSe;
  AudioClipRef m_UseSe;
  AuthoredEvent m_Events;
  AuthoredEvent m_FailEvents;
  Ref<BgChanger> m_BgChanger;  // looked up at start when not authored

  // Run time.
  Ref<ItemManager> m_ItemManager;
  eSTEP_LIST m_eStep = eSTEP_LIST::NONE;
  int32_t m_FadeTime = 0;
  Ref<SpriteRenderer> m_Sprite;
  Ref<CommonData> m_CommonData;

  void OnPointerClick(const PointerEventData& /*data*/) override { OnTap(); }
  // What a passing tap opens and shows, and the item it gives as the item bar will show it.
  void AddLaterPictures(LaterPictures& pictures) const override;
  // The tap handler; the variants replace it.
  virtual void OnTap();

  // For the stage solver: the item the check asks for (0: none), whether the check passes in a
  // state once that item is selected, and the success recipe as an effect on the model. The
  // variants describe themselves with these.
  int32_t SolveNeededItem(solve::Builder& b) const;
  solve::Guard SolvePasses() const;
  solve::Effect SolveRecipe(solve::Builder& b);
  Ref<ItemManager> SolveItemManager() const;
  Ref<BgChanger> SolveBgChanger() const;

 protected:
  void Start() override;
  void Update() override;

  // The tap condition. Uses up the required item only when the whole condition holds, so that a
  // tap refused for too few cat pieces leaves the player the item.
  bool IsCheck();
  // The success recipe.
  void ExecEvent();
  // The own fade-out, one frame.
  void UpdateFade();
  // Cat pieces collected, 0 without an item bar.
  int32_t CollectedCatNum() const;
};

}  // namespace wr
