#include "stage/touch_event.h"

#include <algorithm>

#include "inventory/item_data.h"
#include "inventory/item_manager.h"
#include "platform/collider2d.h"
#include "platform/reflection.h"
#include "platform/sprite_renderer.h"
#include "platform/world.h"
#include "solver/solve_rule.h"
#include "stage/bg_changer.h"
#include "stage/stage_helpers.h"
#include "state/common_data.h"

namespace wr {

void TouchEvent::Start() {
  m_ItemManager = FindObjectOfType<ItemManager>();
  if (!m_BgChanger) m_BgChanger = FindObjectOfType<BgChanger>();
  m_CommonData = CommonData::FindCommon();
}

void TouchEvent::OnTap() {
  if (m_BgChanger && m_BgChanger->IsChange()) return;
  if (IsCheck()) {
    ExecEvent();
    return;
  }
  stage::PlaySE(m_NormalSe);
  m_FailEvents.Invoke();
}

int32_t TouchEvent::CollectedCatNum() const {
  return m_ItemManager ? m_ItemManager->GetCatNum() : 0;
}

bool TouchEvent::IsCheck() {
  if (!m_ItemManager) return true;

  bool itemOk = true;
  Ref<ItemData> selected;
  if (m_UseItem) {
    selected = m_ItemManager->GetSelect();
    itemOk = selected && selected->m_Type == m_UseItem->m_Type;
  }
  const bool pass = itemOk && m_ItemManager->GetCatNum() >= m_CatNum;

  // The item goes only with a tap that passes as a whole: a tap refused for want of cat pieces
  // must not eat the one item that opens this object.
  if (pass && m_UseItem) {
    m_ItemManager->UseItem(selected);
    // End the icon's hold, as if the finger had slid off it.
    if (selected) selected->OnPointerExit(PointerEventData{});
  }
  return pass;
}

void TouchEvent::ExecEvent() {
  if (m_ItemManager) {
    if (m_UsePart) {
      switch (m_UseState) {
        case ePART_STATE_LIST::DELETE:
          Destroy(m_UsePart);
          break;
        case ePART_STATE_LIST::HIDDEN:
          m_UsePart->SetActive(false);
          break;
        case ePART_STATE_LIST::VISIBLE:
          m_UsePart->SetActive(true);
          break;
        default:
          break;
      }
    }
    // With a background change the lists wait for the black point of the fade instead.
    if (!m_ChangeBg) {
      stage::SetActiveAll(m_UseErasePartObj, false);
      stage::SetActiveAll(m_UseVisiblePartObj, true);
    }
    if (m_GetItem) {
      m_ItemManager->AddItem(m_GetItem, false);
      stage::PlayGetItemSE();
      if (m_GetPart) Destroy(m_GetPart);
    }
  }

  // Without an item bar no piece has been collected, so only a condition of 0 pieces passes.
  if (m_BgChanger && m_ChangeBg && CollectedCatNum() >= m_CatNum) {
    if (m_eBGChangeType == eBGCHANGE_TYPE_LIST::INSTANT) {
      m_BgChanger->InstantChange(m_ChangeBg);
    } else {
      m_BgChanger->Change(m_ChangeBg, m_UseVisiblePartObj, m_UseErasePartObj);
    }
  }

  switch (m_ThisState) {
    case eTHIS_STATE_LIST::FADE_DELETE:
      m_Sprite = GetComponent<SpriteRenderer>();
      if (m_Sprite) {
        m_eStep = eSTEP_LIST::FADE_START;
      } else {
        Destroy(gameObject());
      }
      break;
    case eTHIS_STATE_LIST::DELETE:
      Destroy(gameObject());
      break;
    case eTHIS_STATE_LIST::HIDDEN:
      // Every hit area of the object goes, so that it can no longer be tapped; it stays visible.
      for (const Ref<Collider2D>& collider : Owner().GetComponents<Collider2D>()) collider->SetEnabled(false);
      break;
    default:
      break;
  }

  stage::PlaySE(m_UseSe);
  m_Events.Invoke();
}

void TouchEvent::Update() {
  UpdateFade();
}

void TouchEvent::UpdateFade() {
  switch (m_eStep) {
    case eSTEP_LIST::FADE_START:
      m_FadeTime = FADE_FRAMES;
      m_eStep = eSTEP_LIST::FADE_WAIT;
      break;
    case eSTEP_LIST::FADE_WAIT:
      if (m_Sprite) {
        Color color = m_Sprite->color;
        color.a = std::max(static_cast<float>(m_FadeTime) / FADE_FRAMES, 0.0f);
        m_Sprite->color = color;
      }
      --m_FadeTime;
      if (m_FadeTime < 0) m_eStep = eSTEP_LIST::FADE_END;
      break;
    case eSTEP_LIST::FADE_END:
      Destroy(gameObject());
      m_eStep = eSTEP_LIST::NONE;
      break;
    default:
      break;
  }
}

// ---- the stage solver's view

// Components of views not yet shown have not started: the solver looks up what Start would.
void TouchEvent::AddLaterPictures(LaterPictures& pictures) const {
  // What a passing tap opens or shows (tried first while this is active) and the item it gives.
  pictures.AddShown(m_ChangeBg);
  for (const Ref<GameObject>& part : m_UseVisiblePartObj) pictures.AddShown(part);
  if (m_UsePart && m_UseState == ePART_STATE_LIST::VISIBLE) pictures.AddShown(m_UsePart);
  // and what its authored calls bring in (a view the background changer grows, an object switched on)
  for (const EventCall& call : m_Events.Calls()) {
    pictures.AddShown(call.arg.AsObject());
    if (call.op == "SetActive" && call.arg.AsBool()) {
      pictures.AddShown(Ref<GameObject>(std::dynamic_pointer_cast<GameObject>(call.target.lock())));
    }
  }
  if (!m_GetItem) return;
  // Not started yet while inactive: the bar is looked up as the tap will find it.
  if (Ref<ItemManager> bar = SolveItemManager()) bar->AddPicturesOf(m_GetItem, pictures);
}

Ref<ItemManager> TouchEvent::SolveItemManager() const {
  return m_ItemManager ? m_ItemManager : FindObjectOfType<ItemManager>();
}

Ref<BgChanger> TouchEvent::SolveBgChanger() const {
  return m_BgChanger ? m_BgChanger : FindObjectOfType<BgChanger>();
}

int32_t TouchEvent::SolveNeededItem(solve::Builder& b) const {
  return SolveItemManager() ? b.Needs(m_UseItem) : 0;
}

solve::Guard TouchEvent::SolvePasses() const {
  if (!SolveItemManager()) return [](const solve::State&) { return true; };
  const int32_t catNum = m_CatNum;
  return [catNum](const solve::State& s) { return s.Pieces() >= catNum; };
}

solve::Effect TouchEvent::SolveRecipe(solve::Builder& b) {
  using solve::ObjId;
  const std::string where = TypeName() + " on " + World::PathOf(Owner());
  const bool bar = static_cast<bool>(SolveItemManager());
  const Ref<BgChanger> changer = SolveBgChanger();
  const ObjId self = b.Self(*this);
  const ObjId usePart = b.Obj(m_UsePart);
  const ePART_STATE_LIST useState = m_UseState;
  const std::vector<ObjId> erase = b.Objs(m_UseErasePartObj);
  const std::vector<ObjId> visible = b.Objs(m_UseVisiblePartObj);
  const bool changeBg = static_cast<bool>(m_ChangeBg);
  int32_t uses = 1;
  const int32_t item = bar ? b.Gives(m_GetItem, &uses) : 0;
  const ObjId getPart = b.Obj(m_GetPart);
  const int32_t catNum = m_CatNum;
  solve::Effect change;
  if (changer && m_ChangeBg) {
    solve::OpArgs args;
    args.arg = EventArg(m_ChangeBg);
    const bool instant = m_eBGChangeType == eBGCHANGE_TYPE_LIST::INSTANT;
    if (!instant) {
      args.visible = visible;
      args.invisible = erase;
    }
    change = b.Call(changer, instant ? "InstantChange" : "ChangeWithLists", args, where);
  }
  const eTHIS_STATE_LIST fate = m_ThisState;
  solve::Effect events = b.Raise(m_Events, where + ": m_Events");
  return [=](solve::State& s) {
    if (bar) {
      if (usePart >= 0) {
        if (useState == ePART_STATE_LIST::DELETE) s.Destroy(usePart);
        if (useState == ePART_STATE_LIST::HIDDEN) s.SetActive(usePart, false);
        if (useState == ePART_STATE_LIST::VISIBLE) s.SetActive(usePart, true);
      }
      if (!changeBg) {
        for (ObjId o : erase) s.SetActive(o, false);
        for (ObjId o : visible) s.SetActive(o, true);
      }
      if (item) {
        s.AddItem(item, uses);
        if (getPart >= 0) s.Destroy(getPart);
      }
    }
    if (change && (!bar || s.Pieces() >= catNum)) change(s);
    if (fate == eTHIS_STATE_LIST::DELETE || fate == eTHIS_STATE_LIST::FADE_DELETE) s.Destroy(self);
    if (fate == eTHIS_STATE_LIST::HIDDEN) s.SetHitArea(self, false);
    if (events) events(s);
  };
}

// A tap that passes runs the recipe; a refused one only raises the fail event, so it is a move
// only when that event does something.
WR_SOLVE_RULE(TouchEvent, e, b) {
  const int32_t need = e.SolveNeededItem(b);
  const solve::ObjId self = b.Self(e);
  solve::Effect recipe = e.SolveRecipe(b);
  const solve::Guard passes = e.SolvePasses();
  b.AddTap(e, self, need, passes,
           [need, recipe](solve::State& s) {
             if (need) s.UseItem(need);
             recipe(s);
           });
  solve::Effect fail = b.Raise(e.m_FailEvents, e.TypeName() + " on " + World::PathOf(e.Owner()) + ": m_FailEvents");
  if (fail) {
    b.AddRefusal(e, self, [passes, need](const solve::State& s) { return need != 0 || !passes(s); }, fail);
  }
}

WR_REGISTER_ENUM(TouchEvent::eTHIS_STATE_LIST,
                 {{"NONE", 0}, {"HIDDEN", 1}, {"DELETE", 2}, {"FADE_DELETE", 3}, {"MAX", 4}});
WR_REGISTER_ENUM(TouchEvent::ePART_STATE_LIST, {{"NONE", 0}, {"VISIBLE", 1}, {"HIDDEN", 2}, {"DELETE", 3}, {"MAX", 4}});
WR_REGISTER_ENUM(TouchEvent::eBGCHANGE_TYPE_LIST, {{"FADE", 0}, {"INSTANT", 1}});
WR_REGISTER_ENUM(TouchEvent::eSTEP_LIST, {{"NONE", 0}, {"FADE_START", 1}, {"FADE_WAIT", 2}, {"FADE_END", 3}});

WR_REGISTER_COMPONENT(TouchEvent) {
  t.Base<Component>();
  t.Field("m_ThisState", &TouchEvent::m_ThisState);
  t.Field("m_GetItem", &TouchEvent::m_GetItem);
  t.Field("m_GetPart", &TouchEvent::m_GetPart);
  t.Field("m_UseItem", &TouchEvent::m_UseItem);
  t.Field("m_UsePart", &TouchEvent::m_UsePart);
  t.Field("m_UseState", &TouchEvent::m_UseState);
  t.Field("m_UseErasePartObj", &TouchEvent::m_UseErasePartObj);
  t.Field("m_UseVisiblePartObj", &TouchEvent::m_UseVisiblePartObj);
  t.Field("m_ChangeBg", &TouchEvent::m_ChangeBg);
  t.Field("m_eBGChangeType", &TouchEvent::m_eBGChangeType);
  t.Field("m_CatNum", &TouchEvent::m_CatNum);
  t.Field("m_NormalSe", &TouchEvent::m_NormalSe);
  t.Field("m_UseSe", &TouchEvent::m_UseSe);
  t.Field("m_Events", &TouchEvent::m_Events);
  t.Field("m_FailEvents", &TouchEvent::m_FailEvents);
  t.Field("m_BgChanger", &TouchEvent::m_BgChanger);
}

}  // namespace wr
