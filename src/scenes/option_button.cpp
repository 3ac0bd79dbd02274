#include "scenes/option_button.h"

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
  // One menu at a time: a second press before the first load has happened would stack another.
  if (SceneManager::IsLoaded(OPTION_SCENE)) return;
  SceneManager::LoadSceneAdditive(OPTION_SCENE);
}

WR_REGISTER_COMPONENT(OptionButton) { t.Op("LoadOption", &OptionButton::LoadOption); }

}  // namespace wr
