#pragma once
// GimmickBase: the common protocol of every puzzle. A subclass keeps the puzzle's state, handles
// the player's taps and answers IsSuc(); the base asks it once per frame and, on the first yes,
// locks the listed controls, plays the success sound, raises m_Events, waits m_WaitTime, swaps
// the listed parts, plays the change sound and calls ExecSuc(). After that it never asks again.
//
// Subclasses that extend Start() or Update() call the base's version first. The base takes no
// input and does nothing when its object becomes inactive: the step and the countdown simply
// pause until the object is active again.

#include <vector>

#include "platform/assets.h"
#include "platform/authored_event.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "solver/model.h"

namespace wr {

namespace solve {
class Builder;
}

class BgChanger;

class GimmickBase : public Component {
 public:
  enum class eSTEP_LIST { NONE = 0, CHECK = 1, WAIT = 2, CHANGE_BG = 3, END = 4, MAX = 5 };

  // Authored.
  std::vector<Ref<GameObject>> m_SucInvalidList;  // inactive during the success wait
  std::vector<Ref<GameObject>> m_ErasePartObj;    // hidden at the change step
  std::vector<Ref<GameObject>> m_VisiblePartObj;  // shown at the change step
  float m_WaitTime = 1.0f;                        // seconds between success and change step
  AudioClipRef m_SucSe;
  AudioClipRef m_ChangeSe;
  AudioClipRef m_TouchSe;  // the ordinary press sound; played by subclasses, never by the base
  AuthoredEvent m_Events;  // raised once, at the success

  eSTEP_LIST Step() const { return m_eStep; }

  // The stage solver's witness replays solve a puzzle without playing its answer: the next check
  // counts as answered.
  void SolveNow() { m_bSolveNow = true; }
  // The solver's view of the protocol: one "solve" while the puzzle's object is active and
  // `reachable` holds, then the locked controls, the event, the swap and `extra` (what the
  // subclass's ExecSuc does in the model). With `answered`, a puzzle whose state the model
  // follows itself succeeds on its own once that holds, instead of by a "solve" move. Returns the
  // model's "solved" flag.
  int DescribeSolve(solve::Builder& b, solve::Guard reachable = {}, solve::Effect extra = {},
                    solve::Guard answered = {});

 protected:
  // The answer check. Called every frame while in CHECK and from tap handlers: no side effects.
  virtual bool IsSuc() = 0;
  // Runs once, at the end of the change step.
  virtual void ExecSuc() {}

  void Start() override;
  void Update() override;

  // A background changer is known and busy switching room views.
  bool IsChangeBg() const;

  // Plays an effect through the sound manager with no fade-in; an unset clip plays nothing.
  void PlaySe(const AudioClipRef& clip) const;
  // Sets the active flag of every listed object; empty entries are skipped with a warning.
  void SetListActive(const std::vector<Ref<GameObject>>& list, bool active, const char* listName) const;
  // "GimmickX on /path/obj: " for warnings.
  std::string WarnPrefix() const;

  eSTEP_LIST m_eStep = eSTEP_LIST::NONE;
  float m_Time = 0;
  Ref<BgChanger> m_BgChanger;  // looked up at start-up, never authored
  bool m_bSolveNow = false;
};

namespace puzzles {
// The puzzles' one way to play an effect: PlaySE(clip, 0) on the sound manager, when there is one.
void PlaySe(const AudioClipRef& clip);
// True while the changer exists and its step is not NONE.
bool IsChanging(const Ref<BgChanger>& changer);
// Index of obj in list by identity, -1 when absent or empty.
int IndexOf(const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& obj);
}  // namespace puzzles

}  // namespace wr
