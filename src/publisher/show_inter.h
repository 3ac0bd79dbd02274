#pragma once
// showInter: initialises the publisher's library and asks for an interstitial when its scene
// starts (the bridge's cool-down refuses the first request after launch).

#include <memory>
#include <mutex>
#include <optional>

#include "platform/component.h"
#include "publisher/orvanta_sdk.h"

namespace wr {

class showInter : public Component {
 public:
  // The user of the last successful initialisation, or none. The library reports it on its own
  // thread, so it is kept behind a lock and read through this accessor.
  std::optional<com::orvanta::sdk::UserInfo> user1() const;

 protected:
  void Start() override;

 private:
  struct UserSlot {
    mutable std::mutex mutex;
    std::optional<com::orvanta::sdk::UserInfo> user;
  };
  // Shared with the init listener, which may answer after this component is gone.
  std::shared_ptr<UserSlot> m_User1 = std::make_shared<UserSlot>();
};

}  // namespace wr
