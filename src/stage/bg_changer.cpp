/*
 * Moves the stage from one view object to another. Change and ScaleChange only record the target
 * and set m_eStep; Update then carries the change out over the following frames, while
 * InstantChange swaps within the call. A fade runs through FADEOUT, WAIT and FADEIN, a grow
 * through SCALE_START, SCALE_WAIT and SCALE_END, and both end at NONE. m_NowBg is replaced only
 * when the old view is switched off, so it names the view being left until then. The solver rule
 * repeats the switching on its own state, without the steps.
 */
#include "stage/bg_changer.h"

#include "solver/solve_rule.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "presentation/fade_board.h"
#include "stage/stage_helpers.h"
#include "state/common_data.h"

namespace wr {

namespace {
using eType = FadeBoard::eTYPE_LIST;
using eColor = FadeBoard::eCOLOR_LIST;
}  // namespace

// The first view is recorded, not activated, so the scene has to start with it showing; a later
// change switches off m_NowBg and no other view.
void BgChanger::Start() {
  m_CommonData = CommonData::FindCommon();
  if (!m_BgList.empty()) m_NowBg = m_BgList.front();
}

void BgChanger::Change(const Ref<GameObject>& obj, const std::vector<Ref<GameObject>>& visibleList,
                       const std::vector<Ref<GameObject>>& invisibleList) {
  // An empty target would leave the room dark and the changer busy for good.
  if (!obj) {
    stage::Warn(*this, "Change to an empty background ignored");
    return;
  }
  if (obj == m_NowBg) return;
  // The lists are kept because they are applied frames later, at the black point. A call without
  // lists stores empty ones, so those of an earlier change are not applied again.
  m_VisibleList = visibleList;
  m_InvisibleList = invisibleList;
  m_NextBg = obj;
  m_eStep = eSTEP_LIST::FADEOUT;
}

void BgChanger::InstantChange(const Ref<GameObject>& obj) {
  if (!obj) {
    stage::Warn(*this, "InstantChange to an empty background ignored");
    return;
  }
  // m_eStep is left alone: the swap is complete on return and starts nothing that IsChange would
  // report.
  if (obj == m_NowBg) return;
  if (m_NowBg) m_NowBg->SetActive(false);
  obj->SetActive(true);
  m_NowBg = obj;
}

void BgChanger::ScaleChange(const Ref<GameObject>& obj) {
  if (!obj) {
    stage::Warn(*this, "ScaleChange to an empty background ignored");
    return;
  }
  if (obj == m_NowBg) return;
  m_NextBg = obj;
  m_eStep = eSTEP_LIST::SCALE_START;
}

void BgChanger::Test() {
  constexpr size_t kIndex = 6;
  if (m_BgList.size() <= kIndex) {
    stage::Warn(*this, "Test needs a seventh background");
    return;
  }
  ScaleChange(m_BgList.at(kIndex));
}

Ref<FadeBoard> BgChanger::Board() const {
  return m_CommonData ? m_CommonData->GetFadeBoard() : Ref<FadeBoard>();
}

// A missing board counts as idle so that WAIT and FADEIN can still move on without one.
bool BgChanger::FadeBoardIdle() const {
  Ref<FadeBoard> board = Board();
  return !board || board->GetState() == FadeBoard::eSTEP_LIST::NONE;
}

void BgChanger::Update() {
  switch (m_eStep) {
    case eSTEP_LIST::FADEOUT:
      if (Ref<FadeBoard> board = Board()) {
        board->Start(eType::FADEOUT, eColor::BLACK, m_FadeTime);
      } else {
        stage::Warn(*this, "no fade board; switching without the dip");
      }
      // Set here but counted down only once the board is idle, so the wait begins after the fade
      // out has ended and does not overlap it.
      m_Time = m_WaitTime;
      m_eStep = eSTEP_LIST::WAIT;
      break;
    case eSTEP_LIST::WAIT:
      if (!FadeBoardIdle()) break;
      m_Time -= Time::deltaTime();
      if (m_Time < 0) {
        if (m_NowBg) m_NowBg->SetActive(false);
        if (m_NextBg) m_NextBg->SetActive(true);
        m_NowBg = m_NextBg;
        if (Ref<FadeBoard> board = Board()) board->Start(eType::FADEIN, eColor::BLACK, m_FadeTime);
        // Hiding comes before showing, so an object on both lists ends up active.
        stage::SetActiveAll(m_InvisibleList, false);
        stage::SetActiveAll(m_VisibleList, true);
        m_eStep = eSTEP_LIST::FADEIN;
      }
      break;
    case eSTEP_LIST::FADEIN:
      if (FadeBoardIdle()) m_eStep = eSTEP_LIST::NONE;
      break;
    case eSTEP_LIST::SCALE_START:
      // A view destroyed since the request reads as empty; the change is dropped and the old view
      // stays.
      if (!m_NextBg) {
        m_eStep = eSTEP_LIST::NONE;
        break;
      }
      m_NextBg->SetActive(true);
      // Must be read before the next line zeroes the scale. Only x is kept and later used for y
      // too, so views are expected to have equal x and y scale.
      m_DefaultScale = m_NextBg->transform()->localScale().x;
      m_NextBg->transform()->SetLocalScale(Vector3(0, 0, 1));
      m_StartPos = Vector3(2, 2.8f, -1);
      m_Time = m_ScaleTime;
      m_eStep = eSTEP_LIST::SCALE_WAIT;
      break;
    case eSTEP_LIST::SCALE_WAIT: {
      if (!m_NextBg) {
        m_eStep = eSTEP_LIST::NONE;
        break;
      }
      m_Time -= Time::deltaTime();
      Ref<Transform> next = m_NextBg->transform();
      // The end values are set outright because the frames before it stop short of full size. This
      // branch also keeps f below from passing 1.
      if (m_Time < 0) {
        next->SetLocalScale(Vector3(m_DefaultScale, m_DefaultScale, 1));
        next->SetLocalPosition(Vector3(0, 0, -1));
        m_eStep = eSTEP_LIST::SCALE_END;
        break;
      }
      // Share of the growth done: with m_ScaleTime 0.5 and 0.2 left, f is 0.6, giving 60% of the
      // scale and the position (0.8, 1.12, -0.4).
      const float f = 1 - m_Time / m_ScaleTime;
      next->SetLocalScale(Vector3(m_DefaultScale * f, m_DefaultScale * f, 1));
      next->SetLocalPosition(Vector3::Lerp(m_StartPos, Vector3::Zero(), f));
      break;
    }
    // The old view stays active behind the growing one until now, so no gap shows around it.
    case eSTEP_LIST::SCALE_END:
      if (m_NowBg) m_NowBg->SetActive(false);
      m_NowBg = m_NextBg;
      m_eStep = eSTEP_LIST::NONE;
      break;
    default:
      break;
  }
}

WR_REGISTER_ENUM(
    BgChanger::eSTEP_LIST,
    {{"NONE", 0}, {"FADEOUT", 1}, {"WAIT", 2}, {"FADEIN", 3}, {"SCALE_START", 4}, {"SCALE_WAIT", 5}, {"SCALE_END", 6}});

// The stage solver tracks which view is the changer's own by one flag per view, so that a change
// to the view it already shows is ignored as the game ignores it.
WR_SOLVE_RULE(BgChanger, c, b) {
  using solve::ObjId;
  // Shared pointers, because the operations registered below use both lists after this function
  // has returned. Flag i belongs to view i.
  auto views = std::make_shared<std::vector<ObjId>>(b.Objs(c.m_BgList));
  auto nowFlags = std::make_shared<std::vector<int>>();
  for (ObjId v : *views) nowFlags->push_back(b.NewFlag("view " + b.model().Path(v)));
  for (ObjId v : *views) b.model().views.push_back(v);
  const ObjId startView = b.Obj(c.m_NowBg);
  // Which view is the changer's own at the start: written into the first state by the solver.
  b.model().startFlags.push_back([views, nowFlags, startView](solve::State& s) {
    for (size_t i = 0; i < views->size(); ++i) s.SetFlag(nowFlags->at(i), views->at(i) == startView);
  });
  // Returns false when the target is missing or already shown, which lets callers skip the lists
  // and the settle time, just as Change returns early.
  auto switchTo = [views, nowFlags](solve::State& s, ObjId next, bool deactivateNow) -> bool {
    ObjId now = solve::kNoObj;
    int nextIndex = -1;
    for (size_t i = 0; i < views->size(); ++i) {
      if (s.Flag(nowFlags->at(i))) now = views->at(i);
      if (views->at(i) == next) nextIndex = static_cast<int>(i);
    }
    if (next < 0 || next == now) return false;
    if (now >= 0 && deactivateNow) s.SetActive(now, false);
    s.SetActive(next, true);
    for (size_t i = 0; i < views->size(); ++i) s.SetFlag(nowFlags->at(i), static_cast<int>(i) == nextIndex);
    return true;
  };
  // The fade counts twice, for out and in: with the defaults 2 * 0.08 + 0.05 + 0.3 = 0.51, and 0.5
  // + 0.3 = 0.8 for the grow.
  const float fade = 2 * c.FadeTime() + c.WaitTime() + 0.3f;
  const float grow = c.ScaleTime() + 0.3f;
  auto target = [](const solve::OpArgs& a) { return a.object; };
  b.AddOp(c, "ChangeWithLists", [switchTo, target, fade](solve::State& s, const solve::OpArgs& a) {
    if (!switchTo(s, target(a), true)) return;
    for (ObjId o : a.invisible) s.SetActive(o, false);
    for (ObjId o : a.visible) s.SetActive(o, true);
    s.Log().Settle(fade);
  });
  b.AddOp(c, "Change", [switchTo, target, fade](solve::State& s, const solve::OpArgs& a) {
    if (switchTo(s, target(a), true)) s.Log().Settle(fade);
  });
  b.AddOp(c, "InstantChange", [switchTo, target](solve::State& s, const solve::OpArgs& a) { switchTo(s, target(a), true); });
  b.AddOp(c, "ScaleChange", [switchTo, target, grow](solve::State& s, const solve::OpArgs& a) {
    if (switchTo(s, target(a), true)) s.Log().Settle(grow);
  });
}

WR_REGISTER_COMPONENT(BgChanger) {
  t.Base<Component>();
  t.Field("m_BgList", &BgChanger::m_BgList);
  // Change is overloaded; the cast picks the form that takes only a view.
  t.Op("Change", static_cast<void (BgChanger::*)(const Ref<GameObject>&)>(&BgChanger::Change));
  t.Op("InstantChange", &BgChanger::InstantChange);
  t.Op("ScaleChange", &BgChanger::ScaleChange);
  t.Op("Test", &BgChanger::Test);
}

}  // namespace wr
