#pragma once
// SimulatedVideoCard: what --ads=simulated shows while its stand-in rewarded video "plays": a dark
// card over everything with a play mark and the seconds left, which also takes the taps, as a
// real full-screen video would. Made in code on an object that survives scene loads.

#include "platform/component.h"
#include "platform/game_object.h"

namespace wr {

class Text;

class SimulatedVideoCard : public Component {
 public:
  static constexpr int kSortingOrder = 900;  // over every dialog, under the fade board

  // Makes the card's object once (inactive parts until a video plays).
  static Ref<SimulatedVideoCard> Install();

  Ref<GameObject> m_Card;
  Ref<Text> m_Countdown;

 protected:
  void Update() override;
};

}  // namespace wr
