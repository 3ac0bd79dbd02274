/*
 * Runs a sliding-tile board whose truth is m_PosList; the scene objects only display it.
 * InitPazzule turns the starting pictures into tile numbers, both at Start and on a reset tap. A
 * tap on a movable tile only records the cell and sets the step to START; Update then glides the
 * place object, and at the end swaps the two cells and redraws the board and its two mirrors.
 * While a glide runs or the puzzle is solved, taps, reset included, are ignored.
 */
#include "puzzles/gimmick_pazzule.h"
#include "solver/solve_rule.h"

#include "platform/log.h"
#include "platform/reflection.h"
#include "platform/sprite_renderer.h"
#include "platform/time.h"
#include "platform/world.h"
#include "state/common_data.h"

namespace wr {

namespace {

constexpr int kCells = 9;

// Gives the tile number of a picture, the first match by reference or path. A null or unknown
// picture gives -1, which the board reads as an empty cell.
int IndexOfSprite(const std::vector<SpriteRef>& list, const SpriteRef& sprite) {
  if (!sprite) return -1;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == sprite || (list[i] && list[i]->path == sprite->path)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

int GimmickPazzule::CellValue(int k) const {
  if (k < 0 || k >= kCells) return -1;
  return m_PosList[k / 3][k % 3];
}

void GimmickPazzule::Awake() {
  m_RendererList.clear();
  for (const auto& place : m_PazzuleList) {
    // A missing place still takes a slot, so renderer k stays with cell k. This has to be done
    // before Start, whose ChangeTex draws through this list.
    m_RendererList.push_back(place ? place->GetComponent<SpriteRenderer>() : Ref<SpriteRenderer>());
  }
  if (Ref<GameObject> common = FindWithTag("Common")) {
    if (Ref<CommonData> data = common->GetComponent<CommonData>())
      data->ChangeSpriteTex("Textures/icon/", m_ResetButton);
  }
}

void GimmickPazzule::Start() {
  GimmickBase::Start();
  InitPazzule();
}

void GimmickPazzule::InitPazzule() {
  const size_t count = std::min<size_t>(m_InitSpriteList.size(), kCells);
  for (size_t k = 0; k < count; ++k) {
    // Cells run in reading order: k = 5 is row 5 / 3 = 1, column 5 % 3 = 2.
    m_PosList[k / 3][k % 3] = IndexOfSprite(m_SpriteList, m_InitSpriteList[k]);
  }
  // The bottom-right cell starts empty whatever the list says.
  m_PosList[2][2] = -1;
  ChangeTex();
}

int GimmickPazzule::CheckNextPos(int pos) const {
  if (pos < 0 || pos >= kCells) return -1;
  const int r = pos / 3;
  const int c = pos % 3;
  // Up, down, left, right: the order decides between two gaps.
  constexpr int kDr[] = {-1, 1, 0, 0};
  constexpr int kDc[] = {0, 0, -1, 1};
  for (int dir = 0; dir < static_cast<int>(eDIR_LIST::MAX); ++dir) {
    const int nr = r + kDr[dir];
    const int nc = c + kDc[dir];
    // Row and column are checked separately so that a move cannot wrap round an edge: right of
    // cell 2 would be column 3, not cell 3.
    if (nr < 0 || nr > 2 || nc < 0 || nc > 2) continue;
    // For pos 5 with the gap at 8, down gives row 2, column 2, and 2 * 3 + 2 = 8 is returned.
    if (m_PosList[nr][nc] == -1) return nr * 3 + nc;
  }
  return -1;
}

void GimmickPazzule::ChangePos(int pos) {
  const int next = CheckNextPos(pos);
  if (next < 0) return;
  // The tile is copied into the gap before its old cell is emptied; the other way round the tile
  // number would be lost.
  m_PosList[next / 3][next % 3] = m_PosList[pos / 3][pos % 3];
  m_PosList[pos / 3][pos % 3] = -1;
}

void GimmickPazzule::ChangeTex() {
  auto show = [this](const std::vector<Ref<SpriteRenderer>>& list, const char* name, int k, const SpriteRef& sprite) {
    if (k >= static_cast<int>(list.size()) || !list[k]) {
      Log::Warning(WarnPrefix() + name + "[" + std::to_string(k) + "] is missing; cell not drawn");
      return;
    }
    list[k]->sprite = sprite;
  };
  for (int k = 0; k < kCells; ++k) {
    const int v = m_PosList[k / 3][k % 3];
    // Stays null for an empty cell, which clears the picture there.
    SpriteRef sprite;
    if (v >= 0) {
      if (v < static_cast<int>(m_SpriteList.size())) {
        sprite = m_SpriteList[v];
      } else {
        Log::Warning(WarnPrefix() + "no picture for tile " + std::to_string(v));
      }
    }
    show(m_RendererList, "m_PazzuleList", k, sprite);
    show(m_InitList, "m_InitList", k, sprite);
    show(m_MiniInitList, "m_MiniInitList", k, sprite);
  }
}

int GimmickPazzule::GetTouchPos(const Ref<GameObject>& obj) const {
  return puzzles::IndexOf(m_PazzuleList, obj);
}

void GimmickPazzule::OnPointerClick(const PointerEventData& data) {
  if (m_ePazzuleStep != ePZLSTEP_LIST::NONE || IsSuc()) return;
  if (data.hitObject && data.hitObject == m_ResetButton) {
    InitPazzule();
    return;
  }
  const int pos = GetTouchPos(data.hitObject);
  // Also drops taps on anything but a place: GetTouchPos gives -1, and CheckNextPos answers -1 for
  // it.
  if (CheckNextPos(pos) < 0) return;
  // An empty cell beside another empty cell has a free neighbour but no tile to move.
  if (CellValue(pos) >= 0) {
    m_NowIndex = pos;
    m_ePazzuleStep = ePZLSTEP_LIST::START;
    PlaySe(m_MoveSe);
  }
}

void GimmickPazzule::Update() {
  GimmickBase::Update();
  switch (m_ePazzuleStep) {
    case ePZLSTEP_LIST::START: {
      const int next = CheckNextPos(m_NowIndex);
      if (next < 0) break;
      // Both ends are read before the place moves; m_StartPos is also where it returns afterwards.
      m_StartPos = m_PazzuleList.at(m_NowIndex)->transform()->localPosition();
      m_NextPos = m_PazzuleList.at(next)->transform()->localPosition();
      m_PazzuleTime = m_MoveTime;
      m_ePazzuleStep = ePZLSTEP_LIST::WAIT;
      break;
    }
    case ePZLSTEP_LIST::WAIT:
      m_PazzuleTime -= Time::deltaTime();
      if (m_PazzuleTime < 0) {
        m_ePazzuleStep = ePZLSTEP_LIST::END;
      } else {
        // Share of the way covered: with m_MoveTime 0.2 and 0.05 left, t = 1 - 0.25 = 0.75. The
        // test avoids dividing by zero when no move time is set.
        const float t = m_MoveTime > 0 ? 1.0f - m_PazzuleTime / m_MoveTime : 1.0f;
        m_PazzuleList.at(m_NowIndex)->transform()->SetLocalPosition(Vector3::Lerp(m_StartPos, m_NextPos, t));
      }
      break;
    case ePZLSTEP_LIST::END:
      // Snapping back and redrawing belong in the same step; apart, the tile would be seen jumping
      // back to its old cell.
      m_PazzuleList.at(m_NowIndex)->transform()->SetLocalPosition(m_StartPos);
      ChangePos(m_NowIndex);
      ChangeTex();
      m_ePazzuleStep = ePZLSTEP_LIST::NONE;
      break;
    case ePZLSTEP_LIST::NONE:
      break;
  }
}

bool GimmickPazzule::IsSuc() {
  // Cell 8 is not examined.
  for (int k = 0; k < kCells - 1; ++k) {
    if (m_PosList[k / 3][k % 3] != k) return false;
  }
  return true;
}

WR_REGISTER_ENUM(GimmickPazzule::ePZLSTEP_LIST, {{"NONE", 0}, {"START", 1}, {"WAIT", 2}, {"END", 3}});
WR_REGISTER_ENUM(GimmickPazzule::eDIR_LIST, {{"UP", 0}, {"DOWN", 1}, {"LEFT", 2}, {"RIGHT", 3}, {"MAX", 4}});

// One "solve" once the puzzle can be reached; its answer is the play scripts' business.
WR_SOLVE_RULE(GimmickPazzule, c, b) {
  c.DescribeSolve(b);
}

// Only authored fields are registered; the board and the glide state are set up at run time.
WR_REGISTER_COMPONENT(GimmickPazzule) {
  t.Localises([](const GimmickPazzule& g, LocalisedObjects& objects) { objects.Add(g.m_ResetButton); });
  t.Base<GimmickBase>();
  t.Field("m_PazzuleList", &GimmickPazzule::m_PazzuleList);
  t.Field("m_SpriteList", &GimmickPazzule::m_SpriteList);
  t.Field("m_InitList", &GimmickPazzule::m_InitList);
  t.Field("m_MiniInitList", &GimmickPazzule::m_MiniInitList);
  t.Field("m_InitSpriteList", &GimmickPazzule::m_InitSpriteList);
  t.Field("m_MoveTime", &GimmickPazzule::m_MoveTime);
  t.Field("m_MoveSe", &GimmickPazzule::m_MoveSe);
  t.Field("m_ResetButton", &GimmickPazzule::m_ResetButton);
}

}  // namespace wr
