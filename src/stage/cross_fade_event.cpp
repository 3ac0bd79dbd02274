/*
 * Runs a one-shot cross-fade as a step machine that Update moves on by at most one step per frame.
 * Start collects the sprites to fade in and arms the machine, which then goes through a wait, the
 * fade itself and a clean-up. One countdown, m_Time, serves the wait first and the fade after it.
 * The solve rule at the end gives the stage solver the same outcome as a single effect, without
 * frames or alpha.
 */
#include "stage/cross_fade_event.h"
#include "solver/solve_rule.h"

#include <algorithm>

#include "platform/reflection.h"
#include "platform/sprite_renderer.h"
#include "platform/time.h"
#include "platform/world.h"
#include "stage/stage_helpers.h"

namespace wr {

namespace {
void SetAlpha(const Ref<SpriteRenderer>& sprite, float alpha) {
  if (!sprite) return;
  Color color = sprite->color;
  color.a = alpha;
  sprite->color = color;
}
}  // namespace

// The sprite list is taken once, here, so a sprite added under the next object later takes no part
// in the fade.
void CrossFadeEvent::Start() {
  if (m_NextObj) m_NextSpriteList = m_NextObj->GetComponentsInChildren<SpriteRenderer>(true);
  m_ThisSprite = GetComponent<SpriteRenderer>();
  m_eStep = eSTEP_LIST::START;
}

void CrossFadeEvent::SetNextPause(bool isPause) {
  for (const Ref<SpriteRenderer>& sprite : m_NextSpriteList) {
    if (!sprite) continue;
    // The pause is read only in the START step, so it holds back a cross-fade that has not begun;
    // one already under way runs on.
    if (Ref<CrossFadeEvent> inner = sprite->GetComponent<CrossFadeEvent>()) inner->SetPause(isPause);
  }
}

void CrossFadeEvent::Update() {
  // Time left as a share of the fade; a zero-length fade counts as already over.
  const auto remaining = [this] { return m_FadeTime > 0 ? m_Time / m_FadeTime : 0.0f; };

  switch (m_eStep) {
    case eSTEP_LIST::START:
      if (m_IsFadePause) break;
      // The inner cross-fades are held before FADE_START switches the next object on, so they find
      // the flag set when they reach their own START step.
      if (m_NextObj) SetNextPause(true);
      m_Time = m_WaitTime;
      stage::SetActiveRequired(*this, "m_InvalidList", m_InvalidList, false);
      m_eStep = eSTEP_LIST::WAIT;
      break;
    case eSTEP_LIST::WAIT:
      m_Time -= Time::deltaTime();
      // The test is strict: with a wait of 0 the step ends on the first frame whose delta time is
      // above zero.
      if (m_Time < 0) {
        stage::SetActiveAll(m_VisiblePartObj, true);
        m_eStep = eSTEP_LIST::FADE_START;
      }
      break;
    case eSTEP_LIST::FADE_START:
      if (m_NextObj) {
        m_NextObj->SetActive(true);
        // Alpha goes to 0 in the same step that activates the object, so it does not appear at
        // full strength before the first fade frame.
        for (const Ref<SpriteRenderer>& sprite : m_NextSpriteList) SetAlpha(sprite, 0);
      }
      m_Time = m_FadeTime;
      m_eStep = eSTEP_LIST::FADE_WAIT;
      break;
    case eSTEP_LIST::FADE_WAIT: {
      m_Time -= Time::deltaTime();
      // With a fade of 2 seconds and 0.5 left, remaining is 0.25, so the next sprites get alpha
      // 0.75 and the outgoing ones 0.25. On the last frame m_Time is below zero, and the two
      // clamps land on exactly 1 and 0.
      const float in = std::min(1 - remaining(), 1.0f);
      for (const Ref<SpriteRenderer>& sprite : m_NextSpriteList) SetAlpha(sprite, in);
      const float out = std::max(remaining(), 0.0f);
      if (!m_IsThisObjNotFade) SetAlpha(m_ThisSprite, out);
      int missing = 0;
      for (const Ref<SpriteRenderer>& sprite : m_FadeoutPartObj) {
        if (sprite) {
          SetAlpha(sprite, out);
        } else {
          ++missing;
        }
      }
      if (missing > 0) stage::Warn(*this, "m_FadeoutPartObj has empty entries");
      if (m_Time < 0) m_eStep = eSTEP_LIST::FADE_END;
      break;
    }
    case eSTEP_LIST::FADE_END:
      if (m_NextObj) SetNextPause(false);
      stage::SetActiveAll(m_EndVisiblePartObj, true);
      stage::SetActiveAll(m_EndHiddenPartObj, false);
      if (!m_IsThisObjNotDestory) Destroy(gameObject());
      for (const Ref<SpriteRenderer>& sprite : m_FadeoutPartObj) {
        if (sprite) Destroy(sprite->gameObject());
      }
      stage::SetActiveRequired(*this, "m_InvalidList", m_InvalidList, true);
      // An object that is kept goes on receiving Update; NONE matches no case, so the sequence
      // does not repeat.
      m_eStep = eSTEP_LIST::NONE;
      break;
    default:
      break;
  }
}

// Runs once, from the first time its object is active: the parts shown and hidden, the next
// object shown, this object and the faded parts destroyed.
WR_SOLVE_RULE(CrossFadeEvent, c, b) {
  using solve::ObjId;
  const ObjId self = b.Self(c);
  const ObjId next = b.Obj(c.m_NextObj);
  const std::vector<ObjId> visible = b.Objs(c.m_VisiblePartObj);
  const std::vector<ObjId> endVisible = b.Objs(c.m_EndVisiblePartObj);
  const std::vector<ObjId> endHidden = b.Objs(c.m_EndHiddenPartObj);
  const std::vector<ObjId> invalid = b.Objs(c.m_InvalidList);
  std::vector<ObjId> faded;
  for (const Ref<SpriteRenderer>& sprite : c.m_FadeoutPartObj) {
    if (sprite) faded.push_back(b.Obj(sprite->gameObject()));
  }
  const bool keepSelf = c.m_IsThisObjNotDestory;
  const float seconds = c.m_WaitTime + c.m_FadeTime;
  const int started = b.NewFlag("CrossFadeEvent on " + World::PathOf(c.Owner()) + " started");
  // An object already active when this runs counts as started, and the enable handler below then
  // returns at once.
  b.model().startFlags.push_back([started, self](solve::State& s) { s.SetFlag(started, s.ActiveInHierarchy(self)); });
  b.AddInertOp(c, "SetPause");
  b.AddOnEnable(c, self, [=](solve::State& s) {
    if (s.Flag(started)) return;
    // Set before the effects, so that an enable of this object raised by one of them cannot run
    // them again.
    s.SetFlag(started, true);
    for (ObjId o : visible) s.SetActive(o, true);
    s.SetActive(next, true);
    for (ObjId o : endVisible) s.SetActive(o, true);
    for (ObjId o : endHidden) s.SetActive(o, false);
    if (!keepSelf) s.Destroy(self);
    for (ObjId o : faded) s.Destroy(o);
    // Update switches these off and later on again; the model has no time in between, so only the
    // final state is applied.
    for (ObjId o : invalid) s.SetActive(o, true);
    s.Log().Wait(seconds);
  });
}

WR_REGISTER_ENUM(
    CrossFadeEvent::eSTEP_LIST,
    {{"NONE", 0}, {"START", 1}, {"WAIT", 2}, {"FADE_START", 3}, {"FADE_WAIT", 4}, {"FADE_END", 5}, {"MAX", 6}});

WR_REGISTER_COMPONENT(CrossFadeEvent) {
  t.Base<Component>();
  t.Field("m_NextObj", &CrossFadeEvent::m_NextObj);
  t.Field("m_FadeTime", &CrossFadeEvent::m_FadeTime);
  t.Field("m_WaitTime", &CrossFadeEvent::m_WaitTime);
  t.Field("m_VisiblePartObj", &CrossFadeEvent::m_VisiblePartObj);
  t.Field("m_FadeoutPartObj", &CrossFadeEvent::m_FadeoutPartObj);
  t.Field("m_EndVisiblePartObj", &CrossFadeEvent::m_EndVisiblePartObj);
  t.Field("m_EndHiddenPartObj", &CrossFadeEvent::m_EndHiddenPartObj);
  t.Field("m_InvalidList", &CrossFadeEvent::m_InvalidList);
  t.Field("m_IsThisObjNotFade", &CrossFadeEvent::m_IsThisObjNotFade);
  t.Field("m_IsThisObjNotDestory", &CrossFadeEvent::m_IsThisObjNotDestory);
  t.Op("SetPause", &CrossFadeEvent::SetPause);
}

}  // namespace wr
