#pragma once
// GimmickClockRot: a clock set with two buttons, one advancing the hour hand by an hour, the other
// the minute hand by five minutes. Solved when each button's presses, modulo 12, equal its answer.
// The hands show the start time advanced by the presses; the red dial has uneven hour marks.

#include <array>
#include <vector>

#include "platform/pointer.h"
#include "puzzles/gimmick_base.h"

namespace wr {

class Animator;

class GimmickClockRot : public GimmickBase, public IPointerClick {
 public:
  // Angle in degrees of mark i, clockwise from mark 0.
  static constexpr std::array<int, 12> PLAIN_DIAL{0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330};
  static constexpr std::array<float, 12> RED_DIAL{0.0f,   51.5f,  73.5f,  90.0f,  105.0f, 128.5f,
                                                  180.0f, 231.5f, 255.0f, 270.0f, 286.5f, 308.5f};

  // Authored.
  Ref<GameObject> m_ButtonHour;
  Ref<GameObject> m_ButtonMinute;
  Ref<Animator> m_HourAnimator;
  Ref<Animator> m_MinuteAnimator;
  int m_InitHour = 0;
  int m_InitMinute = 0;
  bool m_IsRed = false;
  std::vector<Ref<GameObject>> m_HourHandList;
  std::vector<Ref<GameObject>> m_MinuteHandList;
  int m_AnsHour = 0;    // 0..11
  int m_AnsMinute = 0;  // 0..11

  // Run time.
  int m_HourNum = 0;
  int m_MinuteNum = 0;

  void OnPointerClick(const PointerEventData& data) override;

  // The angle of mark (0..11) on this clock's dial.
  float MarkAngle(int mark) const;

 protected:
  void Start() override;
  bool IsSuc() override;

  void SetClock(int hour, int min);
};

}  // namespace wr
