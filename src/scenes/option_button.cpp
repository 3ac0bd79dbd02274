#include "scenes/option_button.h"
#include "solver/solve_rule.h"

#include "platform/reflection.h"
#include "platform/scene_manager.h"
#include "presentation/fade_board.h"
#include "scenes/scene_util.h"
#include "state/common_data.h"

namespace wr {

void OptionButton::Start() { m_CommonData = CommonData::FindCommon(); }

void OptionButton::LoadOption() {
  if (!m_CommonData) m_CommonData = CommonData::FindCommon();
  if (!FadeIdle(FadeBoardOf(m_CommonData))) return;
  SceneManager::LoadSceneAdditive(OPTION_SCENE);
}

// Stage solver: The options button; the menu changes nothing in a room.
WR_SOLVE_INERT(OptionButton);

WR_REGISTER_COMPONENT(OptionButton) { t.Op("LoadOption", &OptionButton::LoadOption); }

}  // namespace wr
