#include "stage/touch_event.h"

#include <algorithm>

#include "inventory/item_data.h"
#include "inventory/item_manager.h"
#include "platform/collider2d.h"
#include "platform/reflection.h"
#include "platform/sprite_renderer.h"
#include "platform/world.h"
#include "stage/bg_changer.h"
#include "stage/stage_helpers.h"
#include "state/common_data.h"

namespace wr {

void TouchEvent::Start() {
  m_ItemManager = FindObjectOfType<ItemManager>();
  if (!m_BgChanger) m_BgChanger = FindObjectOfType<BgChanger>();
  m_CommonData = CommonData::FindCommon();
}

void TouchEvent::OnTap() {
  if (m_BgChanger && m_BgChanger->IsChange()) return;
  if (IsCheck()) {
    ExecEvent();
    return;
  }
  stage::PlaySE(m_NormalSe);
  m_FailEvents.Invoke();
}

int32_t TouchEvent::CollectedCatNum() const {
  return m_ItemManager ? m_ItemManager->GetCatNum() : 0;
}

bool TouchEvent::IsCheck() {
  if (!m_ItemManager) return true;

  bool itemOk = true;
  Ref<ItemData> selected;
  if (m_UseItem) {
    selected = m_ItemManager->GetSelect();
    itemOk = selected && selected->m_Type == m_UseItem->m_Type;
  }
  const bool pass = itemOk && m_ItemManager->GetCatNum() >= m_CatNum;

  // The item goes only with a tap that passes as a whole: a tap refused for want of cat pieces
  // must not eat the one item that opens this object.
  if (pass && m_UseItem) {
    m_ItemManager->UseItem(selected);
    // End the icon's hold, as if the finger had slid off it.
    if (selected) selected->OnPointerExit(PointerEventData{});
  }
  return pass;
}

void TouchEvent::ExecEvent() {
  if (m_ItemManager) {
    if (m_UsePart) {
      switch (m_UseState) {
        case ePART_STATE_LIST::DELETE:
          Destroy(m_UsePart);
          break;
        case ePART_STATE_LIST::HIDDEN:
          m_UsePart->SetActive(false);
          break;
        case ePART_STATE_LIST::VISIBLE:
          m_UsePart->SetActive(true);
          break;
        default:
          break;
      }
    }
    // With a background change the lists wait for the black point of the fade instead.
    if (!m_ChangeBg) {
      stage::SetActiveAll(m_UseErasePartObj, false);
      stage::SetActiveAll(m_UseVisiblePartObj, true);
    }
    if (m_GetItem) {
      m_ItemManager->AddItem(m_GetItem, false);
      stage::PlayGetItemSE();
      if (m_GetPart) Destroy(m_GetPart);
    }
  }

  // Without an item bar no piece has been collected, so only a condition of 0 pieces passes.
  if (m_BgChanger && m_ChangeBg && CollectedCatNum() >= m_CatNum) {
    if (m_eBGChangeType == eBGCHANGE_TYPE_LIST::INSTANT) {
      m_BgChanger->InstantChange(m_ChangeBg);
    } else {
      m_BgChanger->Change(m_ChangeBg, m_UseVisiblePartObj, m_UseErasePartObj);
    }
  }

  switch (m_ThisState) {
    case eTHIS_STATE_LIST::FADE_DELETE:
      m_Sprite = GetComponent<SpriteRenderer>();
      if (m_Sprite) {
        m_eStep = eSTEP_LIST::FADE_START;
      } else {
        Destroy(gameObject());
      }
      break;
    case eTHIS_STATE_LIST::DELETE:
      Destroy(gameObject());
      break;
    case eTHIS_STATE_LIST::HIDDEN:
      // Every hit area of the object goes, so that it can no longer be tapped; it stays visible.
      for (const Ref<Collider2D>& collider : Owner().GetComponents<Collider2D>()) collider->SetEnabled(false);
      break;
    default:
      break;
  }

  stage::PlaySE(m_UseSe);
  m_Events.Invoke();
}

void TouchEvent::Update() {
  UpdateFade();
}

void TouchEvent::UpdateFade() {
  switch (m_eStep) {
    case eSTEP_LIST::FADE_START:
      m_FadeTime = FADE_FRAMES;
      m_eStep = eSTEP_LIST::FADE_WAIT;
      break;
    case eSTEP_LIST::FADE_WAIT:
      if (m_Sprite) {
        Color color = m_Sprite->color;
        color.a = std::max(static_cast<float>(m_FadeTime) / FADE_FRAMES, 0.0f);
        m_Sprite->color = color;
      }
      --m_FadeTime;
      if (m_FadeTime < 0) m_eStep = eSTEP_LIST::FADE_END;
      break;
    case eSTEP_LIST::FADE_END:
      Destroy(gameObject());
      m_eStep = eSTEP_LIST::NONE;
      break;
    default:
      break;
  }
}

WR_REGISTER_ENUM(TouchEvent::eTHIS_STATE_LIST,
                 {{"NONE", 0}, {"HIDDEN", 1}, {"DELETE", 2}, {"FADE_DELETE", 3}, {"MAX", 4}});
WR_REGISTER_ENUM(TouchEvent::ePART_STATE_LIST, {{"NONE", 0}, {"VISIBLE", 1}, {"HIDDEN", 2}, {"DELETE", 3}, {"MAX", 4}});
WR_REGISTER_ENUM(TouchEvent::eBGCHANGE_TYPE_LIST, {{"FADE", 0}, {"INSTANT", 1}});
WR_REGISTER_ENUM(TouchEvent::eSTEP_LIST, {{"NONE", 0}, {"FADE_START", 1}, {"FADE_WAIT", 2}, {"FADE_END", 3}});

WR_REGISTER_COMPONENT(TouchEvent) {
  t.Base<Component>();
  t.Field("m_ThisState", &TouchEvent::m_ThisState);
  t.Field("m_GetItem", &TouchEvent::m_GetItem);
  t.Field("m_GetPart", &TouchEvent::m_GetPart);
  t.Field("m_UseItem", &TouchEvent::m_UseItem);
  t.Field("m_UsePart", &TouchEvent::m_UsePart);
  t.Field("m_UseState", &TouchEvent::m_UseState);
  t.Field("m_UseErasePartObj", &TouchEvent::m_UseErasePartObj);
  t.Field("m_UseVisiblePartObj", &TouchEvent::m_UseVisiblePartObj);
  t.Field("m_ChangeBg", &TouchEvent::m_ChangeBg);
  t.Field("m_eBGChangeType", &TouchEvent::m_eBGChangeType);
  t.Field("m_CatNum", &TouchEvent::m_CatNum);
  t.Field("m_NormalSe", &TouchEvent::m_NormalSe);
  t.Field("m_UseSe", &TouchEvent::m_UseSe);
  t.Field("m_Events", &TouchEvent::m_Events);
  t.Field("m_FailEvents", &TouchEvent::m_FailEvents);
  t.Field("m_BgChanger", &TouchEvent::m_BgChanger);
}

}  // namespace wr
