/*
 * Runs the close-up as a state machine in m_eStep, advanced by Update. ShowDetailData puts the
 * pictures under the window and either starts the timed pick-up sequence or leaves the window to
 * idle in NONE. Close, the back key or a mask tap moves it from NONE to CLOSE, after which Update
 * shrinks the window, shows the icon again and deactivates the object. m_Time is one countdown
 * shared by waiting, fading and shrinking.
 */
#include "inventory/item_window.h"
#include "solver/solve_rule.h"

#include <functional>

#include "inventory/item_data.h"
#include "platform/log.h"
#include "platform/reflection.h"
#include "platform/sprite_renderer.h"
#include "platform/time.h"
#include "platform/world.h"

namespace wr {

namespace {

// The first sprite renderer below `t` (depth first, children in order) whose object is not
// already on its way out. The window itself draws nothing, so it is never a picture.
Ref<SpriteRenderer> FirstPicture(const Transform& t) {
  for (const Ref<Transform>& child : t.Children()) {
    // A child on its way out is skipped with its whole subtree. Without this the removal loop in
    // ShowDetailData could keep finding the same picture and never end.
    if (!child || child->Owner().IsDestroyPending()) continue;
    if (auto renderer = child->Owner().GetComponent<SpriteRenderer>()) return renderer;
    if (auto renderer = FirstPicture(*child)) return renderer;
  }
  return {};
}

void SetSortingOrder(const Ref<GameObject>& picture, int order) {
  if (auto renderer = picture->GetComponent<SpriteRenderer>()) renderer->sortingOrder = order;
}

}  // namespace

void ItemWindow::RemoveCurrentPicture() {
  if (Ref<SpriteRenderer> picture = FirstPicture(*transform())) Destroy(picture->gameObject());
}

void ItemWindow::ShowDetailData(const Ref<ItemData>& data, bool isGetTimming) {
  if (!data) {
    Log::Warning("ItemWindow on " + Owner().Name() + ": ShowDetailData without an item");
    return;
  }
  if (Owner().activeSelf()) {
    // Replacing what is shown: every picture goes (a pick-up close-up can hold two), and an icon
    // hidden by a pick-up close-up that is cut short comes back into view.
    while (FirstPicture(*transform())) RemoveCurrentPicture();
    // The same icon is left alone here, because the last line of this method sets its visibility
    // for the new call.
    if (m_ItemObj && !(m_ItemObj == data->gameObject())) m_ItemObj->SetActive(true);
    m_SpriteRender.Reset();
    // Only CLOSE_WAIT moves and scales the window, and m_StartPos is captured just before it, so
    // in other steps there is nothing to restore.
    if (m_eStep == eSTEP_LIST::CLOSE_WAIT) {
      transform()->SetLocalPosition(m_StartPos);
      Vector3 scale = transform()->localScale();
      transform()->SetLocalScale(Vector3(1, 1, scale.z));
    }
    m_eStep = eSTEP_LIST::NONE;
  }
  Owner().SetActive(true);

  // m_bStart lives on the icon, not the window, so a later close-up of the same icon skips this
  // picture and its timed steps.
  if (data->m_GetOnlyObj && !data->m_bStart) {
    Ref<GameObject> picture = Instantiate(data->m_GetOnlyObj, transform());
    m_SpriteRender = picture->GetComponent<SpriteRenderer>();
    if (m_SpriteRender) m_SpriteRender->sortingOrder = m_BaseSortingOrder + 2;
    data->m_bStart = true;
    m_eStep = eSTEP_LIST::START;
  }
  if (data->m_DetailObj) {
    Ref<GameObject> picture = Instantiate(data->m_DetailObj, transform());
    SetSortingOrder(picture, m_BaseSortingOrder + 1);
  }
  m_ItemObj = data->gameObject();
  m_ItemObj->SetActive(!isGetTimming);
}

void ItemWindow::Close() {
  // Accepting only NONE keeps a second call during the shrink from restarting the countdown or
  // capturing a half-moved m_StartPos.
  if (m_eStep == eSTEP_LIST::NONE && m_ItemObj) m_eStep = eSTEP_LIST::CLOSE;
}

bool ItemWindow::IsSameItem(const Ref<ItemData>& data) const {
  return data && m_ItemObj && m_ItemObj == data->gameObject();
}

void ItemWindow::OnPointerClick(const PointerEventData& eventData) {
  if (eventData.hitObject && eventData.hitObject->Name() == MASK_NAME && m_eStep == eSTEP_LIST::NONE) {
    m_eStep = eSTEP_LIST::CLOSE;
  }
}

void ItemWindow::Update() {
  switch (m_eStep) {
    case eSTEP_LIST::START:
      m_Time = m_WaitTime;
      m_eStep = eSTEP_LIST::WAIT;
      break;
    case eSTEP_LIST::WAIT:
      m_Time -= Time::deltaTime();
      if (m_Time < 0) {
        m_Time = m_FadeTime;
        m_eStep = eSTEP_LIST::FADEOUT;
      }
      break;
    case eSTEP_LIST::FADEOUT:
      m_Time -= Time::deltaTime();
      if (m_Time < 0) {
        if (m_SpriteRender) Destroy(m_SpriteRender->gameObject());
        m_SpriteRender.Reset();
        m_eStep = eSTEP_LIST::END;
      } else if (m_SpriteRender) {
        // Alpha is the share of fade time left: with m_FadeTime 0.5 and 0.2 seconds remaining it
        // is 0.4.
        m_SpriteRender->color.a = m_FadeTime > 0 ? m_Time / m_FadeTime : 0;
      }
      break;
    case eSTEP_LIST::END:
      m_eStep = eSTEP_LIST::NONE;
      break;
    case eSTEP_LIST::CLOSE:
      // The resting position has to be taken before the first shrinking step moves the window; it
      // is both the start of the path and the place to return to.
      m_StartPos = transform()->localPosition();
      m_Time = m_ScaleTime;
      m_eStep = eSTEP_LIST::CLOSE_WAIT;
      break;
    case eSTEP_LIST::CLOSE_WAIT: {
      m_Time -= Time::deltaTime();
      Transform& t = *transform();
      if (m_Time < 0) {
        t.SetLocalPosition(m_StartPos);
        Vector3 scale = t.localScale();
        t.SetLocalScale(Vector3(1, 1, scale.z));
        if (m_ItemObj) m_ItemObj->SetActive(true);
        // One call is enough for the close-up picture, since closing starts from NONE and the
        // pick-up picture was already removed at the end of FADEOUT.
        RemoveCurrentPicture();
        m_ItemObj.Reset();
        m_eStep = eSTEP_LIST::CLOSE_END;
        Owner().SetActive(false);
      } else {
        // r falls from 1 to 0. With m_ScaleTime 0.3 and 0.15 seconds left it is 0.5, giving scale
        // 0.6 and a point halfway to the icon.
        float r = m_ScaleTime > 0 ? m_Time / m_ScaleTime : 0;
        Vector3 scale = t.localScale();
        t.SetLocalScale(Vector3(r * 0.8f + 0.2f, r * 0.8f + 0.2f, scale.z));
        // Shrinks towards the icon; an icon used up meanwhile leaves the window in place.
        Vector3 target = m_ItemObj ? m_ItemObj->transform()->position() : m_StartPos;
        t.SetLocalPosition(Vector3::Lerp(target, m_StartPos, r));
      }
      break;
    }
    // A window shown again while still in this step ignores Close and mask taps until this case
    // has run.
    case eSTEP_LIST::CLOSE_END:
      m_eStep = eSTEP_LIST::NONE;
      break;
    case eSTEP_LIST::NONE:
    case eSTEP_LIST::MAX:
      break;
  }
}

WR_REGISTER_ENUM(ItemWindow::eSTEP_LIST, {{"NONE", 0},
                                          {"START", 1},
                                          {"WAIT", 2},
                                          {"FADEOUT", 3},
                                          {"END", 4},
                                          {"CLOSE", 5},
                                          {"CLOSE_WAIT", 6},
                                          {"CLOSE_END", 7},
                                          {"MAX", 8}});

// Stage solver: The close-up of an item.
WR_SOLVE_INERT(ItemWindow);

WR_REGISTER_COMPONENT(ItemWindow) {
  t.Field("m_WaitTime", &ItemWindow::m_WaitTime);
  t.Field("m_FadeTime", &ItemWindow::m_FadeTime);
  t.Field("m_ScaleTime", &ItemWindow::m_ScaleTime);
  t.Field("m_BaseSortingOrder", &ItemWindow::m_BaseSortingOrder);
  t.Op("Close", &ItemWindow::Close);
}

}  // namespace wr
