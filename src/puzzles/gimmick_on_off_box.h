#pragma once
// GimmickOnOffBox: a grid of lamps; six buttons each toggle a whole row or column. Solved when the
// lamps match the answer pattern.

#include <vector>

#include "platform/assets.h"
#include "platform/pointer.h"
#include "puzzles/gimmick_base.h"

namespace wr {

class SpriteRenderer;

class GimmickOnOffBox : public GimmickBase, public IPointerClick {
 public:
  // Authored.
  std::vector<Ref<GameObject>> m_ButtonList;      // row 1, 2, 3, column 1, 2, 3
  std::vector<Ref<SpriteRenderer>> m_RenderList;  // every lamp, lamp order
  std::vector<SpriteRef> m_SpriteList;            // 0 off, 1 on
  std::vector<Ref<SpriteRenderer>> m_Row1List;
  std::vector<Ref<SpriteRenderer>> m_Row2List;
  std::vector<Ref<SpriteRenderer>> m_Row3List;
  std::vector<Ref<SpriteRenderer>> m_Col1List;
  std::vector<Ref<SpriteRenderer>> m_Col2List;
  std::vector<Ref<SpriteRenderer>> m_Col3List;
  std::vector<bool> m_AnswerList;  // on or off per lamp

  // Run time.
  std::vector<bool> m_InputList;

  void OnPointerClick(const PointerEventData& data) override;

 protected:
  void Start() override;
  bool IsSuc() override;

  void InputExec(const std::vector<Ref<SpriteRenderer>>& list);
  void ChangeTex();
};

}  // namespace wr
