#pragma once
// TouchWindow: a stage door on the home screen showing the closed, opened or cleared look of its
// stage.

#include <cstdint>

#include "platform/component.h"
#include "platform/game_object.h"

namespace wr {

class Animator;
class CommonData;

class TouchWindow : public Component {
 public:
  // Authored.
  int32_t m_StageNo = 1;  // 1 to 6
  Ref<GameObject> m_Clear;
  Ref<GameObject> m_Open;

  // Looked up at start.
  Ref<Component> m_MainHome;  // the home screen controller
  Ref<CommonData> m_CommonData;
  Ref<Animator> m_Animator;

  // Window states as stored: CLOSE 0, OPEN 1, CLEAR 2; any other value does nothing.
  void ForceChangeState(int32_t eState);
  // Opens the window when its stage is stored as open.
  void PlayAnim();

 protected:
  void Start() override;
};

}  // namespace wr
