#pragma once
// DialogReview: the review request, three choices. It stays open after "review" and "request"
// (their callbacks open outside pages) and closes only through "back", after its callback.

#include <cstdint>
#include <functional>
#include <string>

#include "dialogs/back_key.h"
#include "platform/component.h"
#include "platform/game_object.h"

namespace wr {

class Image;
class Button;

class DialogReview : public Component, public IBackKey {
 public:
  enum class eRESULT_LIST : int32_t { NONE = 0, BACK = 1, REVIEW = 2, REQUEST = 3 };

  std::function<void()> m_ClickEvent;
  // Authored.
  Ref<Image> m_Image;
  Ref<GameObject> m_ObjectReview;   // required
  Ref<GameObject> m_ObjectBack;     // may be empty
  Ref<GameObject> m_ObjectRequest;  // may be empty
  // Found before the first frame.
  Ref<Image> m_ImageReview;
  Ref<Image> m_ImageBack;
  Ref<Image> m_ImageRequest;
  Ref<Button> m_ButtonReview;
  Ref<Button> m_ButtonBack;
  Ref<Button> m_ButtonRequest;
  eRESULT_LIST m_eResult = eRESULT_LIST::NONE;

  void Show(const std::string& texFileName);
  void ClickReview();
  void ClickBack();
  void ClickRequest();
  void Hidden() {}

  // The back key is "back".
  bool IsBackKeyOpen() const override { return true; }
  void OnBackKey() override { ClickBack(); }
  int BackKeyOrder() const override;

 protected:
  void Start() override;
};

}  // namespace wr
