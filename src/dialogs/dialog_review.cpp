/*
 * Runs a picture dialog with three buttons and one shared callback. Start finds each button's
 * picture and button component and swaps in the pictures for the running language. A click stores
 * its choice in m_eResult before it runs m_ClickEvent, so the callback can tell the buttons apart
 * by that field. Show does not reset the field, which keeps the last choice.
 */
#include "dialogs/dialog_review.h"
#include "solver/solve_rule.h"

#include "dialogs/dialog_yes_no.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/reflection.h"
#include "platform/ui.h"

namespace wr {

namespace {
void FindParts(const Ref<GameObject>& obj, Ref<Image>& image, Ref<Button>& button) {
  // An unset object leaves both references as they were, and LocalizeDialogButton skips empty
  // ones.
  if (!obj) return;
  image = obj->GetComponentInChildren<Image>(true);
  button = obj->GetComponentInChildren<Button>(true);
}
}  // namespace

void DialogReview::Start() {
  if (!m_ObjectReview) Log::Warning("DialogReview on " + Owner().Name() + ": m_ObjectReview is not set");
  FindParts(m_ObjectReview, m_ImageReview, m_ButtonReview);
  FindParts(m_ObjectBack, m_ImageBack, m_ButtonBack);
  FindParts(m_ObjectRequest, m_ImageRequest, m_ButtonRequest);
  std::string prefix = DialogIconPrefix();
  // An empty prefix means there is no state object to give a language, so the authored pictures
  // stay.
  if (prefix.empty()) return;
  LocalizeDialogButton(prefix, m_ImageReview, m_ButtonReview);
  LocalizeDialogButton(prefix, m_ImageBack, m_ButtonBack);
  LocalizeDialogButton(prefix, m_ImageRequest, m_ButtonRequest);
}

void DialogReview::Show(const std::string& texFileName) {
  if (m_Image) m_Image->sprite = Resources::LoadSprite(texFileName);
  Owner().SetActive(true);
}

void DialogReview::ClickReview() {
  m_eResult = eRESULT_LIST::REVIEW;
  if (m_ClickEvent) m_ClickEvent();
}

void DialogReview::ClickBack() {
  m_eResult = eRESULT_LIST::BACK;
  if (m_ClickEvent) m_ClickEvent();
  // Hidden last, so a Show made by the callback would be undone here; DialogYesNo hides first and
  // allows it.
  Owner().SetActive(false);
}

void DialogReview::ClickRequest() {
  m_eResult = eRESULT_LIST::REQUEST;
  if (m_ClickEvent) m_ClickEvent();
}

int DialogReview::BackKeyOrder() const {
  Ref<Canvas> canvas = GetComponentInParent<Canvas>();
  // The extra 1 puts the dialog ahead of a panel that reports the plain canvas order: sorting
  // order 5 gives 100000 + 5 + 1 = 100006.
  return BackKey::CanvasOrder(canvas ? canvas->sortingOrder : 0) + 1;
}

WR_REGISTER_ENUM(DialogReview::eRESULT_LIST, {{"NONE", 0}, {"BACK", 1}, {"REVIEW", 2}, {"REQUEST", 3}});

// Stage solver: A dialog; it changes nothing in a room.
WR_SOLVE_INERT(DialogReview);

WR_REGISTER_COMPONENT(DialogReview) {
  t.Localises([](const DialogReview& d, LocalisedObjects& objects) {
    objects.Add(d.m_Image);
    objects.Add(d.m_ObjectReview);
    objects.Add(d.m_ObjectBack);
    objects.Add(d.m_ObjectRequest);
  });
  t.Field("m_Image", &DialogReview::m_Image);
  t.Field("m_ObjectReview", &DialogReview::m_ObjectReview);
  t.Field("m_ObjectBack", &DialogReview::m_ObjectBack);
  t.Field("m_ObjectRequest", &DialogReview::m_ObjectRequest);
  t.Field("m_eResult", &DialogReview::m_eResult);
  t.Op("Show", &DialogReview::Show);
  t.Op("ClickReview", &DialogReview::ClickReview);
  t.Op("ClickBack", &DialogReview::ClickBack);
  t.Op("ClickRequest", &DialogReview::ClickRequest);
  t.Op("Hidden", &DialogReview::Hidden);
}

}  // namespace wr
