/*
 * Collects reached check points and derives from them the one the player is working on. Both Check
 * forms record through the int one, which adds a point just once, and GetNowCheckPoint finds the
 * first gap in that list. SetState stores the current point beside the hint state and GetState
 * compares the two, so Check itself needs no step to reset the hints.
 */
#include "hints/hint_manager.h"
#include "solver/solve_rule.h"

#include <cstdlib>

#include <algorithm>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/reflection.h"

namespace wr {

namespace {
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> fields;
  size_t begin = 0;
  while (true) {
    size_t at = text.find(separator, begin);
    fields.push_back(text.substr(begin, at == std::string::npos ? std::string::npos : at - begin));
    if (at == std::string::npos) return fields;
    begin = at + 1;
  }
}

// The fields are authored decimal integers; anything else reads as "no number".
bool ToInt(const std::string& text, int& out) {
  if (text.empty()) return false;
  size_t used = 0;
  try {
    out = std::stoi(text, &used);
  } catch (const std::exception&) {
    return false;
  }
  // stoi stops at the first character it cannot use, so "12a" gives 12 with 2 of 3 characters used
  // and is refused; `out` has been written by then.
  return used == text.size();
}
}  // namespace

void HintManager::Start() {
  const std::string& name = Owner().Name();
  int stage = 0;
  // The size test comes first because size() - 2 would wrap round for a shorter name. "Stage07"
  // gives "07" and so stage 7.
  if (name.size() >= 2 && ToInt(name.substr(name.size() - 2), stage)) {
    m_StageNo = stage;
  } else {
    Log::Warning("HintManager on " + name + ": the object name does not end in a two-digit stage number");
  }
}

void HintManager::Check(int point) {
  if (std::find(m_NowCheckPointList.begin(), m_NowCheckPointList.end(), point) == m_NowCheckPointList.end()) {
    m_NowCheckPointList.push_back(point);
  }
}

void HintManager::Check(const std::string& point) {
  std::vector<std::string> fields = Split(point, '_');
  if (fields.size() != 3) return;
  int checkPoint = 0, parts = 0;
  if (!ToInt(fields[0], checkPoint) || !ToInt(fields[1], parts)) {
    Log::Warning("HintManager on " + Owner().Name() + ": check point text \"" + point + "\" is not C_N_K; ignored");
    return;
  }
  // Stored before the scan, so that the last missing part counts itself. For "5_2_1" the scan
  // looks for "5_2_0" and "5_2_1"; parts may come in either order, but each text must match
  // exactly.
  m_MultiCheckPointList.push_back(point);
  for (int k = 0; k < parts; ++k) {
    std::string part = fields[0] + "_" + fields[1] + "_" + std::to_string(k);
    if (std::find(m_MultiCheckPointList.begin(), m_MultiCheckPointList.end(), part) == m_MultiCheckPointList.end()) {
      return;
    }
  }
  Check(checkPoint);
}

int HintManager::GetNowCheckPoint() const {
  // Points may be reached out of order: with 1, 2 and 4 in the list the answer is 3, and reaching
  // 3 then moves it to 5.
  int point = 1;
  while (std::find(m_NowCheckPointList.begin(), m_NowCheckPointList.end(), point) != m_NowCheckPointList.end()) ++point;
  return point;
}

void HintManager::SetState(eHINTSTATE_LIST eState) {
  m_eNowState = eState;
  m_OpenCheckPoint = GetNowCheckPoint();
}

HintManager::eHINTSTATE_LIST HintManager::GetState() {
  // A state set while point 3 was current is dropped after Check(3), when the current point
  // becomes 4 or higher; the stored state is cleared too.
  if (m_OpenCheckPoint == GetNowCheckPoint()) return m_eNowState;
  m_eNowState = eHINTSTATE_LIST::NONE;
  return eHINTSTATE_LIST::NONE;
}

WR_REGISTER_ENUM(HintManager::eHINTSTATE_LIST, {{"NONE", 0}, {"HINT1_OPEN", 1}, {"HINT2_OPEN", 2}});

// Check points are what the solver reports as reached; they change nothing a player can do.
WR_SOLVE_RULE(HintManager, c, b) {
  solve::Model* model = &b.model();
  b.AddOp(
      c, "Check", [](solve::State& s, const solve::OpArgs& a) { s.Log().points.push_back(a.arg.AsInt()); },
      [model](const solve::OpArgs& a, solve::ObjId root) { model->authoredPoints[a.arg.AsInt()].insert(root); });
  // atoi stops at the first underscore, so "5_2_1" is filed under 5, the same key a plain Check
  // with 5 uses.
  b.AddOp(
      c, "CheckMulti", [](solve::State& s, const solve::OpArgs& a) { s.Log().pointParts.push_back(a.arg.AsString()); },
      [model](const solve::OpArgs& a, solve::ObjId root) {
        // "C_N_K": part K of the N that check point C needs.
        model->authoredPoints[std::atoi(a.arg.AsString().c_str())].insert(root);
      });
  b.AddInertOp(c, "SetState");
}

WR_REGISTER_COMPONENT(HintManager) {
  t.Base<Component>();
  t.Field("m_NowCheckPointList", &HintManager::m_NowCheckPointList);
  t.Field("m_MultiCheckPointList", &HintManager::m_MultiCheckPointList);
  t.Field("m_eNowState", &HintManager::m_eNowState);
  t.Field("m_StageNo", &HintManager::m_StageNo);
  t.Field("m_OpenCheckPoint", &HintManager::m_OpenCheckPoint);
  t.Op("Check", static_cast<void (HintManager::*)(int)>(&HintManager::Check));
  // One operation per name in the registry: the multi-part text form is bound as CheckMulti.
  t.Op("CheckMulti", static_cast<void (HintManager::*)(const std::string&)>(&HintManager::Check));
  t.Op("SetState", &HintManager::SetState);
}

}  // namespace wr
