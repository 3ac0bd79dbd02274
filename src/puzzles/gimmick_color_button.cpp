#include "puzzles/gimmick_color_button.h"
#include "solver/solve_rule.h"

#include "platform/reflection.h"
#include "platform/world.h"
#include "stage/touch_change_tex.h"
#include "state/common_data.h"

namespace wr {

namespace {
constexpr int kOrderBroken = 100;
}

void GimmickColorButton::Awake() {
  if (Ref<GameObject> common = FindWithTag("Common")) {
    if (Ref<CommonData> data = common->GetComponent<CommonData>()) data->ChangeSpriteTex("Textures/icon/", m_ResetBtn);
  }
}

void GimmickColorButton::Start() {
  GimmickBase::Start();
  m_NowIndex = -1;
}

void GimmickColorButton::Judge(int color) {
  if (color >= 0 && color < static_cast<int>(m_ChangeTexList.size())) {
    if (color == m_NowIndex + 1) {
      m_NowIndex = color;
    } else if (color == m_NowIndex) {
      // The same button again keeps the order.
    } else {
      m_NowIndex = color == 0 ? 0 : kOrderBroken;
    }
  }
  if (IsSuc()) {
    // The buttons keep their pictures but stop reacting.
    for (const auto& button : m_ChangeTexList) {
      if (button) button->SetEnabled(false);
    }
  }
}

bool GimmickColorButton::IsSuc() {
  if (m_NowIndex != 3) return false;
  if (m_ChangeTexList.size() < 4) return false;
  int number = 0;
  for (size_t i = 0; i < 4; ++i) {
    if (!m_ChangeTexList[i]) return false;
    number = number * 10 + m_ChangeTexList[i]->m_NowNo;
  }
  return number == m_AnsNo;
}

void GimmickColorButton::OnPointerClick(const PointerEventData& data) {
  if (IsSuc()) return;
  if (data.hitObject && data.hitObject == m_ResetBtn) {
    // The reset counts as having set the first button.
    m_NowIndex = 0;
    for (const auto& button : m_ChangeTexList) {
      if (button) button->SetNo(0);
    }
  }
}

// One "solve" once the puzzle can be reached; its answer is the play scripts' business.
WR_SOLVE_RULE(GimmickColorButton, c, b) {
  b.AddInertOp(c, "Judge");
  c.DescribeSolve(b);
}

WR_REGISTER_COMPONENT(GimmickColorButton) {
  t.Localises([](const GimmickColorButton& g, LocalisedObjects& objects) { objects.Add(g.m_ResetBtn); });
  t.Base<GimmickBase>();
  t.Field("m_ChangeTexList", &GimmickColorButton::m_ChangeTexList);
  t.Field("m_AnsNo", &GimmickColorButton::m_AnsNo);
  t.Field("m_ResetBtn", &GimmickColorButton::m_ResetBtn);
  t.Op("Judge", &GimmickColorButton::Judge);
}

}  // namespace wr
