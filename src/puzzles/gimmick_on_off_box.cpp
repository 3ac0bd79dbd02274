/*
 * Keeps one on/off flag per lamp in m_InputList, index for index with m_RenderList. Start reads
 * the flags from the authored pictures; from then on the pictures are drawn from the flags. A tap
 * picks one of six lamp lists, InputExec flips the matching flags and ChangeTex redraws. IsSuc
 * compares the flags with the answer and also blocks taps once they agree.
 */
#include "puzzles/gimmick_on_off_box.h"
#include "solver/solve_rule.h"

#include "platform/log.h"
#include "platform/reflection.h"
#include "platform/sprite_renderer.h"
#include "platform/world.h"

namespace wr {

namespace {
bool SameSprite(const SpriteRef& a, const SpriteRef& b) {
  // Equal paths count as the same picture even through different references; a null never matches
  // a set one.
  if (a == b) return true;
  return a && b && a->path == b->path;
}
}  // namespace

void GimmickOnOffBox::Start() {
  GimmickBase::Start();
  const SpriteRef off = m_SpriteList.empty() ? SpriteRef() : m_SpriteList[0];
  m_InputList.clear();
  // A null lamp still gets an entry, off, so that flag k stays with lamp k.
  for (const auto& lamp : m_RenderList) m_InputList.push_back(lamp && !SameSprite(lamp->sprite, off));
}

void GimmickOnOffBox::OnPointerClick(const PointerEventData& data) {
  if (IsSuc()) return;
  const int i = puzzles::IndexOf(m_ButtonList, data.hitObject);
  if (i < 0) return;
  const std::vector<Ref<SpriteRenderer>>* lines[] = {&m_Row1List, &m_Row2List, &m_Row3List,
                                                     &m_Col1List, &m_Col2List, &m_Col3List};
  if (i < 6) InputExec(*lines[i]);
  PlaySe(m_TouchSe);
}

void GimmickOnOffBox::InputExec(const std::vector<Ref<SpriteRenderer>>& list) {
  for (const auto& lamp : list) {
    bool found = false;
    for (size_t k = 0; k < m_RenderList.size() && k < m_InputList.size(); ++k) {
      // Matched by identity: a lamp shared by row 1 and column 1 flips one flag, so tapping both
      // buttons leaves it as it was.
      if (lamp && m_RenderList[k] == lamp) {
        m_InputList[k] = !m_InputList[k];
        found = true;
        break;
      }
    }
    if (!found) Log::Warning(WarnPrefix() + "a lamp of a row or column list is not in m_RenderList");
  }
  ChangeTex();
}

void GimmickOnOffBox::ChangeTex() {
  if (m_SpriteList.size() < 2) {
    Log::Warning(WarnPrefix() + "m_SpriteList needs an off and an on picture");
    return;
  }
  for (size_t k = 0; k < m_RenderList.size() && k < m_InputList.size(); ++k) {
    if (m_RenderList[k]) m_RenderList[k]->sprite = m_SpriteList[m_InputList[k] ? 1 : 0];
  }
}

bool GimmickOnOffBox::IsSuc() {
  for (size_t k = 0; k < m_AnswerList.size(); ++k) {
    // An answer entry without a lamp fails; lamps beyond the answer's length are not checked.
    if (k >= m_InputList.size() || m_InputList[k] != m_AnswerList[k]) return false;
  }
  return true;
}

// One "solve" once the puzzle can be reached; its answer is the play scripts' business.
WR_SOLVE_RULE(GimmickOnOffBox, c, b) {
  c.DescribeSolve(b);
}

WR_REGISTER_COMPONENT(GimmickOnOffBox) {
  t.Base<GimmickBase>();
  t.Field("m_ButtonList", &GimmickOnOffBox::m_ButtonList);
  t.Field("m_RenderList", &GimmickOnOffBox::m_RenderList);
  t.Field("m_SpriteList", &GimmickOnOffBox::m_SpriteList);
  t.Field("m_Row1List", &GimmickOnOffBox::m_Row1List);
  t.Field("m_Row2List", &GimmickOnOffBox::m_Row2List);
  t.Field("m_Row3List", &GimmickOnOffBox::m_Row3List);
  t.Field("m_Col1List", &GimmickOnOffBox::m_Col1List);
  t.Field("m_Col2List", &GimmickOnOffBox::m_Col2List);
  t.Field("m_Col3List", &GimmickOnOffBox::m_Col3List);
  t.Field("m_AnswerList", &GimmickOnOffBox::m_AnswerList);
}

}  // namespace wr
