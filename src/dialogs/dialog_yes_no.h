#pragma once
// DialogYesNo: a modal question (yes / no) or a notice (one button) whose message is a picture.
// The owner installs m_ClickEvent once, calls Show with a per-language picture path and reads
// m_eResult in the callback. The dialog closes before the callback runs, so the callback may
// show it again with another picture.

#include <cstdint>
#include <functional>
#include <string>

#include "dialogs/back_key.h"
#include "platform/component.h"
#include "platform/game_object.h"

namespace wr {

class Image;
class Button;

class DialogYesNo : public Component, public IBackKey {
 public:
  enum class eRESULT_LIST : int32_t { NONE = 0, NO = 1, YES = 2 };

  std::function<void()> m_ClickEvent;  // installed by the owner; not authored
  // Authored.
  Ref<Image> m_Image;
  Ref<GameObject> m_ObjectYes;
  Ref<GameObject> m_ObjectNo;  // empty for a notice with one button
  // Found among the button objects' children before the first frame.
  Ref<Image> m_ImageYes;
  Ref<Image> m_ImageNo;
  Ref<Button> m_ButtonYes;
  Ref<Button> m_ButtonNo;
  // The last button pressed; kept across Show until the next press.
  eRESULT_LIST m_eResult = eRESULT_LIST::NONE;

  // Puts the picture at that resource path into m_Image (empty when missing) and opens the dialog.
  void Show(const std::string& texFileName);
  void ClickYes();
  void ClickNo();
  void Hidden() {}
  // Runs the button localisation again.
  void Test();

  // The back key answers "no" to a question and closes a notice as its one button does.
  bool IsBackKeyOpen() const override { return true; }
  void OnBackKey() override;
  int BackKeyOrder() const override;

 protected:
  void Start() override;

 private:
  void LocalizeButtons();
};

// Shared by the picture dialogs: swaps a button picture and the button's pressed-state picture for
// the ones of the same texture name under "<language folder>Textures/icon/".
void LocalizeDialogButton(const std::string& prefix, const Ref<Image>& image, const Ref<Button>& button);
// The prefix for the running language, or empty when there is no state object.
std::string DialogIconPrefix();

}  // namespace wr
