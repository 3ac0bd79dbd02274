#pragma once
// StageName: the stage title card. Shows the stage's name over the opening view and fades itself
// away; once the ending has been seen (and the stage has a bonus variant) it first asks whether
// to play the stage or its bonus variant.

#include <cstdint>
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/game_object.h"

namespace wr {

class CommonData;
class ItemManager;
class ItemData;
class SpriteRenderer;
class CharaManager;

class StageName : public Component {
 public:
  enum class eSTEP_LIST : int32_t { NONE = 0, START = 1, WAIT = 2, KEYWAIT = 3, FADE = 4, END = 5, MAX = 6 };

  // ---- authored
  Ref<GameObject> m_SelectData;
  Ref<GameObject> m_NormalStage;
  Ref<GameObject> m_BonusStage;  // may be empty: no bonus variant
  std::vector<Ref<ItemData>> m_ItemList;
  float m_WaitTime = 0;
  float m_FadeTime = 0;
  Ref<SpriteRenderer> m_StageNameRender;
  SpriteRef m_StageNameSprite;
  AudioClipRef m_TouchSE;

  // ---- run time
  std::vector<Ref<SpriteRenderer>> m_RedererList;
  eSTEP_LIST m_eStep = eSTEP_LIST::NONE;
  float m_Time = 0;
  Ref<CommonData> m_CommonData;
  Ref<ItemManager> m_ItemManager;
  bool m_IsBonusSelect = false;
  Ref<CharaManager> m_CharaManager;

  // Bound to the two buttons of m_SelectData.
  void StartDefaultStage();
  void StartOmakeStage();

 protected:
  void Start() override;
  void Update() override;

 private:
  void StartFadeout();
  bool IsStage01() const;
  // What cannot show again in this visit (the variant not played, the choice once made).
  static void HoldOff(const Ref<GameObject>& object);
};

}  // namespace wr
