/*
 * Tracks four push buttons with two pieces of state: m_NowIndex, how far the answer order has been
 * followed, and m_eWaitStep, the timer that pops the buttons up again. A tap moves both, while
 * Update runs the base's sequence and then the timer. The active flag of a button's tap area
 * doubles as its "still up" state, which the tap handler reads to find out when all are down.
 */
#include "puzzles/gimmick_bird_box.h"
#include "solver/solve_rule.h"

#include "platform/log.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "platform/world.h"

namespace wr {

namespace {
enum ButtonPart { kTapArea = 0, kReleased = 1, kPressed = 2, kParts = 3 };
constexpr int kButtons = 4;

// Tolerates a colour list that is too short or has an empty entry; that part is skipped.
void SetPart(std::vector<Ref<GameObject>>& list, int part, bool active) {
  if (part < static_cast<int>(list.size()) && list[part]) list[part]->SetActive(active);
}
}  // namespace

std::vector<Ref<GameObject>>* GimmickBirdBox::GetButtonList(const Ref<GameObject>& obj) {
  if (!obj) return nullptr;
  for (auto* list : {&m_ButtonBlueList, &m_ButtonPinkList, &m_ButtonRedList, &m_ButtonYerrowList}) {
    if (!list->empty() && list->front() == obj) return list;
  }
  return nullptr;
}

void GimmickBirdBox::OnPointerClick(const PointerEventData& data) {
  const Ref<GameObject>& hit = data.hitObject;
  bool pressedNow = false;
  bool inOrder = false;
  // The loop goes on after a match at the wrong position, so a tap area listed twice can still
  // match at its later entry.
  for (size_t i = 0; i < m_AnsButtonList.size(); ++i) {
    if (!hit || m_AnsButtonList[i] != hit) continue;
    std::vector<Ref<GameObject>>* button = GetButtonList(hit);
    if (!button) {
      Log::Warning(WarnPrefix() + hit->Name() + " is in m_AnsButtonList but in no colour list");
      break;
    }
    // On a second pass for the same button the area is already inactive, so the sound plays once
    // per press.
    if (button->front()->activeSelf()) {
      PlaySe(m_PushSe);
      pressedNow = true;
    }
    // Down: no longer tappable until the buttons are released.
    SetPart(*button, kTapArea, false);
    SetPart(*button, kReleased, false);
    SetPart(*button, kPressed, true);
    if (static_cast<int>(i) == m_NowIndex) {
      m_NowIndex = static_cast<int>(i) + 1;
      inOrder = true;
      break;
    }
  }
  // A press out of order loses all progress, but the buttons stay down. With answer A, B, C, D and
  // A already pressed, tapping C sets the index back to 0; A can't be tapped again until B and D
  // are down too and the reset has run.
  if (!inOrder && pressedNow) m_NowIndex = 0;

  // Empty entries count as down, so they don't hold back the timer.
  bool anyUp = false;
  for (const auto& area : m_AnsButtonList) {
    if (area && area->activeSelf()) anyUp = true;
  }
  if (!anyUp) m_eWaitStep = eWAITSTEP_LIST::START;
}

void GimmickBirdBox::Update() {
  // The base goes first, so its CHECK sees a completed index before the reset below can clear it.
  GimmickBase::Update();
  switch (m_eWaitStep) {
    case eWAITSTEP_LIST::START:
      m_ResetTime = m_ResetWaitTime;
      m_eWaitStep = eWAITSTEP_LIST::WAIT;
      break;
    case eWAITSTEP_LIST::WAIT:
      m_ResetTime -= Time::deltaTime();
      if (m_ResetTime < 0) m_eWaitStep = eWAITSTEP_LIST::RESET;
      break;
    case eWAITSTEP_LIST::RESET:
      ResetButton();
      m_eWaitStep = eWAITSTEP_LIST::END;
      break;
    case eWAITSTEP_LIST::END:
      m_eWaitStep = eWAITSTEP_LIST::NONE;
      break;
    case eWAITSTEP_LIST::NONE:
    case eWAITSTEP_LIST::MAX:
      break;
  }
}

void GimmickBirdBox::ResetButton() {
  ResetButton(m_ButtonBlueList);
  ResetButton(m_ButtonPinkList);
  ResetButton(m_ButtonRedList);
  ResetButton(m_ButtonYerrowList);
  // Goes back together with the buttons; released buttons with an old index would let a new try
  // start in the middle of the answer.
  m_NowIndex = 0;
}

void GimmickBirdBox::ResetButton(std::vector<Ref<GameObject>>& buttonList) {
  SetPart(buttonList, kTapArea, true);
  SetPart(buttonList, kReleased, true);
  SetPart(buttonList, kPressed, false);
}

void GimmickBirdBox::OnDisable() {
  ResetButton();
  // A wait left running would resume when the view is entered again and pop up buttons pressed
  // since then.
  m_eWaitStep = eWAITSTEP_LIST::NONE;
}

bool GimmickBirdBox::IsSuc() {
  // The index is one past the last entry matched, so entries 0 to 3 in order give 4. An answer
  // list with fewer than four entries can't reach it.
  return m_NowIndex == kButtons;
}

WR_REGISTER_ENUM(GimmickBirdBox::eWAITSTEP_LIST,
                 {{"NONE", 0}, {"START", 1}, {"WAIT", 2}, {"RESET", 3}, {"END", 4}, {"MAX", 5}});

// One "solve" once the puzzle can be reached; its answer is the play scripts' business.
WR_SOLVE_RULE(GimmickBirdBox, c, b) {
  c.DescribeSolve(b);
}

WR_REGISTER_COMPONENT(GimmickBirdBox) {
  t.Base<GimmickBase>();
  t.Field("m_ButtonBlueList", &GimmickBirdBox::m_ButtonBlueList);
  t.Field("m_ButtonRedList", &GimmickBirdBox::m_ButtonRedList);
  t.Field("m_ButtonYerrowList", &GimmickBirdBox::m_ButtonYerrowList);
  t.Field("m_ButtonPinkList", &GimmickBirdBox::m_ButtonPinkList);
  t.Field("m_AnsButtonList", &GimmickBirdBox::m_AnsButtonList);
  t.Field("m_ResetWaitTime", &GimmickBirdBox::m_ResetWaitTime);
  t.Field("m_PushSe", &GimmickBirdBox::m_PushSe);
}

}  // namespace wr
