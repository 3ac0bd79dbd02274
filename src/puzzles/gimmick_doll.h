#pragma once
// GimmickDoll: a doll that bites whatever is in its mouth when tapped. A walnut in the mouth is
// cracked and raises m_Events; an ornament just rattles. Not a puzzle with an answer.

#include "platform/assets.h"
#include "platform/authored_event.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/pointer.h"

namespace wr {

class Animator;
class BgChanger;

class GimmickDoll : public Component, public IPointerClick {
 public:
  // Authored.
  Ref<Animator> m_DollAnimator;    // optional
  Ref<Animator> m_OrbAnimator;     // optional; the ornament
  Ref<Animator> m_KurumiAnimator;  // optional; the walnut, its object inactive until placed
  AudioClipRef m_KurumiSE;
  AudioClipRef m_OrbSE;
  AudioClipRef m_EatSE;
  Ref<GameObject> m_InvisibleObj;  // hidden when the doll bites
  AuthoredEvent m_Events;          // the walnut is cracked
  Ref<BgChanger> m_BgChanger;      // looked up at start-up when unset

  // Run by scene wiring: the doll bites with its sound.
  void PlayEatAnim();

  void OnPointerClick(const PointerEventData& data) override;

 protected:
  void Start() override;
};

}  // namespace wr
