#pragma once
// CharaManager: the stage cat. It idles, falls asleep after m_SleepTime without attention, needs
// 2, 4 or 6 taps to wake, and turns happy once every cat piece is collected.

#include <cstdint>
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/game_object.h"

namespace wr {

class Animator;
class ItemManager;

class CharaManager : public Component {
 public:
  // Authored.
  Ref<GameObject> m_Default;  // normal look; carries the animator
  Ref<GameObject> m_Happy;
  float m_SleepTime = 0;  // seconds
  AudioClipRef m_HappySE;
  Ref<GameObject> m_DefaultSt4;
  Ref<GameObject> m_ClearSt4;
  std::vector<Ref<GameObject>> m_ClearVisibleObj;
  Ref<CharaManager> m_CharaManager;  // partner cat; the happy sound plays once per pair

  // Run time.
  float m_Time = 0;
  bool m_IsSleep = false;
  int32_t m_SleepNum = 0;
  Ref<Animator> m_CharaAnimator;
  Ref<ItemManager> m_ItemManager;
  bool m_IsPlayHappySE = false;
  bool m_IsNotSleep = false;  // set by the stage title card in the first stage

  bool IsNotSleep() const { return m_IsNotSleep; }
  void SetIsNotSleep(bool isNotSleep) { m_IsNotSleep = isNotSleep; }

  // A tap on the cat.
  void EventTouch();
  void SetStatus();
  // Starts the idle animation.
  void StartCharaIdle();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool IsAllPiece() const;

  // The cat's look went inactive with this object, so its animator starts afresh (default state
  // and parameters) when it comes back; the next frame puts a sleeping cat back to sleep in it.
  bool m_IsAnimRestart = false;
};

}  // namespace wr
