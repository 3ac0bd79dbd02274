/*
 * Starts the publisher's library with a listener that stores the reported user, then asks for an
 * interstitial; user1 hands out what was stored.
 */
#include "publisher/show_inter.h"
#include "solver/solve_rule.h"

#include "platform/log.h"
#include "platform/reflection.h"

namespace wr {

using com::orvanta::sdk::IInitListener;
using com::orvanta::sdk::OrvantaSDK;
using com::orvanta::sdk::UserInfo;

std::optional<UserInfo> showInter::user1() const {
  std::lock_guard<std::mutex> lock(m_User1->mutex);
  // Copied while locked, so the caller's value does not change when a later answer is stored.
  return m_User1->user;
}

void showInter::Start() {
  Ref<OrvantaSDK> sdk = OrvantaSDK::GetInstance();
  std::shared_ptr<UserSlot> slot = m_User1;
  sdk->Init(std::make_shared<IInitListener>(
      [slot](UserInfo info) {
        std::lock_guard<std::mutex> lock(slot->mutex);
        slot->user = std::move(info);
      },
      [](std::string message) { Log::Info(message); }));
  // Does not wait for the initialisation answer, which may still be on its way.
  OrvantaSDK::GetInstance()->InterstitialAd();
}

// Stage solver: Starts the publisher's library.
WR_SOLVE_INERT(showInter);

WR_REGISTER_COMPONENT(showInter) {}

}  // namespace wr
