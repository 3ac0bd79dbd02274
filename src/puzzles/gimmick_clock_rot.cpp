/*
 * Turns clock hands by counting button presses. A press adds one to m_HourNum or m_MinuteNum, and
 * SetClock then places every hand afresh from the authored start plus the counts, so no rounding
 * error builds up in the angles. IsSuc judges the counts, not the time shown. They only grow, and
 * are brought into range where they are used.
 */
#include "puzzles/gimmick_clock_rot.h"
#include "solver/solve_rule.h"

#include "platform/animator.h"
#include "platform/reflection.h"
#include "platform/transform_extension.h"
#include "platform/world.h"

namespace wr {

namespace {
constexpr int kMarks = 12;
// A mark number 0..11 for any count, negative ones included.
int Wrap(int value) {
  // In C++ the remainder takes the sign of the left side, hence the second step: -3 gives -3, then
  // 9, while 14 gives 2.
  return ((value % kMarks) + kMarks) % kMarks;
}
}  // namespace

float GimmickClockRot::MarkAngle(int mark) const {
  const int i = Wrap(mark);
  return m_IsRed ? RED_DIAL[i] : static_cast<float>(PLAIN_DIAL[i]);
}

void GimmickClockRot::Start() {
  GimmickBase::Start();
  SetClock(m_InitHour, m_InitMinute);
}

// The hands are independent: minutes past the hour don't carry over, and the hour hand doesn't
// creep. From minute 50, three presses make 65, which is mark 13 and wraps to 1, with the hour
// unchanged.
void GimmickClockRot::SetClock(int hour, int min) {
  const int h = Wrap(hour);
  // Integer division: a minute between marks shows the mark below it.
  const int m = Wrap(min / 5);
  // Negative angles turn the hands clockwise.
  for (const auto& hand : m_HourHandList) {
    if (hand) TransformExtension::SetEulerAnglesZ(*hand->transform(), -MarkAngle(h));
  }
  for (const auto& hand : m_MinuteHandList) {
    if (hand) TransformExtension::SetEulerAnglesZ(*hand->transform(), -MarkAngle(m));
  }
}

void GimmickClockRot::OnPointerClick(const PointerEventData& data) {
  // Once solved, further presses are ignored, so they can't undo the answer.
  if (IsSuc()) return;
  const Ref<GameObject>& hit = data.hitObject;
  if (!hit) return;
  if (hit == m_ButtonHour) {
    m_HourNum += 1;
    SetClock(m_InitHour + m_HourNum, m_InitMinute + 5 * m_MinuteNum);
    PlaySe(m_TouchSe);
    if (m_HourAnimator) m_HourAnimator->SetTrigger("PushTrigger");
  } else if (hit == m_ButtonMinute) {
    m_MinuteNum += 1;
    SetClock(m_InitHour + m_HourNum, m_InitMinute + 5 * m_MinuteNum);
    PlaySe(m_TouchSe);
    if (m_MinuteAnimator) m_MinuteAnimator->SetTrigger("PushTrigger");
  }
}

bool GimmickClockRot::IsSuc() {
  // The answers are numbers of presses modulo 12, not clock readings: an answer of 3 is met by 3
  // or 15 presses, and from hour 10 the hand then stands at mark 1. A value outside 0..11 can't
  // match.
  return m_HourNum % kMarks == m_AnsHour && m_MinuteNum % kMarks == m_AnsMinute;
}

// One "solve" once the puzzle can be reached; its answer is the play scripts' business.
WR_SOLVE_RULE(GimmickClockRot, c, b) {
  c.DescribeSolve(b);
}

WR_REGISTER_COMPONENT(GimmickClockRot) {
  t.Base<GimmickBase>();
  t.Field("m_ButtonHour", &GimmickClockRot::m_ButtonHour);
  t.Field("m_ButtonMinute", &GimmickClockRot::m_ButtonMinute);
  t.Field("m_HourAnimator", &GimmickClockRot::m_HourAnimator);
  t.Field("m_MinuteAnimator", &GimmickClockRot::m_MinuteAnimator);
  t.Field("m_InitHour", &GimmickClockRot::m_InitHour);
  t.Field("m_InitMinute", &GimmickClockRot::m_InitMinute);
  t.Field("m_IsRed", &GimmickClockRot::m_IsRed);
  t.Field("m_HourHandList", &GimmickClockRot::m_HourHandList);
  t.Field("m_MinuteHandList", &GimmickClockRot::m_MinuteHandList);
  t.Field("m_AnsHour", &GimmickClockRot::m_AnsHour);
  t.Field("m_AnsMinute", &GimmickClockRot::m_AnsMinute);
}

}  // namespace wr
