/*
 * Answers the bridge from one worker thread and keeps a record of what was called. Call records
 * the request and, for the two methods that answer, queues tasks through Schedule; Run takes tasks
 * in queue order, waits until each is due and invokes the listener. One mutex guards the queue,
 * the records and the settings that tests change, and it is released while a listener runs so that
 * the listener may call back in.
 */
#include "publisher/simulated_library.h"

#include <map>

#include "platform/log.h"

namespace wr::com::orvanta::sdk {

struct SimulatedLibrary::SimObject : LibObject {
  std::string className;
  std::map<std::string, std::string> strings;  // string getters of a user object
  std::shared_ptr<ProxyHandler> handler;       // proxies only
};

namespace {

// Null for a missing argument, a string, an empty handle or a handle that is not a proxy; callers
// then give no answer.
std::shared_ptr<ProxyHandler> HandlerOf(const std::vector<LibArg>& args, size_t i) {
  if (i >= args.size()) return nullptr;
  auto* obj = std::get_if<LibObjectRef>(&args[i]);
  if (!obj || !*obj) return nullptr;
  auto* sim = dynamic_cast<const SimulatedLibrary::SimObject*>(obj->get());
  return sim ? sim->handler : nullptr;
}

}  // namespace

SimulatedLibrary::SimulatedLibrary(std::chrono::milliseconds delay) : m_Delay(delay) {
  m_Thread = std::thread([this] { Run(); });
}

SimulatedLibrary::~SimulatedLibrary() {
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Set under the mutex so that Run cannot miss it between checking and sleeping. Tasks still
    // queued are dropped, while one already running finishes before join returns.
    m_Stop = true;
  }
  m_Wake.notify_all();
  m_Thread.join();
}

LibObjectRef SimulatedLibrary::FindClass(const std::string& className) {
  auto cls = std::make_shared<SimObject>();
  cls->className = className;
  return cls;
}

LibObjectRef SimulatedLibrary::CallStaticObject(const LibObjectRef& cls, const std::string& method) {
  auto* sim = dynamic_cast<SimObject*>(cls.get());
  if (!sim) return {};
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Calls.push_back({sim->className, method, {}, 0});
  }
  auto obj = std::make_shared<SimObject>();
  obj->className = sim->className;
  return obj;
}

LibObjectRef SimulatedLibrary::CurrentActivity() {
  auto activity = std::make_shared<SimObject>();
  activity->className = "activity";
  return activity;
}

void SimulatedLibrary::Call(const LibObjectRef& object, const std::string& method, const std::vector<LibArg>& args) {
  auto* sim = dynamic_cast<SimObject*>(object.get());
  if (!sim) return;
  CallRecord record{sim->className, method, {}, args.size()};
  for (const LibArg& arg : args) {
    if (auto* s = std::get_if<std::string>(&arg)) record.stringArgs.push_back(*s);
  }
  std::string failure;
  bool autoAnswer = true;
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Calls.push_back(record);
    // The settings are copied here and the lock released, because Schedule locks the same
    // non-recursive mutex.
    failure = m_InitFailure;
    autoAnswer = m_AutoAnswer;
  }
  Log::Info("simulated publisher library: " + method);

  if (method == "init") {
    std::shared_ptr<ProxyHandler> listener = HandlerOf(args, 1);
    if (!listener) return;
    if (!failure.empty()) {
      Schedule([listener, failure] { listener->Invoke("onInitializeFailed", {failure}); });
      return;
    }
    auto user = std::make_shared<SimObject>();
    user->className = "com.orvanta.sdk.UserInfo";
    user->strings = {{"getUserId", kUserId}, {"getUserName", kUserName}, {"getUserToken", kUserToken}};
    Schedule([listener, user] { listener->Invoke("onInitialized", {LibObjectRef(user)}); });
  } else if (method == "rewardedVideoAd") {
    std::shared_ptr<ProxyHandler> listener = HandlerOf(args, 0);
    if (!listener) return;
    if (!autoAnswer) {
      std::lock_guard<std::mutex> lock(m_Mutex);
      m_PendingAds.push_back(listener);
      return;
    }
    std::chrono::milliseconds length;
    {
      std::lock_guard<std::mutex> lock(m_Mutex);
      length = m_VideoLength;
      if (length.count() > 0) {
        // With a 300 ms delay and a 5000 ms length, the video runs from 300 to 5300 ms after the
        // call, in step with the due times of the two answers scheduled below.
        m_VideoStart = std::chrono::steady_clock::now() + m_Delay;
        m_VideoEnd = m_VideoStart + length;
      }
    }
    if (length.count() == 0) {
      Schedule([listener] {
        listener->Invoke("onAdsLoaded", {});
        listener->Invoke("onAdsComplete", {});
      });
      return;
    }
    Schedule([listener] { listener->Invoke("onAdsLoaded", {}); });
    Schedule([listener] { listener->Invoke("onAdsComplete", {}); }, length);
  }
}

