#pragma once
// CharaBehaviour: attached to the cat's animation states; feeds the integer "Random" a fresh draw
// from 0 to 99 whenever the state machine is entered, so the idle animation varies.

#include "platform/animator.h"

namespace wr {

class CharaBehaviour : public StateMachineBehaviour {
 public:
  CharaBehaviour();
  void OnStateMachineEnter(Animator& animator, int stateMachinePathHash) override;
  // The engine addresses parameters by name; the identifier is kept for comparisons.
  int HashRandom() const { return m_HashRandom; }

 private:
  int m_HashRandom;  // identifier of the parameter name "Random", computed once
};

}  // namespace wr
