/*
 * Writes a random integer into an animator parameter on state machine entry; choosing an animation
 * from it is left to the animator.
 */
#include "stage/chara_behaviour.h"

#include "platform/random.h"
#include "platform/reflection.h"

namespace wr {

namespace {
constexpr const char* kRandom = "Random";
}  // namespace

CharaBehaviour::CharaBehaviour() : m_HashRandom(Animator::StringToHash(kRandom)) {}

void CharaBehaviour::OnStateMachineEnter(Animator& animator, int /*stateMachinePathHash*/) {
  animator.SetInteger(kRandom, Random::Range(0, 100));
}

WR_REGISTER_BEHAVIOUR(CharaBehaviour);

}  // namespace wr
