#include "dialogs/dialog_yes_no.h"
#include "solver/solve_rule.h"

#include "platform/assets.h"
#include "platform/reflection.h"
#include "platform/ui.h"
#include "state/common_data.h"

namespace wr {

std::string DialogIconPrefix() {
  Ref<CommonData> common = CommonData::FindCommon();
  if (!common) return {};
  return common->GetLanguageFolderName() + "Textures/icon/";
}

void LocalizeDialogButton(const std::string& prefix, const Ref<Image>& image, const Ref<Button>& button) {
  if (image && image->sprite) image->sprite = Resources::LoadSprite(prefix + image->sprite->name);
  // Only the pressed state is swapped; the other states draw the image itself.
  if (button && button->pressedSprite) button->pressedSprite = Resources::LoadSprite(prefix + button->pressedSprite->name);
}

void DialogYesNo::Start() {
  if (m_ObjectYes) {
    m_ImageYes = m_ObjectYes->GetComponentInChildren<Image>(true);
    m_ButtonYes = m_ObjectYes->GetComponentInChildren<Button>(true);
  }
  if (m_ObjectNo) {
    m_ImageNo = m_ObjectNo->GetComponentInChildren<Image>(true);
    m_ButtonNo = m_ObjectNo->GetComponentInChildren<Button>(true);
  }
  LocalizeButtons();
}

void DialogYesNo::LocalizeButtons() {
  std::string prefix = DialogIconPrefix();
  if (prefix.empty()) return;  // no state object: the authored pictures stay
  LocalizeDialogButton(prefix, m_ImageYes, m_ButtonYes);
  LocalizeDialogButton(prefix, m_ImageNo, m_ButtonNo);
}

void DialogYesNo::Test() { LocalizeButtons(); }

void DialogYesNo::Show(const std::string& texFileName) {
  if (m_Image) m_Image->sprite = Resources::LoadSprite(texFileName);
  Owner().SetActive(true);
}

void DialogYesNo::ClickYes() {
  Owner().SetActive(false);
  m_eResult = eRESULT_LIST::YES;
  if (m_ClickEvent) m_ClickEvent();
}

void DialogYesNo::ClickNo() {
  Owner().SetActive(false);
  m_eResult = eRESULT_LIST::NO;
  if (m_ClickEvent) m_ClickEvent();
}

void DialogYesNo::OnBackKey() {
  if (m_ObjectNo) {
    ClickNo();
  } else {
    ClickYes();
  }
}

int DialogYesNo::BackKeyOrder() const {
  Ref<Canvas> canvas = GetComponentInParent<Canvas>();
  // A dialog goes before the panel it stands on, on the same canvas.
  return BackKey::CanvasOrder(canvas ? canvas->sortingOrder : 0) + 1;
}

WR_REGISTER_ENUM(DialogYesNo::eRESULT_LIST, {{"NONE", 0}, {"NO", 1}, {"YES", 2}});

// Stage solver: A dialog; it changes nothing in a room.
WR_SOLVE_INERT(DialogYesNo);

WR_REGISTER_COMPONENT(DialogYesNo) {
  // Its callers show it with a picture from the language folder; its buttons it localises itself.
  t.Localises([](const DialogYesNo& d, LocalisedObjects& objects) {
    objects.Add(d.m_Image);
    objects.Add(d.m_ObjectYes);
    objects.Add(d.m_ObjectNo);
  });
  t.Field("m_Image", &DialogYesNo::m_Image);
  t.Field("m_ObjectYes", &DialogYesNo::m_ObjectYes);
  t.Field("m_ObjectNo", &DialogYesNo::m_ObjectNo);
  t.Field("m_eResult", &DialogYesNo::m_eResult);
  t.Op("Show", &DialogYesNo::Show);
  t.Op("ClickYes", &DialogYesNo::ClickYes);
  t.Op("ClickNo", &DialogYesNo::ClickNo);
  t.Op("Hidden", &DialogYesNo::Hidden);
  t.Op("Test", &DialogYesNo::Test);
}

}  // namespace wr
