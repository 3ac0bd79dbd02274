#pragma once
// kfxxyszc: two button targets, the publisher's privacy policy and its customer-service dialog.

#include "platform/component.h"

namespace wr {

class kfxxyszc : public Component {
 public:
  static constexpr const char* kContactTitle = "客服信息";

  void yszc();
  void keff();
};

}  // namespace wr
