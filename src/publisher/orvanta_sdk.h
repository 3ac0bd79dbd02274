#pragma once
// The bridge to the publisher's services library (Java package com.orvanta.sdk): interstitial and
// rewarded-video advertisements, the privacy policy, the customer-service contact dialog and the
// exit flow of the back key.
//
// The library calls the listener proxies on its own thread. Advertisement callbacks only push an
// action onto the bridge's queue (one lock guards it); the bridge runs the queued actions on the
// main thread in its next Update, after the back-key check. The initialisation callbacks run their
// actions directly on the library's thread, so those actions may only store (under a lock) or log.

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/component.h"
#include "publisher/outside_library.h"

namespace wr::com::orvanta::sdk {

// The user the library reports after a successful initialisation. The token is a secret: it is
// kept for the game but never written to the log.
struct UserInfo {
  std::string userId;
  std::string userName;
  std::string userToken;

  // Calls "getUserId", "getUserName" and "getUserToken" on the library's user object, in that
  // order, and logs the id and the name.
  static UserInfo FromJavaObject(OutsideLibrary& library, const LibObjectRef& javaObject);
};

class OrvantaSDK;

class IInitListener final : public ProxyHandler {
 public:
  static constexpr const char* kInterfaceName = "com.orvanta.sdk.IInitListener";

  IInitListener(std::function<void(UserInfo)> onInitialized, std::function<void(std::string)> onInitializeFailed);

  std::function<void(UserInfo)> onInitializedAction;
  std::function<void(std::string)> onInitializeFailedAction;

  void onInitialized(const LibObjectRef& userInfo);
  void onInitializeFailed(const std::string& message);
  void Invoke(const std::string& method, const std::vector<LibArg>& args) override;

 private:
  friend class OrvantaSDK;
  std::weak_ptr<OutsideLibrary> m_Library;  // the library the proxy was made by
};

class IAdsListener final : public ProxyHandler {
 public:
  static constexpr const char* kInterfaceName = "com.orvanta.sdk.IAdsListener";

  IAdsListener(std::function<void()> onAdsLoaded, std::function<void()> onAdsComplete);

  std::function<void()> onAdsLoadedAction;
  std::function<void()> onAdsCompleteAction;

  void onAdsLoaded();
  void onAdsComplete();
  void Invoke(const std::string& method, const std::vector<LibArg>& args) override;
};

class OrvantaSDK : public Component {
 public:
  // Java classes reached through their static "getInstance".
  static constexpr const char* kSdkClass = "com.orvanta.sdk.OrvantaSDK";
  static constexpr const char* kAdsClass = "com.orvanta.sdk.plugin.OrvantaAds";
  static constexpr const char* kPushClass = "com.orvanta.sdk.plugin.OrvantaNotification";
  static constexpr const char* kCSClass = "com.orvanta.sdk.impl.OrvantaDefaultCSPhone";
  static constexpr float kInterstitialInterval = 60.0f;

  // Seconds until the next interstitial may be requested; counts down every frame, goes negative.
  float timerinter = 0;

  // Chooses the library the bridge talks to (start-up: --ads; tests). The handles of the four
  // service singletons are made from it at the bridge's first use after the choice.
  static void InstallLibrary(std::shared_ptr<OutsideLibrary> library);
  static std::shared_ptr<OutsideLibrary> Library();
  // Whether the platform has an advertising library at all (the desktop's absent library has
  // none). Without one no rewarded video can ever be shown, so callers reward without it.
  static bool HasAdvertising();

  // The one bridge, made on first use on an object "OrvantaSDK" that survives scene loads.
  static Ref<OrvantaSDK> GetInstance();

  void Init(const std::shared_ptr<IInitListener>& initListener);
  // Refused while the cool-down runs (also in the frame the bridge was made).
  void InterstitialAd();
  // The listener's actions run on the main thread, in the bridge's next Update.
  void RewardedVideoAd(const std::shared_ptr<IAdsListener>& listener);
  void PrivacyPolicy();
  void CSContactInformationDialog(const std::string& title, const std::string& message);
  void Exit();
  // Safe from any thread.
  void Push(std::function<void()> action);
  size_t QueuedCount() const;

 protected:
  void Update() override;

 private:
  struct Handles {
    LibObjectRef sdkObj, adsObj, pushObj, CSObj;
  };
  static const Handles& Objects();
  static inline Handles s_Handles;

  // The queue outlives the bridge: a wrapper listener still held by the library pushes into it
  // after the bridge's object is gone without touching freed memory.
  struct ActionQueue {
    std::mutex mutex;
    std::deque<std::function<void()>> actions;
  };
  std::shared_ptr<ActionQueue> m_Queue = std::make_shared<ActionQueue>();

  static inline Ref<OrvantaSDK> instance;
};

}  // namespace wr::com::orvanta::sdk
