#pragma once
// A stand-in for the publisher's library (--ads=simulated, and the tests). It records every call
// and answers from its own thread after a short delay, so the bridge's hand-off from the
// library's thread to the main thread runs for real:
//   "init"            -> onInitialized(user info) on the library thread;
//   "rewardedVideoAd" -> onAdsLoaded(), then onAdsComplete() (after the video's length, when one
//                        is set: a stand-in card shows the countdown meanwhile);
//   everything else   -> recorded only.
// With automatic answers off, rewarded videos wait until a test delivers their callbacks (from a
// thread of its own).

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "publisher/outside_library.h"

namespace wr::com::orvanta::sdk {

class SimulatedLibrary final : public OutsideLibrary {
 public:
  struct CallRecord {
    std::string className;  // the class of the object called
    std::string method;
    std::vector<std::string> stringArgs;  // the string arguments, in order
    size_t argCount = 0;
  };

  // The user the simulated "init" reports.
  static constexpr const char* kUserId = "sim-player-1";
  static constexpr const char* kUserName = "Simulated Player";
  static constexpr const char* kUserToken = "sim-secret-token-7f3a";

  explicit SimulatedLibrary(std::chrono::milliseconds delay = std::chrono::milliseconds(300));
  ~SimulatedLibrary() override;

  LibObjectRef FindClass(const std::string& className) override;
  LibObjectRef CallStaticObject(const LibObjectRef& cls, const std::string& method) override;
  LibObjectRef CurrentActivity() override;
  void Call(const LibObjectRef& object, const std::string& method, const std::vector<LibArg>& args) override;
  std::string CallString(const LibObjectRef& object, const std::string& method) override;
  LibObjectRef CreateProxy(const std::string& interfaceName, std::shared_ptr<ProxyHandler> handler) override;

  // ---- for tests
  std::vector<CallRecord> Calls() const;
  int CountCalls(const std::string& method) const;
  // Blocks until every answer scheduled so far has been delivered.
  void WaitIdle();
  // No answer scheduled or being delivered. Safe from any thread.
  bool IsIdle() const;
  // Off: rewarded videos are kept until DeliverPendingAds.
  void SetAutoAnswer(bool on);
  // Calls onAdsLoaded and onAdsComplete of every kept rewarded-video listener on the calling
  // thread; returns how many listeners were answered.
  int DeliverPendingAds();
  // "init" answers onInitializeFailed(message) instead of onInitialized.
  void SetInitFailure(const std::string& message);
  // A rewarded video "plays" this long between its loaded and complete answers (0: no wait).
  void SetVideoLength(std::chrono::milliseconds length);
  // Seconds of the playing stand-in video still to go; 0 when none plays. Safe from any thread.
  float VideoSecondsLeft() const;
  // The thread the automatic answers come from.
  std::thread::id AnswerThreadId() const { return m_Thread.get_id(); }

  struct SimObject;  // every handle this library gives out

 private:
  void Schedule(std::function<void()> task, std::chrono::milliseconds extra = std::chrono::milliseconds(0));
  void Run();

  std::chrono::milliseconds m_Delay;
  std::chrono::milliseconds m_VideoLength{0};
  std::chrono::steady_clock::time_point m_VideoStart, m_VideoEnd;  // the stand-in video shown
  mutable std::mutex m_Mutex;
  std::condition_variable m_Wake;
  std::condition_variable m_Idle;
  std::deque<std::pair<std::chrono::steady_clock::time_point, std::function<void()>>> m_Tasks;
  int m_Running = 0;  // tasks taken but not finished
  bool m_Stop = false;
  bool m_AutoAnswer = true;
  std::string m_InitFailure;
  std::vector<std::shared_ptr<ProxyHandler>> m_PendingAds;
  std::vector<CallRecord> m_Calls;
  std::thread m_Thread;
};

}  // namespace wr::com::orvanta::sdk
