#pragma once
// ItemWindow: the close-up window of the inventory. Shows a large picture of an item right after
// its pick-up (with an extra picture that fades out, once per icon) or when the selected icon is
// held; a tap on its dimmed background "Mask" shrinks it back into the icon in the bar.

#include <cstdint>

#include "dialogs/back_key.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/pointer.h"
#include "platform/types.h"

namespace wr {

class ItemData;
class SpriteRenderer;

class ItemWindow : public Component, public IPointerClick, public IBackKey {
 public:
  enum class eSTEP_LIST { NONE = 0, START, WAIT, FADEOUT, END, CLOSE, CLOSE_WAIT, CLOSE_END, MAX };

  // The child that closes the window when tapped.
  static constexpr const char* MASK_NAME = "Mask";

  // Authored.
  float m_WaitTime = 0.5f;   // the get-only picture stays fully visible this long
  float m_FadeTime = 0.5f;   // then fades out over this long
  float m_ScaleTime = 0.3f;  // shrinking into the icon; must be above 0
  // The pictures are drawn at this order + 1 (close-up) and + 2 (pick-up picture). The engine has
  // one sorting layer, so a stage puts this in its close-up band to draw above the room.
  int32_t m_BaseSortingOrder = 0;

  // Run time.
  eSTEP_LIST m_eStep = eSTEP_LIST::NONE;
  Ref<SpriteRenderer> m_SpriteRender;  // the get-only picture being shown
  Vector3 m_StartPos;
  Ref<GameObject> m_ItemObj;  // the icon whose close-up is shown
  float m_Time = 0;

  // isGetTimming: the pick-up close-up (the icon stays hidden until the window has shrunk into it).
  void ShowDetailData(const Ref<ItemData>& data, bool isGetTimming);
  // Starts closing when idle and showing an item; ignored during the pick-up sequence or closing.
  void Close();
  bool IsSameItem(const Ref<ItemData>& data) const;

  void OnPointerClick(const PointerEventData& eventData) override;

  // The back key closes a shown close-up as a tap on its background does.
  bool IsBackKeyOpen() const override { return m_eStep == eSTEP_LIST::NONE && m_ItemObj; }
  void OnBackKey() override { Close(); }
  int BackKeyOrder() const override { return m_BaseSortingOrder; }

 protected:
  void Update() override;

 private:
  // Destroys the object of the first sprite renderer under the window (one picture per call).
  void RemoveCurrentPicture();
};

}  // namespace wr
