#include "stage/touch_change_tex.h"
#include "solver/solve_rule.h"

#include "platform/log.h"
#include "platform/reflection.h"
#include "platform/sprite_renderer.h"
#include "stage/stage_helpers.h"

namespace wr {

void TouchChangeTex::Awake() {
  m_SpriteRenderer = GetComponent<SpriteRenderer>();
}

void TouchChangeTex::SetNo(int32_t no) {
  m_NowNo = no;
  if (no < 0 || static_cast<size_t>(no) >= m_NumTexList.size()) return;
  if (m_SpriteRenderer) m_SpriteRenderer->sprite = m_NumTexList.at(static_cast<size_t>(no));
}

void TouchChangeTex::OnTap() {
  // A dial the number watcher has locked takes no more taps.
  if (!enabled()) return;
  if (m_NumTexList.empty()) {
    Log::Warning("m_NumTexListにテクスチャがセットされていません");
    return;
  }
  // Wide arithmetic and a non-negative remainder: an out-of-range index set through SetNo still
  // steps onto a real face.
  const int64_t count = static_cast<int64_t>(m_NumTexList.size());
  int64_t next = (static_cast<int64_t>(m_NowNo) + 1) % count;
  if (next < 0) next += count;
  SetNo(static_cast<int32_t>(next));

  stage::PlaySE(m_TouchSe);
  m_Events.Invoke();
}

// Stage solver: A dial: its digits are the number lock's answer, the play scripts' business.
WR_SOLVE_INERT(TouchChangeTex);

WR_REGISTER_COMPONENT(TouchChangeTex) {
  t.Base<Component>();
  t.Field("m_NumTexList", &TouchChangeTex::m_NumTexList);
  t.Field("m_NowNo", &TouchChangeTex::m_NowNo);
  t.Field("m_TouchSe", &TouchChangeTex::m_TouchSe);
  t.Field("m_Events", &TouchChangeTex::m_Events);
  t.Op("SetNo", &TouchChangeTex::SetNo);
}

}  // namespace wr
