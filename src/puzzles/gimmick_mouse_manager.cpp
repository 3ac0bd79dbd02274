/*
 * Runs a feeding puzzle as two linked state machines. The manager's OnPointerClick spends the
 * selected dish and calls StartEat on the tapped mouse, whose Update waits, triggers the animation
 * and stays in END until EventChangeObj reports the meal over. A right meal shows m_FullObj, and
 * IsSuc needs that object shown for each entry of m_Parts. ExecSuc then starts the manager's own
 * sub-steps, which clear the objects away between two fades. m_SucInvalidList stays hidden during
 * meals and during this ending.
 */
#include "puzzles/gimmick_mouse_manager.h"
#include "solver/solve_rule.h"

#include "inventory/item_manager.h"
#include "platform/animator.h"
#include "platform/collider2d.h"
#include "platform/log.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "platform/world.h"
#include "presentation/fade_board.h"
#include "state/common_data.h"

namespace wr {

// ---- GimmickMouse

void GimmickMouse::Start() {
  m_Animator = GetComponent<Animator>();
}

// Restarts the steps from START whatever the current one is, so the caller must first check that
// no meal is running. m_IsEatEnd is cleared here, or the end of an earlier wrong meal would finish
// this one at once.
void GimmickMouse::StartEat(bool isSuc) {
  m_IsEatEnd = false;
  m_IsSuc = isSuc;
  m_eStep = eSTEP_LIST::START;
}

void GimmickMouse::Update() {
  switch (m_eStep) {
    case eSTEP_LIST::START:
      m_Time = m_WaitTime;
      puzzles::PlaySe(m_EatSe);
      m_eStep = eSTEP_LIST::WAIT;
      break;
    case eSTEP_LIST::WAIT:
      m_Time -= Time::deltaTime();
      if (m_Time < 0) m_eStep = eSTEP_LIST::EAT;
      break;
    case eSTEP_LIST::EAT:
      if (m_Animator) {
        m_Animator->SetTrigger("EatTrigger");
      } else {
        Log::Warning("GimmickMouse on " + World::PathOf(Owner()) + ": no Animator; the meal cannot play");
      }
      m_eStep = eSTEP_LIST::END;
      break;
    case eSTEP_LIST::END:
      // The flag may be set many frames after the trigger. Until then IsEating stays true and the
      // manager refuses further dishes.
      if (m_IsEatEnd) m_eStep = eSTEP_LIST::NONE;
      break;
    case eSTEP_LIST::NONE:
      break;
  }
}

void GimmickMouse::EventChangeObj() {
  if (m_IsSuc) {
    if (m_FullObj) m_FullObj->SetActive(true);
    puzzles::PlaySe(m_SucSe);
  }
  // Every eating animation reaches this point, so the mouse becomes idle again.
  m_IsEatEnd = true;
}

// After a wrong dish the mouse stays and can be fed again. After a right one its entry in
// m_MouseList reads empty, so the manager must not rely on that list for the ending.
void GimmickMouse::EventDelete() {
  if (m_IsSuc) Destroy(gameObject());
}

// ---- GimmickMouseManager

void GimmickMouseManager::Start() {
  GimmickBase::Start();
  m_ItemManager = FindObjectOfType<ItemManager>();
  if (Ref<GameObject> common = FindWithTag("Common")) {
    if (Ref<CommonData> data = common->GetComponent<CommonData>()) m_FadeBoard = data->m_FadeBoard;
  }
  m_Parts.clear();
  for (size_t i = 0; i < m_MouseList.size(); ++i) {
    const Ref<GimmickMouse>& mouse = m_MouseList[i];
    if (!mouse) {
      Log::Warning(WarnPrefix() + "m_MouseList[" + std::to_string(i) + "] is empty");
      m_Parts.push_back({});
      continue;
    }
    // These references are copied because a fed mouse is destroyed while IsSuc and the CHANGE step
    // still need its objects. An empty mouse gets an entry too, and its missing full object keeps
    // IsSuc false.
    m_Parts.push_back({mouse->m_FullObj, mouse->m_ShadowObj});
  }
}

bool GimmickMouseManager::IsEating() const {
  for (const auto& mouse : m_MouseList) {
    if (mouse && mouse->m_eStep != GimmickMouse::eSTEP_LIST::NONE) return true;
  }
  return false;
}

bool GimmickMouseManager::IsSuc() {
  for (const auto& part : m_Parts) {
    if (!part.full || !part.full->activeSelf()) return false;
  }
  return true;
}

void GimmickMouseManager::OnPointerClick(const PointerEventData& data) {
  if (IsChangeBg()) return;
  if (!m_ItemManager) return;
  Ref<ItemData> icon = m_ItemManager->m_SelectItem;
  if (!icon || !ItemData::IsCook(icon->m_Type)) return;
  if (!data.hitObject) return;
  // The tap area is a direct child of the mouse's object, so the hit object's parent is what gets
  // compared with the list.
  Ref<Transform> parent = data.hitObject->transform()->parent();
  if (!parent) return;
  Ref<GimmickMouse> mouse;
  for (const auto& candidate : m_MouseList) {
    // Removed mice read empty and are passed over.
    if (candidate && candidate->gameObject() == parent->gameObject()) {
      mouse = candidate;
      break;
    }
  }
  if (!mouse) return;
  if (IsEating() || mouse->m_eStep != GimmickMouse::eSTEP_LIST::NONE) return;

  // The type is copied before UseItem so that nothing below depends on the icon once it is used. A
  // wrong dish is spent as well.
  const ItemData::eTYPE_LIST type = icon->m_Type;
  m_ItemManager->UseItem(icon);
  mouse->StartEat(type == mouse->m_AnsType);
  SetListActive(m_SucInvalidList, false, "m_SucInvalidList");

  // Templates are counted from COOK_FIRST: that type takes entry 0 and the type two above it entry
  // 2. A type below it would wrap to a huge size_t and fail the range check.
  const size_t dish = static_cast<size_t>(type - COOK_FIRST);
  if (dish >= m_FoodTemplateList.size() || !m_FoodTemplateList[dish]) {
    Log::Warning(WarnPrefix() + "no dish template for item type " + std::to_string(type));
  } else if (!mouse->m_FoodPos) {
    Log::Warning(WarnPrefix() + "the mouse " + mouse->gameObject()->Name() + " has no m_FoodPos");
  } else {
    Instantiate(m_FoodTemplateList[dish], mouse->m_FoodPos->transform());
  }
}

void GimmickMouseManager::ExecSuc() {
  SetListActive(m_SucInvalidList, false, "m_SucInvalidList");
  // This only starts the sequence; Update carries it on, at most one sub-step a frame.
  m_eSubStep = eSUBSTEP_LIST::START;
}

void GimmickMouseManager::Update() {
  GimmickBase::Update();
  // Without a fade board the mice leave without the black dip.
  const bool fadeIdle = !m_FadeBoard || m_FadeBoard->GetState() == FadeBoard::eSTEP_LIST::NONE;
  switch (m_eSubStep) {
    case eSUBSTEP_LIST::START:
      if (m_FadeBoard) {
        m_FadeBoard->Start(FadeBoard::eTYPE_LIST::FADEOUT, FadeBoard::eCOLOR_LIST::BLACK, m_SubFadeTime);
      } else {
        Log::Warning(WarnPrefix() + "no fade board; the mice leave without a fade");
      }
      m_eSubStep = eSUBSTEP_LIST::FADEWAIT1;
      break;
    case eSUBSTEP_LIST::FADEWAIT1:
      // fadeIdle was read before the switch, so the fade begun in START is first judged on a later
      // Update. Without a board it is true at once and the sequence still advances.
      if (fadeIdle) m_eSubStep = eSUBSTEP_LIST::CHANGE;
      break;
    case eSUBSTEP_LIST::CHANGE:
      // Runs once, after the fade-out has ended, so the objects vanish while the screen is black.
      for (const auto& part : m_Parts) {
        if (part.full) part.full->SetActive(false);
        if (part.shadow) part.shadow->SetActive(false);
      }
      for (const auto& collider : m_ColiderList) {
        if (collider) collider->SetEnabled(true);
      }
      if (m_FadeBoard) m_FadeBoard->Start(FadeBoard::eTYPE_LIST::FADEIN, FadeBoard::eCOLOR_LIST::BLACK, m_SubFadeTime);
      m_eSubStep = eSUBSTEP_LIST::FADEWAIT2;
      break;
    case eSUBSTEP_LIST::FADEWAIT2:
      if (fadeIdle) {
        SetListActive(m_SucInvalidList, true, "m_SucInvalidList");
        m_eSubStep = eSUBSTEP_LIST::END;
      }
      break;
    case eSUBSTEP_LIST::END:
      m_eSubStep = eSUBSTEP_LIST::NONE;
      break;
    case eSUBSTEP_LIST::NONE:
    case eSUBSTEP_LIST::MAX:
      break;
  }
  // The locked controls disappear during each meal and return after it.
  if (m_eStep == eSTEP_LIST::CHECK && m_eSubStep == eSUBSTEP_LIST::NONE) {
    // Both conditions above matter: without the sub-step test this would bring the controls back
    // while the ending still hides them. Comparing activeSelf limits SetActive to real changes.
    const bool show = !IsEating();
    for (const auto& obj : m_SucInvalidList) {
      if (obj && obj->activeSelf() != show) obj->SetActive(show);
    }
  }
}

WR_REGISTER_ENUM(GimmickMouse::eSTEP_LIST, {{"NONE", 0}, {"START", 1}, {"WAIT", 2}, {"EAT", 3}, {"END", 4}});
WR_REGISTER_ENUM(GimmickMouseManager::eMOUSE_LIST, {{"CHILD", 0}, {"MOTHER", 1}, {"FATHER", 2}});
WR_REGISTER_ENUM(
    GimmickMouseManager::eSUBSTEP_LIST,
    {{"NONE", 0}, {"START", 1}, {"FADEWAIT1", 2}, {"CHANGE", 3}, {"FADEWAIT2", 4}, {"END", 5}, {"MAX", 6}});

// A mouse of the family puzzle: its eating and swaps are the puzzle's own steps.
WR_SOLVE_RULE(GimmickMouse, c, b) {
  for (const char* op : {"StartEat", "EventChangeObj", "EventDelete"}) b.AddInertOp(c, op);
}

WR_REGISTER_COMPONENT(GimmickMouse) {
  t.Field("m_FoodPos", &GimmickMouse::m_FoodPos);
  t.Field("m_AnsType", &GimmickMouse::m_AnsType);
  t.Field("m_FullObj", &GimmickMouse::m_FullObj);
  t.Field("m_ShadowObj", &GimmickMouse::m_ShadowObj);
  t.Field("m_WaitTime", &GimmickMouse::m_WaitTime);
  t.Field("m_EatSe", &GimmickMouse::m_EatSe);
  t.Field("m_SucSe", &GimmickMouse::m_SucSe);
  t.Op("StartEat", &GimmickMouse::StartEat);
  t.Op("EventChangeObj", &GimmickMouse::EventChangeObj);
  t.Op("EventDelete", &GimmickMouse::EventDelete);
}

// The model follows the meals itself: a tap on a mouse with a dish selected uses the dish; the
// right one shows the contented mouse and the mouse leaves. With every contented mouse shown the
// puzzle succeeds by itself: after the base's steps the mice go in a black dip and the hit areas
// of what they hid come on.
WR_SOLVE_RULE(GimmickMouseManager, c, b) {
  using solve::ObjId;
  std::vector<ObjId> full, shadow;
  for (const Ref<GimmickMouse>& mouse : c.m_MouseList) {
    if (!mouse) continue;
    const ObjId m = b.Obj(mouse->gameObject());
    const ObjId fullObj = b.Obj(mouse->m_FullObj);
    full.push_back(fullObj);
    shadow.push_back(b.Obj(mouse->m_ShadowObj));
    const int32_t answer = mouse->m_AnsType;
    const float meal = mouse->m_WaitTime + 1.6f;
    // Each dish gets a tap, not just the right one, because a wrong dish is also spent at run
    // time. It costs the item and the waiting time and changes nothing else.
    for (int32_t dish = ItemData::COOK1; dish <= ItemData::COOK6; ++dish) {
      b.model().neededItems.insert(dish);
      b.AddTap(c, m, dish, {}, [dish, answer, m, fullObj, meal](solve::State& s) {
        s.UseItem(dish);
        if (dish == answer) {
          s.SetActive(fullObj, true);
          s.Destroy(m);
        }
        s.Log().Wait(meal);
      });
    }
  }
  std::vector<ObjId> hitAreas;
  for (const Ref<BoxCollider2D>& collider : c.m_ColiderList) {
    if (collider) hitAreas.push_back(b.Obj(collider->gameObject()));
  }
  // Covers the fade-out and the fade-in: an m_SubFadeTime of 0.5 gives 1.2.
  const float dip = 2 * c.m_SubFadeTime + 0.2f;
  const std::vector<ObjId> invalid = b.Objs(c.m_SucInvalidList);
  c.DescribeSolve(
      b, {},
      [full, shadow, hitAreas, invalid, dip](solve::State& s) {
        for (ObjId o : full) s.SetActive(o, false);
        for (ObjId o : shadow) s.SetActive(o, false);
        for (ObjId o : hitAreas) s.SetHitArea(o, true);
        // Only the state after the last fade is modelled; the hiding of these controls during the
        // ending is left out.
        for (ObjId o : invalid) s.SetActive(o, true);
        s.Log().Wait(dip);
      },
      [full](const solve::State& s) {
        // Follows IsSuc: with three mice and two fed, the third object is still inactive and the
        // result is false.
        for (ObjId o : full) {
          if (!s.ActiveSelf(o)) return false;
        }
        return !full.empty();
      });
}

WR_REGISTER_COMPONENT(GimmickMouseManager) {
  t.Base<GimmickBase>();
  t.Field("m_FoodTemplateList", &GimmickMouseManager::m_FoodTemplateList);
  t.Field("m_MouseList", &GimmickMouseManager::m_MouseList);
  t.Field("m_ColiderList", &GimmickMouseManager::m_ColiderList);
  t.Field("m_SubFadeTime", &GimmickMouseManager::m_SubFadeTime);
}

}  // namespace wr
