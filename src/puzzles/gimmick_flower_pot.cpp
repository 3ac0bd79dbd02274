/*
 * Swaps neighbouring pots by exchanging plant numbers, not objects. A tap picks two places, Update
 * glides both pots across, then puts them back and exchanges their entries in m_PosList. That list
 * decides the large pictures, the small copy and IsSuc, and ShowPlant redraws one place from it.
 * The steps go START, WAIT, END and back to NONE over successive frames, and a tap is accepted
 * only at NONE.
 */
#include "puzzles/gimmick_flower_pot.h"
#include "solver/solve_rule.h"

#include "platform/log.h"
#include "platform/reflection.h"
#include "platform/sprite_renderer.h"
#include "platform/time.h"
#include "platform/transform_extension.h"
#include "platform/world.h"

namespace wr {

namespace {

// Matches by reference or by equal path, so two references to the same picture file count as one.
// Returns the first match, or -1 for an empty or unknown sprite.
int IndexOfSprite(const std::vector<SpriteRef>& list, const SpriteRef& sprite) {
  if (!sprite) return -1;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == sprite || (list[i] && list[i]->path == sprite->path)) return static_cast<int>(i);
  }
  return -1;
}

// The tapped pot passes in front of its neighbour during a swap.
constexpr float kFrontZ = -5.0f;
constexpr float kBackZ = -0.1f;

}  // namespace

void GimmickFlowerPot::Start() {
  GimmickBase::Start();
  for (const auto& pot : m_PotList) {
    Ref<SpriteRenderer> renderer = pot ? pot->GetComponent<SpriteRenderer>() : Ref<SpriteRenderer>();
    // An entry is added even for a missing pot or renderer, so that index k means the same place
    // in all three lists. The pictures must be collected before ShowPlant, further down,
    // overwrites the renderers' sprites.
    m_RenderList.push_back(renderer);
    m_TexList.push_back(renderer ? renderer->sprite : SpriteRef());
  }
  for (size_t k = 0; k < m_MiniPotList.size(); ++k) {
    const Ref<SpriteRenderer>& mini = m_MiniPotList[k];
    const int plant = mini ? IndexOfSprite(m_MiniPotSpriteList, mini->sprite) : -1;
    if (plant < 0) Log::Warning(WarnPrefix() + "m_MiniPotList[" + std::to_string(k) + "] shows no known plant");
    m_InitPosList.push_back(plant);
  }
  if (m_InitPosList.size() != m_PotList.size()) {
    Log::Warning(WarnPrefix() + "the small copy has " + std::to_string(m_InitPosList.size()) + " places for " +
                 std::to_string(m_PotList.size()) + " pots");
  }
  for (size_t k = 0; k < m_PotList.size(); ++k) {
    // The small copy sets the starting order: if its place 0 shows picture 2, m_PosList[0] becomes
    // 2 and the large pot 0 takes the picture pot 2 had. An unknown plant is -1, which leaves the
    // place's picture alone and keeps IsSuc false.
    m_PosList.push_back(k < m_InitPosList.size() ? m_InitPosList[k] : -1);
    ShowPlant(static_cast<int>(k));
  }
}

void GimmickFlowerPot::ShowPlant(int place) {
  const int plant = m_PosList.at(place);
  const size_t k = static_cast<size_t>(place);
  if (k < m_RenderList.size() && m_RenderList[k]) {
    if (plant >= 0 && plant < static_cast<int>(m_TexList.size())) m_RenderList[k]->sprite = m_TexList[plant];
  }
  if (k < m_MiniPotList.size() && m_MiniPotList[k]) {
    if (plant >= 0 && plant < static_cast<int>(m_MiniPotSpriteList.size())) {
      m_MiniPotList[k]->sprite = m_MiniPotSpriteList[plant];
    }
  }
}

void GimmickFlowerPot::OnPointerClick(const PointerEventData& data) {
  // Taps are not refused after the solution.
  if (m_ePotStep != ePOTSTEP_LIST::NONE) return;
  const int k = puzzles::IndexOf(m_PotList, data.hitObject);
  if (k < 0) return;
  m_NowIndex = k;
  m_NextIndex = (k + 1) % static_cast<int>(m_PotList.size());
  m_ePotStep = ePOTSTEP_LIST::START;
  PlaySe(m_TouchSe);
}

