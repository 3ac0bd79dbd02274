#pragma once
// NumTex: shows a number as one of a list of authored sprites.

#include <vector>

#include "platform/assets.h"
#include "platform/component.h"

namespace wr {

class SpriteRenderer;

class NumTex : public Component {
 public:
  std::vector<SpriteRef> m_NumTexList;  // entry k is the picture of k
  Ref<SpriteRenderer> m_Render;

  // Shows picture `no`. A number without a picture is reported and leaves the sprite as it is.
  void SetNo(int no);

 protected:
  void Start() override;
};

}  // namespace wr
