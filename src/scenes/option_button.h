#pragma once
// OptionButton: on the state object's option button; opens the options scene on top of the
// running scene, unless a fade is running.

#include "platform/component.h"

namespace wr {

class CommonData;

class OptionButton : public Component {
 public:
  static constexpr const char* OPTION_SCENE = "Option";

  Ref<CommonData> m_CommonData;

  void LoadOption();

 protected:
  void Start() override;
};

}  // namespace wr
