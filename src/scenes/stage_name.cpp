/*
 * Runs the opening card as a small step machine and, where a choice is offered, swaps the normal
 * room for the bonus one. Start decides once whether there is a choice. Update then goes through
 * START, WAIT, FADE and END by timer, or rests in KEYWAIT until a button handler acts. Both routes
 * meet in StartFadeout and end with the card's object destroyed, which TutorialMain takes as the
 * sign that the card has gone.
 */
#include "scenes/stage_name.h"
#include "solver/solve_rule.h"

#include "audio/sound_manager.h"
#include "inventory/item_data.h"
#include "inventory/item_manager.h"
#include "platform/camera.h"
#include "platform/reflection.h"
#include "platform/sprite_renderer.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "scenes/scene_util.h"
#include "stage/chara_manager.h"
#include "state/common_data.h"

namespace wr {

bool StageName::IsStage01() const {
  return m_CommonData && m_CommonData->m_eNowScene == CommonData::eSCENE_LIST::STAGE01;
}

void StageName::Start() {
  // Collected once, and the fade works on this list alone, so a renderer added to the card later
  // would keep its alpha.
  m_RedererList = Owner().GetComponentsInChildren<SpriteRenderer>(true);

  m_CommonData = CommonData::FindCommon();
  if (m_CommonData) {
    if (m_CommonData->IsEndingFlag() && m_BonusStage) {
      m_IsBonusSelect = true;
      if (m_StageNameRender) m_StageNameRender->sprite = m_StageNameSprite;
    }
    // Follows the flag both ways, so a panel left visible in the authored scene is hidden when
    // there is nothing to choose.
    SetActiveIf(m_SelectData, m_IsBonusSelect);
  }
  // Without the choice neither the choice panel nor the bonus variant can show in this visit:
  // nothing of them is prepared ahead.
  if (!m_IsBonusSelect) {
    HoldOff(m_SelectData);
    HoldOff(m_BonusStage);
  }

  Ref<Canvas> canvas = Owner().GetComponentInChildren<Canvas>(true);
  Ref<GameObject> cameraObject = FindObject("Main Camera");
  if (canvas && cameraObject) canvas->worldCamera = cameraObject->GetComponent<Camera>();

  m_CharaManager = FindObjectOfType<CharaManager>();
  if (m_CharaManager && IsStage01()) m_CharaManager->SetIsNotSleep(true);

  if (m_SelectData && m_CommonData) {
    for (const Ref<Button>& button : m_SelectData->GetComponentsInChildren<Button>(true)) {
      if (button) m_CommonData->ChangeButtonTex("Textures/icon/", button->gameObject());
    }
  }
  m_eStep = eSTEP_LIST::START;
}

void StageName::Update() {
  switch (m_eStep) {
    case eSTEP_LIST::START:
      m_Time = m_WaitTime;
      // KEYWAIT does not count m_Time down; StartFadeout overwrites it once a button is pressed.
      m_eStep = m_IsBonusSelect ? eSTEP_LIST::KEYWAIT : eSTEP_LIST::WAIT;
      break;
    case eSTEP_LIST::WAIT:
      m_Time -= Time::deltaTime();
      if (m_Time < 0) StartFadeout();
      break;
    case eSTEP_LIST::FADE:
      m_Time -= Time::deltaTime();
      // With m_FadeTime 2 and 0.5 seconds left the alpha is 0.25. The frame that takes m_Time
      // below zero writes no alpha, and the object goes on the next Update.
      if (m_Time >= 0) {
        // A zero fade time would divide by zero; the card is then simply transparent.
        float alpha = m_FadeTime > 0 ? m_Time / m_FadeTime : 0.0f;
        for (const Ref<SpriteRenderer>& renderer : m_RedererList) {
          if (renderer) renderer->color.a = alpha;
        }
      } else {
        m_eStep = eSTEP_LIST::END;
      }
      break;
    case eSTEP_LIST::END:
      Destroy(gameObject());
      // Leaving END keeps a further Update from destroying the object a second time.
      m_eStep = eSTEP_LIST::NONE;
      break;
    case eSTEP_LIST::NONE:
    case eSTEP_LIST::KEYWAIT:
    case eSTEP_LIST::MAX:
      break;
  }
}

void StageName::HoldOff(const Ref<GameObject>& object) {
  if (object) object->SetHeldOff(true);
}

// Shared exit of the timer and both buttons. The characters are set going here, as the card begins
// to fade, not when it has gone.
void StageName::StartFadeout() {
  m_Time = m_FadeTime;
  if (m_CharaManager) m_CharaManager->StartCharaIdle();
  m_eStep = eSTEP_LIST::FADE;
}

void StageName::StartDefaultStage() {
  SetActiveIf(m_NormalStage, true);
  SetActiveIf(m_BonusStage, false);
  HoldOff(m_BonusStage);
  // Hidden with the tap itself, so the buttons cannot be pressed again while the card fades.
  SetActiveIf(m_SelectData, false);
  HoldOff(m_SelectData);
  StartFadeout();
  PlaySEIf(m_TouchSE);
}

void StageName::StartOmakeStage() {
  SetActiveIf(m_NormalStage, false);
  SetActiveIf(m_BonusStage, true);
  HoldOff(m_NormalStage);
  // Looked up only now, because no other method of this class uses the item bar.
  m_ItemManager = FindObjectOfType<ItemManager>();
  if (m_ItemManager) {
    for (const Ref<ItemData>& icon : m_ItemList) {
      if (icon) m_ItemManager->AddItem(icon, true);
    }
    m_ItemManager->SetPieceNumMax();
    m_ItemManager->ChangePage(-1);
  }
  SetActiveIf(m_SelectData, false);
  HoldOff(m_SelectData);
  StartFadeout();
  PlaySEIf(m_TouchSE);
  if (IsStage01()) {
    // Silences the second music channel, on which MainStage01 plays its ambient loop. Bonus
    // variants of other stages keep theirs.
    if (Ref<SoundManager> sound = SoundManager::Instance()) sound->StopBGM2(0);
  }
}

WR_REGISTER_ENUM(StageName::eSTEP_LIST,
                 {{"NONE", 0}, {"START", 1}, {"WAIT", 2}, {"KEYWAIT", 3}, {"FADE", 4}, {"END", 5}, {"MAX", 6}});

// Stage solver: The title card.
WR_SOLVE_INERT(StageName);

WR_REGISTER_COMPONENT(StageName) {
  t.Localises([](const StageName& s, LocalisedObjects& objects) { objects.Add(s.m_SelectData); });
  t.Field("m_SelectData", &StageName::m_SelectData);
  t.Field("m_NormalStage", &StageName::m_NormalStage);
  t.Field("m_BonusStage", &StageName::m_BonusStage);
  t.Field("m_ItemList", &StageName::m_ItemList);
  t.Field("m_WaitTime", &StageName::m_WaitTime);
  t.Field("m_FadeTime", &StageName::m_FadeTime);
  t.Field("m_StageNameRender", &StageName::m_StageNameRender);
  t.Field("m_StageNameSprite", &StageName::m_StageNameSprite);
  t.Field("m_TouchSE", &StageName::m_TouchSE);
  t.Op("StartDefaultStage", &StageName::StartDefaultStage);
  t.Op("StartOmakeStage", &StageName::StartOmakeStage);
}

}  // namespace wr
