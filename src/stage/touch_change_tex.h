#pragma once
// TouchChangeTex: steps through a list of sprites on every tap (a dial, a number wheel, a switch).
// The number watcher and some puzzles read m_NowNo.

#include <cstdint>
#include <vector>

#include "platform/assets.h"
#include "platform/authored_event.h"
#include "platform/component.h"
#include "platform/pointer.h"

namespace wr {

class SpriteRenderer;

class TouchChangeTex : public Component, public IPointerClick {
 public:
  // Authored.
  std::vector<SpriteRef> m_NumTexList;  // faces, index 0 first
  int32_t m_NowNo = 0;                  // current face index (authored start value)
  AudioClipRef m_TouchSe;
  AuthoredEvent m_Events;

  // Taken when the component is created.
  Ref<SpriteRenderer> m_SpriteRenderer;

  // Stores no; shows face no when it is in range, otherwise keeps the picture.
  void SetNo(int32_t no);
  // The tap: next face, wrapping round.
  void OnTap();
  void OnPointerClick(const PointerEventData& /*data*/) override { OnTap(); }

 protected:
  void Awake() override;
};

}  // namespace wr
