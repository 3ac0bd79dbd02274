/*
 * Runs the screen fade as a small step machine that works by changing the alpha of one sprite
 * renderer. The public Start sets colour, direction and length and enters START; Update then loads
 * the timer, blends through WAIT, writes the exact end value and passes END before it reaches
 * NONE, which is what a polling caller waits for. The direction stays stored after a fade so that
 * the next one can tell whether it follows a fade-out.
 */
#include "presentation/fade_board.h"
#include "solver/solve_rule.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/reflection.h"
#include "platform/sprite_renderer.h"
#include "platform/time.h"

namespace wr {

void FadeBoard::Start() { m_Rederer = GetComponent<SpriteRenderer>(); }

void FadeBoard::Start(eTYPE_LIST eType, eCOLOR_LIST eColor, float time) {
  // A finished fade-in has switched the object off, so a new fade must switch it on first.
  Owner().SetActive(true);
  if (!m_Rederer) m_Rederer = GetComponent<SpriteRenderer>();
  // A fade-in right after a fade-out reveals the scene from the colour already covering it.
  bool keepColour = eType == eTYPE_LIST::FADEIN && m_eType == eTYPE_LIST::FADEOUT;
  if (!keepColour && m_Rederer) {
    m_Rederer->color = eColor == eCOLOR_LIST::BLACK ? Color(0, 0, 0, 1) : Color(1, 1, 1, 1);
  }
  m_eStep = eSTEP_LIST::START;
  m_eType = eType;
  m_FadeTime = time;
  bool fadeIn = eType == eTYPE_LIST::FADEIN;
  if (time > 0) {
    SetAlpha(fadeIn ? 1.0f : 0.0f);
  } else {
    SetAlpha(fadeIn ? 0.0f : 1.0f);
  }
}

void FadeBoard::SetAlpha(float alpha) {
  if (!m_Rederer) {
    Log::Warning("FadeBoard on " + Owner().Name() + ": no sprite renderer; the fade is not drawn");
    return;
  }
  m_Rederer->color.a = alpha;
}

void FadeBoard::Update() {
  bool fadeIn = m_eType == eTYPE_LIST::FADEIN;
  switch (m_eStep) {
    case eSTEP_LIST::START:
      // The frame that loads the timer takes nothing off it, so the fade opens at its full length.
      m_Time = m_FadeTime;
      m_eStep = eSTEP_LIST::WAIT;
      break;
    case eSTEP_LIST::WAIT:
      m_Time -= Time::deltaTime();
      if (m_Time >= 0) {
        // A zero-length fade frozen by a time scale of 0 stays at its end value (no 0 / 0).
        float rest = m_FadeTime > 0 ? m_Time / m_FadeTime : 0.0f;
        // With a fade time of 2 and 0.5 left, rest is 0.25: alpha is 0.25 fading in and 0.75
        // fading out.
        SetAlpha(fadeIn ? rest : 1.0f - rest);
      } else {
        SetAlpha(fadeIn ? 0.0f : 1.0f);
        m_eStep = eSTEP_LIST::END;
      }
      break;
    case eSTEP_LIST::END:
      if (fadeIn) Owner().SetActive(false);
      m_eStep = eSTEP_LIST::NONE;
      break;
    case eSTEP_LIST::NONE:
    case eSTEP_LIST::MAX:
      break;
  }
}

WR_REGISTER_ENUM(FadeBoard::eTYPE_LIST, {{"NONE", 0}, {"FADEIN", 1}, {"FADEOUT", 2}});
WR_REGISTER_ENUM(FadeBoard::eCOLOR_LIST, {{"WHITE", 0}, {"BLACK", 1}});
WR_REGISTER_ENUM(FadeBoard::eSTEP_LIST, {{"NONE", 0}, {"START", 1}, {"WAIT", 2}, {"END", 3}, {"MAX", 4}});

// Stage solver: The fade overlay: the solver waits for it in the witnesses.
WR_SOLVE_INERT(FadeBoard);

WR_REGISTER_COMPONENT(FadeBoard) {
  t.Base<Component>();
  t.Field("m_Rederer", &FadeBoard::m_Rederer);
  t.Field("m_eStep", &FadeBoard::m_eStep);
  t.Field("m_eType", &FadeBoard::m_eType);
  t.Field("m_FadeTime", &FadeBoard::m_FadeTime);
  t.Field("m_Time", &FadeBoard::m_Time);
}

}  // namespace wr
