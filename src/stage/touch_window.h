#pragma once
// TouchWindow: a stage door on the home screen showing the closed, opened or cleared look of its
// stage.

#include <cstdint>

#include "platform/component.h"
#include "platform/game_object.h"
#include "state/common_data.h"

namespace wr {

class Animator;
class MainHome;

class TouchWindow : public Component {
 public:
  // Authored.
  int32_t m_StageNo = 1;  // 1 to 6
  Ref<GameObject> m_Clear;
  Ref<GameObject> m_Open;

  // Looked up at start.
  Ref<MainHome> m_MainHome;
  Ref<CommonData> m_CommonData;
  Ref<Animator> m_Animator;

  // CLEAR shows the cleared look, OPEN the opened one, CLOSE neither; any other value does nothing.
  void ForceChangeState(CommonData::eWINDOW_STATE_LIST eState);
  // The same by number (animation events and authored calls).
  void ForceChangeStateNo(int32_t eState) { ForceChangeState(static_cast<CommonData::eWINDOW_STATE_LIST>(eState)); }
  // Opens the window when its stage is stored as open.
  void PlayAnim();
  // A tap on the window while its stage is locked: the window shakes (its own animator).
  void PlayLocked();

 protected:
  void Start() override;
};

}  // namespace wr
