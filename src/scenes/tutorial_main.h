#pragma once
// TutorialMain: stage 1's walk through the item bar. Four instruction panels, each shown when the
// player has done the previous thing: the first close-up has closed, an item is selected, its
// close-up is open, and it is closed again. An authored event at the end saves the tutorial as
// finished. The first prompt (tishi6) waits until the stage's title card has gone, so the two never
// stand over each other.

#include <cstdint>

#include "platform/component.h"
#include "platform/game_object.h"

namespace wr {

class CommonData;
class ItemManager;
class StageName;

class TutorialMain : public Component {
 public:
  enum class eSTEP_LIST : int32_t { NO01 = 0, NO02 = 1, NO03 = 2, NO04 = 3, NO05 = 4 };

  Ref<GameObject> m_Gate;
  Ref<GameObject> m_Tutorial01Visible;
  Ref<GameObject> m_Tutorial02Visible;
  Ref<GameObject> m_Tutorial03Visible;
  Ref<GameObject> m_Tutorial04Visible;
  Ref<GameObject> tishi6;
  Ref<GameObject> tishi7;

  Ref<CommonData> m_CommonData;
  Ref<ItemManager> m_ItemManager;
  eSTEP_LIST m_eStep = eSTEP_LIST::NO01;
  // The title card tishi6 waits for; empty once it has gone (or when there was none).
  Ref<StageName> m_TitleCard;
  bool m_IsTitleWait = false;

  void showTishi7();
  void SaveTutorialEnd();

 protected:
  void Start() override;
  void Update() override;

 private:
  // Shows tishi6 once the title card it waits for has been destroyed.
  void ShowFirstPromptAfterTitle();
};

}  // namespace wr
