#pragma once
// HintManager: which check points of the running stage the player has reached, the one being
// worked on, and which of its hints have been unlocked. One per stage scene; nothing is saved.
// The stage's authored events report progress with Check.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/component.h"

namespace wr {

class HintManager : public Component {
 public:
  enum class eHINTSTATE_LIST : int32_t { NONE = 0, HINT1_OPEN = 1, HINT2_OPEN = 2 };

  std::vector<int> m_NowCheckPointList;            // reached, in the order reached
  std::vector<std::string> m_MultiCheckPointList;  // every part text reported, duplicates included
  eHINTSTATE_LIST m_eNowState = eHINTSTATE_LIST::NONE;
  int m_StageNo = 0;         // from the last two characters of the object's name
  int m_OpenCheckPoint = 0;  // the current check point when the state was last set

  // Records check point `point` (once).
  void Check(int point);
  // One part of a check point that needs several: "C_N_K" (check point C, N parts, part K).
  // Check point C is recorded when all N parts have been reported.
  void Check(const std::string& point);
  // The smallest check point from 1 up that has not been reached.
  int GetNowCheckPoint() const;
  void SetState(eHINTSTATE_LIST eState);
  // The unlocked hints, forgotten once the current check point has moved on.
  eHINTSTATE_LIST GetState();

 protected:
  void Start() override;
};

}  // namespace wr
