#include "stage/check_ivy.h"
#include "solver/solve_rule.h"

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

// Each piece still on the list is a tap of its own with the item selected: one use of the item,
// the cut animation, and the piece goes.
WR_SOLVE_RULE(CheckIvy, c, b) {
  using solve::ObjId;
  const std::string where = "CheckIvy on " + World::PathOf(c.Owner());
  b.AddInertOp(c, "AnimEndIvy");  // the end of a cut; the model finishes the cut in the same move
  const bool bar = c.m_ItemManager || FindObjectOfType<ItemManager>();
  const int32_t need = bar ? b.Needs(c.m_UseItem) : 0;
  for (const Ref<GameObject>& piece : c.m_IvyList) {
    const ObjId id = b.Obj(piece);
    if (id < 0) continue;
    solve::Effect animation = b.FireTrigger(piece->GetComponent<Animator>(), "CutTrigger", where);
    b.AddTap(c, id, need, {}, [need, id, animation](solve::State& s) {
      if (need) s.UseItem(need);
      if (animation) animation(s);
      s.Destroy(id);
    });
  }
}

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
