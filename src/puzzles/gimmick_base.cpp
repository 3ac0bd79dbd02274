/*
 * Runs the success sequence shared by the puzzles as a state machine, and describes the same
 * sequence to the stage solver. Start arms it in CHECK, where Update polls the subclass's IsSuc; a
 * yes leads through WAIT and CHANGE_BG to END and NONE, at most one step per frame. DescribeSolve
 * repeats the order of those effects in the solver's model, so a change to one needs the same
 * change in the other. The functions in the puzzles namespace hold the null handling that the
 * members rely on.
 */
#include "puzzles/gimmick_base.h"

#include "audio/sound_manager.h"
#include "platform/log.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "platform/world.h"
#include "solver/solve_rule.h"
#include "stage/bg_changer.h"

namespace wr {

void GimmickBase::Start() {
  if (!m_BgChanger) m_BgChanger = FindObjectOfType<BgChanger>();
  m_eStep = eSTEP_LIST::CHECK;
}

void GimmickBase::Update() {
  switch (m_eStep) {
    case eSTEP_LIST::CHECK:
      // A forced solve skips IsSuc but still runs the whole sequence below, the same as a played
      // answer.
      if (!m_bSolveNow && !IsSuc()) break;
      // The controls go off before the sound and the event, so that a listener of m_Events already
      // finds them inactive.
      SetListActive(m_SucInvalidList, false, "m_SucInvalidList");
      m_Time = m_WaitTime;
      PlaySe(m_SucSe);
      m_Events.Invoke();
      m_eStep = eSTEP_LIST::WAIT;
      break;
    case eSTEP_LIST::WAIT:
      m_Time -= Time::deltaTime();
      // The swap has a frame of its own after the countdown. With m_WaitTime 0 and frames of 0.016
      // s, the first WAIT frame brings m_Time to -0.016 and the parts change on the next frame.
      if (m_Time < 0) m_eStep = eSTEP_LIST::CHANGE_BG;
      break;
    case eSTEP_LIST::CHANGE_BG:
      // The erase list comes after the reactivation, so an object on both lists ends hidden.
      SetListActive(m_SucInvalidList, true, "m_SucInvalidList");
      for (const auto& obj : m_ErasePartObj) {
        if (obj) obj->SetActive(false);
      }
      // Runs last of the three lists, so an object that is also on the erase list ends shown.
      for (const auto& obj : m_VisiblePartObj) {
        if (obj) obj->SetActive(true);
      }
      PlaySe(m_ChangeSe);
      // Called after the swap, so the subclass's override sees the parts in their final state.
      ExecSuc();
      m_eStep = eSTEP_LIST::END;
      break;
    case eSTEP_LIST::END:
      m_eStep = eSTEP_LIST::NONE;
      break;
    case eSTEP_LIST::NONE:
    case eSTEP_LIST::MAX:
      break;
  }
}

bool GimmickBase::IsChangeBg() const {
  return puzzles::IsChanging(m_BgChanger);
}

void GimmickBase::PlaySe(const AudioClipRef& clip) const {
  puzzles::PlaySe(clip);
}

void GimmickBase::SetListActive(const std::vector<Ref<GameObject>>& list, bool active, const char* listName) const {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i]) {
      list[i]->SetActive(active);
    } else {
      Log::Warning(WarnPrefix() + listName + "[" + std::to_string(i) + "] is empty; skipped");
    }
  }
}

std::string GimmickBase::WarnPrefix() const {
  GameObject* owner = gameObject().Get();
  return TypeName() + " on " + (owner ? World::PathOf(*owner) : std::string("(detached)")) + ": ";
}

namespace puzzles {

void PlaySe(const AudioClipRef& clip) {
  if (!clip) return;
  if (Ref<SoundManager> sound = SoundManager::Instance()) sound->PlaySE(clip, 0.0f);
}

bool IsChanging(const Ref<BgChanger>& changer) {
  return changer && changer->m_eStep != BgChanger::eSTEP_LIST::NONE;
}

int IndexOf(const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& obj) {
  // Without this test a null obj would match the first empty entry of the list and return a
  // valid-looking index.
  if (!obj) return -1;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == obj) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace puzzles

// Builds the success effect once and hooks it up in one of two ways: a watcher that fires when
// `answered` holds, or a solve move offered to the search. `reachable` is consulted for the move
// alone.
int GimmickBase::DescribeSolve(solve::Builder& b, solve::Guard reachable, solve::Effect extra, solve::Guard answered) {
  using solve::ObjId;
  const std::string where = TypeName() + " on " + World::PathOf(Owner());
  const ObjId self = b.Self(*this);
  const int done = b.NewFlag(where + " solved");
  const std::vector<ObjId> invalid = b.Objs(m_SucInvalidList);
  const std::vector<ObjId> erase = b.Objs(m_ErasePartObj);
  const std::vector<ObjId> visible = b.Objs(m_VisiblePartObj);
  solve::Effect events = b.Raise(m_Events, where + ": m_Events");
  const float wait = m_WaitTime;
  // Captures ids, flag and wait by value, because the effect is handed to the builder and must not
  // depend on this call's locals.
  solve::Effect success = [=](solve::State& s) {
    // Both guards below test this flag, so setting it makes the success happen once.
    s.SetFlag(done, true);
    for (ObjId o : invalid) s.SetActive(o, false);
    if (events) events(s);
    s.Log().Wait(wait);
    for (ObjId o : invalid) s.SetActive(o, true);
    for (ObjId o : erase) s.SetActive(o, false);
    for (ObjId o : visible) s.SetActive(o, true);
    if (extra) extra(s);
    s.Log().Settle(0.4f);
  };
  if (answered) {
    b.AddWatcher(*this, [self, done, answered](const solve::State& s) {
      return !s.Flag(done) && s.ActiveInHierarchy(self) && answered(s);
    }, success);
    return done;
  }
  b.AddSolve(*this, self,
             [self, done, reachable](const solve::State& s) {
               return !s.Flag(done) && s.ActiveInHierarchy(self) && (!reachable || reachable(s));
             },
             success);
  return done;
}

WR_SOLVE_FORCE(GimmickBase, c) { c.SolveNow(); }

WR_REGISTER_ENUM(GimmickBase::eSTEP_LIST,
                 {{"NONE", 0}, {"CHECK", 1}, {"WAIT", 2}, {"CHANGE_BG", 3}, {"END", 4}, {"MAX", 5}});

WR_REGISTER_COMPONENT(GimmickBase) {
  // IsSuc is pure virtual, so the class cannot be created by itself.
  t.Abstract();
  t.Base<Component>();
  t.Field("m_SucInvalidList", &GimmickBase::m_SucInvalidList);
  t.Field("m_ErasePartObj", &GimmickBase::m_ErasePartObj);
  t.Field("m_VisiblePartObj", &GimmickBase::m_VisiblePartObj);
  t.Field("m_WaitTime", &GimmickBase::m_WaitTime);
  t.Field("m_SucSe", &GimmickBase::m_SucSe);
  t.Field("m_ChangeSe", &GimmickBase::m_ChangeSe);
  t.Field("m_TouchSe", &GimmickBase::m_TouchSe);
  t.Field("m_Events", &GimmickBase::m_Events);
}

}  // namespace wr
