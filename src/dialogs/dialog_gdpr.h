#pragma once
// DialogGDPR: the data-protection notice, an overlay of texts and buttons with three views: main
// (yes, no, learn more), decline (back, agree, policy) and details (back, policy). It records no
// answer. Closing keeps the view; the panel starts in the main view the first time.

#include "platform/component.h"

namespace wr {

class Text;
class Button;

class DialogGDPR : public Component {
 public:
  enum class eVIEW_LIST { MAIN = 0, DECLINE = 1, DETAILS = 2 };

  static constexpr float BACK_DECLINE_LOCAL_X = -85.0f;
  static constexpr float BACK_DETAILS_WORLD_X = 0.0f;

  Ref<Text> m_TextTop;
  Ref<Text> m_TextCenter;
  Ref<Text> m_TextBottom;
  Ref<Text> m_TextNo;
  Ref<Text> m_TextLearn;
  Ref<Button> m_ButtonYes;
  Ref<Button> m_ButtonNo;
  Ref<Button> m_ButtonBack;
  Ref<Button> m_ButtonAgree;
  Ref<Button> m_ButtonLearn;
  Ref<Button> m_ButtonPolicy;

  void ClickYes();
  void ClickAgree();
  void ClickNo();
  void ClickLearn();
  void ClickBack();
  // Opens the privacy policy page (a build setting) in the browser.
  void ClickPolicy();

  eVIEW_LIST View() const { return m_eView; }

 protected:
  void Start() override;

 private:
  void SetView(eVIEW_LIST view);
  eVIEW_LIST m_eView = eVIEW_LIST::MAIN;
};

}  // namespace wr
