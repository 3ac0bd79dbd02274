#pragma once
// GimmickCrane: a lever pushed up, down, left or right; each push tilts it for m_LeverWaitTime and
// then it springs back. When the latest pushes spell m_AnsList (matched once the lever is back in
// the middle), a boat sails in and brings a piece that becomes tappable on its arrival.

#include <vector>

#include "platform/pointer.h"
#include "puzzles/gimmick_base.h"

namespace wr {

class Animator;
class BoxCollider2D;
class SpriteRenderer;

class GimmickCrane : public GimmickBase, public IPointerClick {
 public:
  enum class eLEVER_LIST { DEFAULT = 0, UP = 1, DOWN = 2, LEFT = 3, RIGHT = 4, MAX = 5 };
  enum class eLEVERSTEP_LIST { NONE = 0, MOVE = 1, WAIT = 2, END = 3, MAX = 4 };

  // Authored.
  std::vector<Ref<GameObject>> m_LeverList;  // looks in eLEVER_LIST order
  Ref<Animator> m_BoatAnimator;              // optional
  Ref<BoxCollider2D> m_PieceColider;         // enabled when the boat has arrived
  std::vector<int> m_AnsList;                // 1 up, 2 down, 3 left, 4 right
  float m_LeverWaitTime = 0;
  AudioClipRef m_LeverSe;

  // Run time.
  std::vector<Ref<SpriteRenderer>> m_SpriteList;
  eLEVERSTEP_LIST m_eLeverStep = eLEVERSTEP_LIST::NONE;
  float m_LeverTime = 0;
  std::vector<int> m_InputList;  // latest pushes, oldest first

  // Run by the boat animation's arrival event.
  void MoveEndBoat();

  void OnPointerClick(const PointerEventData& data) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;
  bool IsSuc() override;
  void ExecSuc() override;

  // Draws only look eDir; the looks' objects stay active and tappable.
  void MoveLever(int eDir);
};

}  // namespace wr