std::string SimulatedLibrary::CallString(const LibObjectRef& object, const std::string& method) {
  auto* sim = dynamic_cast<SimObject*>(object.get());
  if (!sim) return {};
  auto it = sim->strings.find(method);
  return it == sim->strings.end() ? std::string() : it->second;
}

LibObjectRef SimulatedLibrary::CreateProxy(const std::string& interfaceName, std::shared_ptr<ProxyHandler> handler) {
  auto proxy = std::make_shared<SimObject>();
  proxy->className = interfaceName;
  proxy->handler = std::move(handler);
  return proxy;
}

std::vector<SimulatedLibrary::CallRecord> SimulatedLibrary::Calls() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_Calls;
}

int SimulatedLibrary::CountCalls(const std::string& method) const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  int n = 0;
  for (const CallRecord& c : m_Calls) n += c.method == method ? 1 : 0;
  return n;
}

void SimulatedLibrary::WaitIdle() {
  std::unique_lock<std::mutex> lock(m_Mutex);
  // A task leaves the queue before it runs, so m_Running must be checked too. Called from a
  // listener on the answer thread, this would never return, since that listener's own task still
  // counts.
  m_Idle.wait(lock, [this] { return m_Tasks.empty() && m_Running == 0; });
}

bool SimulatedLibrary::IsIdle() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_Tasks.empty() && m_Running == 0;
}

void SimulatedLibrary::SetAutoAnswer(bool on) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_AutoAnswer = on;
}

// An empty message restores success. Only later "init" calls are affected, because Call copies the
// text into the answer it schedules.
void SimulatedLibrary::SetInitFailure(const std::string& message) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_InitFailure = message;
}

int SimulatedLibrary::DeliverPendingAds() {
  std::vector<std::shared_ptr<ProxyHandler>> pending;
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Taken out under the lock and called without it, so a listener may call the library again.
    pending.swap(m_PendingAds);
  }
  for (auto& listener : pending) {
    listener->Invoke("onAdsLoaded", {});
    listener->Invoke("onAdsComplete", {});
  }
  return static_cast<int>(pending.size());
}

void SimulatedLibrary::SetVideoLength(std::chrono::milliseconds length) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_VideoLength = length;
}

float SimulatedLibrary::VideoSecondsLeft() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  auto now = std::chrono::steady_clock::now();
  // Both times start out equal, so this gives 0 before any video. For a video running from 300 to
  // 5300 ms, asking at 1300 ms gives 4.0.
  if (now < m_VideoStart || now >= m_VideoEnd) return 0;
  return std::chrono::duration<float>(m_VideoEnd - now).count();
}

void SimulatedLibrary::Schedule(std::function<void()> task, std::chrono::milliseconds extra) {
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Appended without sorting by due time: a task queued behind a video's completion waits for
    // it, even if due earlier.
    m_Tasks.emplace_back(std::chrono::steady_clock::now() + m_Delay + extra, std::move(task));
  }
  m_Wake.notify_all();
}

void SimulatedLibrary::Run() {
  std::unique_lock<std::mutex> lock(m_Mutex);
  for (;;) {
    m_Wake.wait(lock, [this] { return m_Stop || !m_Tasks.empty(); });
    if (m_Stop) return;
    auto due = m_Tasks.front().first;
    // The predicate looks only at m_Stop, so a new task does not cut the wait short; true means
    // stop, false means the task is due.
    if (m_Wake.wait_until(lock, due, [this] { return m_Stop; })) return;
    std::function<void()> task = std::move(m_Tasks.front().second);
    m_Tasks.pop_front();
    // Raised before unlocking, so nobody sees an empty queue and no running task while the answer
    // is still being given.
    ++m_Running;
    lock.unlock();
    task();
    lock.lock();
    --m_Running;
    if (m_Tasks.empty() && m_Running == 0) m_Idle.notify_all();
  }
}

}  // namespace wr::com::orvanta::sdk
