#pragma once
// TouchEndingDoor: the ending door of the home room. Open once all six stages are clear and the
// ending has not been seen; a tap then records the ending as seen and leaves for it. A tap on the
// closed door plays the locked sound and shakes the door.

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/pointer.h"

namespace wr {

class CommonData;
class MainHome;

class TouchEndingDoor : public Component, public IPointerClick {
 public:
  Ref<GameObject> m_Clear;
  AudioClipRef m_CloseSE;

  Ref<MainHome> m_MainHome;
  Ref<CommonData> m_CommonData;

  void OnPointerClick(const PointerEventData& data) override;
  // What a tap on the door does.
  void Touch();

 protected:
  void Start() override;
};

}  // namespace wr
