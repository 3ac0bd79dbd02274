/*
 * Switches one set of texts and buttons between three views by showing and hiding them. The no,
 * learn and back clicks go through SetView, which sets every widget's visibility from the
 * requested view, so what is shown does not depend on the view before. Yes and agree leave the
 * view as it is and just hide the dialog's object.
 */
#include "dialogs/dialog_gdpr.h"
#include "solver/solve_rule.h"

#include "platform/device.h"
#include "platform/reflection.h"
#include "platform/transform_extension.h"
#include "platform/ui.h"

namespace wr {

namespace {
template <typename T>
void Show(const Ref<T>& widget, bool shown) {
  // A widget may be left unset; the whole object is switched, not just the component.
  if (widget) widget->Owner().SetActive(shown);
}
}  // namespace

void DialogGDPR::Start() { SetView(eVIEW_LIST::MAIN); }

void DialogGDPR::SetView(eVIEW_LIST view) {
  m_eView = view;
  const bool main = view == eVIEW_LIST::MAIN;
  const bool decline = view == eVIEW_LIST::DECLINE;
  const bool details = view == eVIEW_LIST::DETAILS;
  Show(m_TextTop, main);
  Show(m_TextCenter, main);
  Show(m_TextBottom, main);
  Show(m_TextNo, decline);
  Show(m_TextLearn, details);
  Show(m_ButtonYes, main);
  Show(m_ButtonNo, main);
  // Back and policy belong to both side views: DECLINE shows m_TextNo with back, agree and policy,
  // DETAILS shows m_TextLearn with back and policy.
  Show(m_ButtonBack, !main);
  Show(m_ButtonAgree, decline);
  Show(m_ButtonLearn, main);
  Show(m_ButtonPolicy, !main);
  if (!m_ButtonBack) return;
  // One back button serves two layouts, so it is moved on each switch: by local x for decline, by
  // world x for details. The main view hides it and leaves its place alone.
  if (decline) TransformExtension::SetLocalPositionX(*m_ButtonBack->transform(), BACK_DECLINE_LOCAL_X);
  if (details) TransformExtension::SetPositionX(*m_ButtonBack->transform(), BACK_DETAILS_WORLD_X);
}

void DialogGDPR::ClickYes() { Owner().SetActive(false); }
void DialogGDPR::ClickAgree() { Owner().SetActive(false); }
void DialogGDPR::ClickNo() { SetView(eVIEW_LIST::DECLINE); }
void DialogGDPR::ClickLearn() { SetView(eVIEW_LIST::DETAILS); }
void DialogGDPR::ClickBack() { SetView(eVIEW_LIST::MAIN); }
void DialogGDPR::ClickPolicy() { Device::OpenURL(WR_PRIVACY_URL); }

// Stage solver: A dialog; it changes nothing in a room.
WR_SOLVE_INERT(DialogGDPR);

WR_REGISTER_COMPONENT(DialogGDPR) {
  t.Field("m_TextTop", &DialogGDPR::m_TextTop);
  t.Field("m_TextCenter", &DialogGDPR::m_TextCenter);
  t.Field("m_TextBottom", &DialogGDPR::m_TextBottom);
  t.Field("m_TextNo", &DialogGDPR::m_TextNo);
  t.Field("m_TextLearn", &DialogGDPR::m_TextLearn);
  t.Field("m_ButtonYes", &DialogGDPR::m_ButtonYes);
  t.Field("m_ButtonNo", &DialogGDPR::m_ButtonNo);
  t.Field("m_ButtonBack", &DialogGDPR::m_ButtonBack);
  t.Field("m_ButtonAgree", &DialogGDPR::m_ButtonAgree);
  t.Field("m_ButtonLearn", &DialogGDPR::m_ButtonLearn);
  t.Field("m_ButtonPolicy", &DialogGDPR::m_ButtonPolicy);
  t.Op("ClickYes", &DialogGDPR::ClickYes);
  t.Op("ClickAgree", &DialogGDPR::ClickAgree);
  t.Op("ClickNo", &DialogGDPR::ClickNo);
  t.Op("ClickLearn", &DialogGDPR::ClickLearn);
  t.Op("ClickBack", &DialogGDPR::ClickBack);
  t.Op("ClickPolicy", &DialogGDPR::ClickPolicy);
}

}  // namespace wr