void GimmickFlowerPot::Update() {
  GimmickBase::Update();
  if (m_ePotStep != ePOTSTEP_LIST::NONE && !SwapPotsPresent()) {
    // A pot destroyed mid-swap would stop every later swap; this one is dropped instead.
    m_ePotStep = ePOTSTEP_LIST::NONE;
    return;
  }
  switch (m_ePotStep) {
    case ePOTSTEP_LIST::START:
      m_StartPos = m_PotList.at(m_NowIndex)->transform()->localPosition();
      m_NextPos = m_PotList.at(m_NextIndex)->transform()->localPosition();
      m_PotTime = m_MoveTime;
      m_ePotStep = ePOTSTEP_LIST::WAIT;
      break;
    case ePOTSTEP_LIST::WAIT: {
      m_PotTime -= Time::deltaTime();
      if (m_PotTime < 0) {
        m_ePotStep = ePOTSTEP_LIST::END;
        break;
      }
      // m_PotTime counts down while t rises to 1: with m_MoveTime 0.4 and 0.1 left, t is 0.75. The
      // test avoids dividing by a zero m_MoveTime.
      const float t = m_MoveTime > 0 ? 1.0f - m_PotTime / m_MoveTime : 1.0f;
      Transform& now = *m_PotList.at(m_NowIndex)->transform();
      Transform& next = *m_PotList.at(m_NextIndex)->transform();
      now.SetLocalPosition(Vector3::Lerp(m_StartPos, m_NextPos, t));
      next.SetLocalPosition(Vector3::Lerp(m_NextPos, m_StartPos, t));
      TransformExtension::SetLocalPositionZ(now, kFrontZ);
      TransformExtension::SetLocalPositionZ(next, kBackZ);
      break;
    }
    case ePOTSTEP_LIST::END:
      // The saved positions also restore each pot's z after the glide. Moving back and exchanging
      // the pictures belong in the same step, or the old order would show for a moment.
      m_PotList.at(m_NowIndex)->transform()->SetLocalPosition(m_StartPos);
      m_PotList.at(m_NextIndex)->transform()->SetLocalPosition(m_NextPos);
      ChangeTex(m_NowIndex, m_NextIndex);
      m_ePotStep = ePOTSTEP_LIST::NONE;
      break;
    case ePOTSTEP_LIST::NONE:
      break;
  }
}

bool GimmickFlowerPot::SwapPotsPresent() const {
  for (int k : {m_NowIndex, m_NextIndex}) {
    if (k >= 0 && k < static_cast<int>(m_PotList.size()) && m_PotList[k]) continue;
    Log::Warning(WarnPrefix() + "m_PotList[" + std::to_string(k) + "] is gone; the swap is skipped");
    return false;
  }
  return true;
}

void GimmickFlowerPot::ChangeTex(int pos1, int pos2) {
  std::swap(m_PosList.at(pos1), m_PosList.at(pos2));
  ShowPlant(pos1);
  ShowPlant(pos2);
}

bool GimmickFlowerPot::IsSuc() {
  for (size_t k = 0; k < m_PosList.size(); ++k) {
    // Place k must hold plant k, so 0, 2, 1 fails at k = 1. ChangeTex is what alters the list
    // after start-up, so a swap counts only once its glide has ended.
    if (m_PosList[k] != static_cast<int>(k)) return false;
  }
  return true;
}

WR_REGISTER_ENUM(GimmickFlowerPot::ePOTSTEP_LIST, {{"NONE", 0}, {"START", 1}, {"WAIT", 2}, {"END", 3}});

// One "solve" once the puzzle can be reached; its answer is the play scripts' business.
WR_SOLVE_RULE(GimmickFlowerPot, c, b) {
  c.DescribeSolve(b);
}

WR_REGISTER_COMPONENT(GimmickFlowerPot) {
  t.Base<GimmickBase>();
  t.Field("m_PotList", &GimmickFlowerPot::m_PotList);
  t.Field("m_MiniPotList", &GimmickFlowerPot::m_MiniPotList);
  t.Field("m_MiniPotSpriteList", &GimmickFlowerPot::m_MiniPotSpriteList);
  t.Field("m_MoveTime", &GimmickFlowerPot::m_MoveTime);
}

}  // namespace wr
