#pragma once
// ChangeLangTex: swaps a scene sprite (or a UI button's face and pressed face) for its picture in
// the language folder, once, before the first frame. Scenes are authored with the Japanese
// pictures, so Japanese keeps them.

#include <string>

#include "platform/component.h"

namespace wr {

class ChangeLangTex : public Component {
 public:
  std::string m_TexPath;  // sub-path under the language folder, no trailing separator

 protected:
  void Start() override;
};

}  // namespace wr
