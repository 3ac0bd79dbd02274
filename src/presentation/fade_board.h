#pragma once
// FadeBoard: the full-screen board under the state object that covers every scene change. Callers
// start a fade and poll GetState() each frame until it is NONE; there are no callbacks.

#include <cstdint>

#include "platform/component.h"

namespace wr {

class SpriteRenderer;

class FadeBoard : public Component {
 public:
  enum class eTYPE_LIST : int32_t { NONE = 0, FADEIN = 1, FADEOUT = 2 };
  enum class eCOLOR_LIST : int32_t { WHITE = 0, BLACK = 1 };
  enum class eSTEP_LIST : int32_t { NONE = 0, START = 1, WAIT = 2, END = 3, MAX = 4 };

  Ref<SpriteRenderer> m_Rederer;
  eSTEP_LIST m_eStep = eSTEP_LIST::NONE;
  eTYPE_LIST m_eType = eTYPE_LIST::NONE;  // kept after the fade ends
  float m_FadeTime = 0;
  float m_Time = 0;

  // Begins (or restarts) a fade of `time` seconds. A fade-in right after a fade-out keeps the
  // colour that already covers the screen.
  void Start(eTYPE_LIST eType, eCOLOR_LIST eColor, float time);
  eSTEP_LIST GetState() const { return m_eStep; }
  void SetAlpha(float alpha);

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace wr
