#include "stage/check_ivy.h"

#include <algorithm>

#include "inventory/item_data.h"
#include "inventory/item_manager.h"
#include "platform/animator.h"
#include "platform/reflection.h"
#include "platform/world.h"
#include "stage/bg_changer.h"
#include "stage/stage_helpers.h"

namespace wr {

void CheckIvy::Start() {
  m_ItemManager = FindObjectOfType<ItemManager>();
  if (!m_BgChanger) m_BgChanger = FindObjectOfType<BgChanger>();
}

void CheckIvy::OnTap(const Ref<GameObject>& hitObject) {
  if (m_BgChanger && m_BgChanger->IsChange()) return;
  if (m_eStep != eSTEP_LIST::NONE) return;

  Ref<ItemData> selected;
  if (m_ItemManager && m_UseItem) {
    selected = m_ItemManager->GetSelect();
    if (!selected || selected->m_Type != m_UseItem->m_Type) return;
  }

  Ref<GameObject> piece;
  if (hitObject) {
    auto it = std::find_if(m_IvyList.begin(), m_IvyList.end(),
                           [&](const Ref<GameObject>& entry) { return entry && entry == hitObject; });
    if (it != m_IvyList.end()) piece = *it;
  }
  // A tap beside every piece cuts nothing, so it costs nothing either.
  if (!piece) return;
  if (selected) m_ItemManager->UseItem(selected);

  m_NowAnimObj = piece;
  stage::PlaySE(m_CutSe);
  if (m_BackButton) m_BackButton->SetActive(false);
  if (Ref<Animator> animator = piece->GetComponent<Animator>()) {
    animator->SetTrigger("CutTrigger");
    m_eStep = eSTEP_LIST::WAIT;
  } else {
    // Nothing would ever report the end of the cut; cut at once instead of waiting for good.
    stage::Warn(*this, "ivy piece " + piece->Name() + " has no animator; cut without animation");
    m_eStep = eSTEP_LIST::END;
  }
}

void CheckIvy::AnimEndIvy() {
  if (m_eStep == eSTEP_LIST::WAIT) m_eStep = eSTEP_LIST::END;
}

void CheckIvy::Update() {
  if (m_eStep != eSTEP_LIST::END) return;
  if (m_NowAnimObj) {
    auto it = std::find(m_IvyList.begin(), m_IvyList.end(), m_NowAnimObj);
    if (it != m_IvyList.end()) m_IvyList.erase(it);
    Destroy(m_NowAnimObj);
  }
  m_NowAnimObj.Reset();
  if (m_BackButton) m_BackButton->SetActive(true);
  m_eStep = eSTEP_LIST::NONE;
}

WR_REGISTER_ENUM(CheckIvy::eSTEP_LIST, {{"NONE", 0}, {"WAIT", 1}, {"END", 2}});

WR_REGISTER_COMPONENT(CheckIvy) {
  t.Base<Component>();
  t.Field("m_UseItem", &CheckIvy::m_UseItem);
  t.Field("m_IvyList", &CheckIvy::m_IvyList);
  t.Field("m_BackButton", &CheckIvy::m_BackButton);
  t.Field("m_CutSe", &CheckIvy::m_CutSe);
  t.Field("m_BgChanger", &CheckIvy::m_BgChanger);
  t.Op("AnimEndIvy", &CheckIvy::AnimEndIvy);
}

}  // namespace wr
