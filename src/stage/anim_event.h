#pragma once
// AnimEvent: animation frames call EventTrigger(type) to change parts, raise an event, play a sound
// or switch off components of the animated object.

#include <cstdint>
#include <vector>

#include "platform/assets.h"
#include "platform/authored_event.h"
#include "platform/component.h"
#include "platform/game_object.h"

namespace wr {

class AnimEvent : public Component {
 public:
  // Authored.
  std::vector<Ref<GameObject>> m_ErasePartObj;    // types 0 and 4
  std::vector<Ref<GameObject>> m_VisiblePartObj;  // types 0 and 4
  AuthoredEvent m_Events;                         // type 5
  AudioClipRef m_PlaySE;                          // type 6

  // 0 destroy self and swap parts, 1 hide own sprite, 2 enable box colliders, 3 deactivate self,
  // 4 swap parts, 5 raise m_Events, 6 play m_PlaySE, 7 freeze the own animator; others nothing.
  void EventTrigger(int32_t type);
};

}  // namespace wr
