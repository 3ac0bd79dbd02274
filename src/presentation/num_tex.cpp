#include "presentation/num_tex.h"
#include "solver/solve_rule.h"

#include "platform/log.h"
#include "platform/reflection.h"
#include "platform/sprite_renderer.h"

namespace wr {

void NumTex::Start() { m_Render = GetComponentInChildren<SpriteRenderer>(); }

void NumTex::SetNo(int no) {
  // A caller may set the number in its own first step, before ours has run.
  if (!m_Render) m_Render = GetComponentInChildren<SpriteRenderer>(true);
  if (!m_Render) {
    Log::Warning("NumTex on " + Owner().Name() + ": no sprite renderer; SetNo(" + std::to_string(no) + ") skipped");
    return;
  }
  if (no < 0 || no >= static_cast<int>(m_NumTexList.size())) {
    Log::Warning("NumTex on " + Owner().Name() + ": no picture for " + std::to_string(no) + " (" +
                 std::to_string(m_NumTexList.size()) + " authored); kept the current one");
    return;
  }
  m_Render->sprite = m_NumTexList.at(static_cast<size_t>(no));
}

// Stage solver: Number pictures.
WR_SOLVE_INERT(NumTex);

WR_REGISTER_COMPONENT(NumTex) {
  t.Base<Component>();
  t.Field("m_NumTexList", &NumTex::m_NumTexList);
  t.Field("m_Render", &NumTex::m_Render);
  t.Op("SetNo", &NumTex::SetNo);
}

}  // namespace wr
