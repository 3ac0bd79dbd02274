/*
 * Compares a row of dials with a number every frame and runs the success sequence on a match.
 * Start sets the dials and enters CHECK; Update then goes through WAIT and CHANGE_BG to END and
 * NONE, and nothing leads back to CHECK. ResetNo, IsAnswer and the solver's force step share one
 * scheme: they walk the dials from last to first and peel off the lowest decimal digit each time.
 * The solver rule runs the sequence as a single move.
 */
#include "stage/check_number.h"
#include "solver/solve_rule.h"

#include "platform/reflection.h"
#include "platform/time.h"
#include "platform/world.h"
#include "stage/bg_changer.h"
#include "stage/stage_helpers.h"
#include "stage/touch_change_tex.h"

namespace wr {

void CheckNumber::Start() {
  if (!m_BgChanger) m_BgChanger = FindObjectOfType<BgChanger>();
  // The dials get their first digits before checking begins, so authored dial states are not
  // compared with the answer.
  ResetNo();
  m_eStep = eSTEP_LIST::CHECK;
}

void CheckNumber::OnDisable() {
  if (m_bChangeReset) ResetNo();
}

// With three dials and m_InitNo 42, the last gets 2, the middle 4 and the first 0.
void CheckNumber::ResetNo() {
  int32_t n = m_InitNo;
  // The index is unsigned, so it is tested before it is lowered: the body sees size - 1 down to 0,
  // and an empty list is skipped.
  for (size_t i = m_CheckScript.size(); i-- > 0;) {
    // Dials already released with the scene are simply passed over.
    if (const Ref<TouchChangeTex>& dial = m_CheckScript.at(i)) dial->SetNo(n % 10);
    n /= 10;
  }
}

// For three dials and 305 it expects 5 on the last, 0 on the middle and 3 on the first, stopping
// at the first mismatch.
bool CheckNumber::IsAnswer() const {
  int64_t a = m_AnsNo;
  for (size_t i = m_CheckScript.size(); i-- > 0;) {
    const Ref<TouchChangeTex>& dial = m_CheckScript.at(i);
    // A missing dial can show no digit, so the lock stays shut.
    if (!dial || dial->m_NowNo != a % 10) return false;
    a /= 10;
  }
  return true;
}

void CheckNumber::Update() {
  switch (m_eStep) {
    case eSTEP_LIST::CHECK:
      if (!IsAnswer()) break;
      stage::SetActiveRequired(*this, "m_SucInvalidList", m_SucInvalidList, false);
      // Switched off so that the dials cannot be turned during the wait.
      for (const Ref<TouchChangeTex>& dial : m_CheckScript) {
        if (dial) dial->SetEnabled(false);
      }
      stage::PlaySE(m_SucSe);
      m_Events.Invoke();
      m_Time = m_WaitTime;
      m_eStep = eSTEP_LIST::WAIT;
      break;
    case eSTEP_LIST::WAIT:
      m_Time -= Time::deltaTime();
      if (m_Time < 0) m_eStep = eSTEP_LIST::CHANGE_BG;
      break;
    case eSTEP_LIST::CHANGE_BG:
      if (m_BgChanger && m_ChangeBg) {
        if (m_eBGChangeType == eBGCHANGE_TYPE_LIST::INSTANT) {
          m_BgChanger->InstantChange(m_ChangeBg);
        } else {
          m_BgChanger->Change(m_ChangeBg, {}, {});
        }
        // The method carries on after this call, so the sound and the part swap below happen with
        // a view change too.
        Destroy(gameObject());
      }
      stage::PlaySE(m_ChangeSe);
      // Comes before the part lists so that they have the last word: an object also in
      // m_ErasePartObj ends up hidden.
      stage::SetActiveRequired(*this, "m_SucInvalidList", m_SucInvalidList, true);
      stage::SetActiveAll(m_ErasePartObj, false);
      stage::SetActiveAll(m_VisiblePartObj, true);
      m_eStep = eSTEP_LIST::END;
      break;
    case eSTEP_LIST::END:
      m_eStep = eSTEP_LIST::NONE;
      break;
    default:
      break;
  }
}

// A number lock is one "solve" once its dials can be reached; which digits open it is the play
// scripts' business. It fires once: events, the wait, the view change and the part swap.
WR_SOLVE_RULE(CheckNumber, c, b) {
  using solve::ObjId;
  const std::string where = "CheckNumber on " + World::PathOf(c.Owner());
  const ObjId self = b.Self(c);
  std::vector<ObjId> dials;
  for (const Ref<TouchChangeTex>& dial : c.m_CheckScript) {
    if (dial) dials.push_back(b.Obj(dial->gameObject()));
  }
  const int done = b.NewFlag(where + " solved");
  const std::vector<ObjId> invalid = b.Objs(c.m_SucInvalidList);
  const std::vector<ObjId> erase = b.Objs(c.m_ErasePartObj);
  const std::vector<ObjId> visible = b.Objs(c.m_VisiblePartObj);
  solve::Effect events = b.Raise(c.m_Events, where + ": m_Events");
  // Stays empty without a changer or a target view; the move then neither switches the view nor
  // destroys the lock, as in CHANGE_BG.
  solve::Effect change;
  const Ref<BgChanger> changer = c.m_BgChanger ? c.m_BgChanger : FindObjectOfType<BgChanger>();  // as Start looks it up
  if (changer && c.m_ChangeBg) {
    solve::OpArgs args;
    args.arg = EventArg(c.m_ChangeBg);
    change = b.Call(changer, c.m_eBGChangeType == CheckNumber::eBGCHANGE_TYPE_LIST::INSTANT ? "InstantChange" : "Change",
                    args, where);
  }
  const float wait = c.m_WaitTime;
  // The flag makes this a single move; until then the lock and each listed dial must be active in
  // the hierarchy.
  b.AddSolve(c, self,
             [self, dials, done](const solve::State& s) {
               if (s.Flag(done) || !s.ActiveInHierarchy(self)) return false;
               for (ObjId d : dials) {
                 if (!s.ActiveInHierarchy(d)) return false;
               }
               return true;
             },
             [=](solve::State& s) {
               s.SetFlag(done, true);
               for (ObjId o : invalid) s.SetActive(o, false);
               if (events) events(s);
               s.Log().Wait(wait);
               if (change) {
                 change(s);
                 s.Destroy(self);
               }
               for (ObjId o : invalid) s.SetActive(o, true);
               for (ObjId o : erase) s.SetActive(o, false);
               for (ObjId o : visible) s.SetActive(o, true);
             });
}

// The dials are set to the answer, as a player would turn them.
WR_SOLVE_FORCE(CheckNumber, c) {
  // Only the dials are set here; the component's own Update finds the match and runs the sequence.
  // A single digit fits an int, so the cast loses nothing.
  int64_t a = c.m_AnsNo;
  for (size_t i = c.m_CheckScript.size(); i-- > 0;) {
    if (const Ref<TouchChangeTex>& dial = c.m_CheckScript.at(i)) dial->SetNo(static_cast<int>(a % 10));
    a /= 10;
  }
}

WR_REGISTER_ENUM(CheckNumber::eSTEP_LIST,
                 {{"NONE", 0}, {"CHECK", 1}, {"WAIT", 2}, {"CHANGE_BG", 3}, {"END", 4}, {"MAX", 5}});
WR_REGISTER_ENUM(CheckNumber::eBGCHANGE_TYPE_LIST, {{"FADE", 0}, {"INSTANT", 1}});

WR_REGISTER_COMPONENT(CheckNumber) {
  t.Base<Component>();
  t.Field("m_CheckScript", &CheckNumber::m_CheckScript);
  t.Field("m_InitNo", &CheckNumber::m_InitNo);
  t.Field("m_AnsNo", &CheckNumber::m_AnsNo);
  t.Field("m_ChangeBg", &CheckNumber::m_ChangeBg);
  t.Field("m_eBGChangeType", &CheckNumber::m_eBGChangeType);
  t.Field("m_WaitTime", &CheckNumber::m_WaitTime);
  t.Field("m_SucInvalidList", &CheckNumber::m_SucInvalidList);
  t.Field("m_ErasePartObj", &CheckNumber::m_ErasePartObj);
  t.Field("m_VisiblePartObj", &CheckNumber::m_VisiblePartObj);
  t.Field("m_bChangeReset", &CheckNumber::m_bChangeReset);
  t.Field("m_SucSe", &CheckNumber::m_SucSe);
  t.Field("m_ChangeSe", &CheckNumber::m_ChangeSe);
  t.Field("m_Events", &CheckNumber::m_Events);
  t.Field("m_BgChanger", &CheckNumber::m_BgChanger);
  t.Op("ResetNo", &CheckNumber::ResetNo);
}

}  // namespace wr
