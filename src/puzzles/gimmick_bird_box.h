#pragma once
// GimmickBirdBox: four coloured push buttons that stay down when pressed. Solved when all four
// were pressed in the answer order. Once all four are down they pop up together after
// m_ResetWaitTime; leaving the view pops them up at once.

#include <vector>

#include "platform/pointer.h"
#include "puzzles/gimmick_base.h"

namespace wr {

class GimmickBirdBox : public GimmickBase, public IPointerClick {
 public:
  enum class eWAITSTEP_LIST { NONE = 0, START = 1, WAIT = 2, RESET = 3, END = 4, MAX = 5 };

  // Authored. Each colour: entry 0 tap area, entry 1 released look, entry 2 pressed look.
  std::vector<Ref<GameObject>> m_ButtonBlueList;
  std::vector<Ref<GameObject>> m_ButtonRedList;
  std::vector<Ref<GameObject>> m_ButtonYerrowList;
  std::vector<Ref<GameObject>> m_ButtonPinkList;
  std::vector<Ref<GameObject>> m_AnsButtonList;  // the four tap areas in answer order
  float m_ResetWaitTime = 1.0f;
  AudioClipRef m_PushSe;

  // Run time.
  int m_NowIndex = 0;
  eWAITSTEP_LIST m_eWaitStep = eWAITSTEP_LIST::NONE;
  float m_ResetTime = 0;

  void OnPointerClick(const PointerEventData& data) override;

 protected:
  void Update() override;
  void OnDisable() override;
  bool IsSuc() override;

  // The colour list whose tap area is obj (blue, pink, red, yellow), or null.
  std::vector<Ref<GameObject>>* GetButtonList(const Ref<GameObject>& obj);
  void ResetButton();
  void ResetButton(std::vector<Ref<GameObject>>& buttonList);
};

}  // namespace wr
