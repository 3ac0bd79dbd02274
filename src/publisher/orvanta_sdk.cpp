/*
 * Passes the game's requests to the installed library and brings its answers back. Requests go
 * through the current library and one of four service handles, which are made together at first
 * use and dropped when InstallLibrary swaps the library. Rewarded-video callbacks travel from the
 * proxy to Invoke, then to a wrapper that queues an action, and Update runs it on the main thread.
 * Initialisation callbacks skip the queue and run where the library calls them.
 */
#include "publisher/orvanta_sdk.h"
#include "solver/solve_rule.h"

#include "dialogs/back_key.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "platform/world.h"

namespace wr::com::orvanta::sdk {

namespace {

// Starts as the absent library, and InstallLibrary puts that in place of null, so callers
// dereference the result without a check.
std::shared_ptr<OutsideLibrary>& CurrentLibrary() {
  static std::shared_ptr<OutsideLibrary> library = MakeAbsentLibrary();
  return library;
}

// A separate flag is needed because an empty handle is a valid result: a null test would look up a
// missing service again on every use.
bool& HandlesMade() {
  static bool made = false;
  return made;
}

// Gives null when the argument is missing or is an object. The pointer reaches into args, so it
// must not outlive that vector.
const std::string* StringArg(const std::vector<LibArg>& args, size_t i) {
  if (i >= args.size()) return nullptr;
  return std::get_if<std::string>(&args[i]);
}

}  // namespace

// ---- UserInfo

UserInfo UserInfo::FromJavaObject(OutsideLibrary& library, const LibObjectRef& javaObject) {
  UserInfo info;
  info.userId = library.CallString(javaObject, "getUserId");
  info.userName = library.CallString(javaObject, "getUserName");
  info.userToken = library.CallString(javaObject, "getUserToken");
  Log::Info("userid=" + info.userId + " userName=" + info.userName);
  return info;
}

// ---- listeners

IInitListener::IInitListener(std::function<void(UserInfo)> onInitialized,
                             std::function<void(std::string)> onInitializeFailed)
    : onInitializedAction(std::move(onInitialized)), onInitializeFailedAction(std::move(onInitializeFailed)) {}

void IInitListener::onInitialized(const LibObjectRef& userInfo) {
  Log::Info("[OVSDK] onInitialized");
  if (!onInitializedAction) return;
  // The library that made the proxy reads the user object; no shared state is touched here.
  std::shared_ptr<OutsideLibrary> library = m_Library.lock();
  // The weak reference is empty once the library that made the proxy is destroyed; the absent one
  // then stands in, so the action still runs.
  if (!library) library = MakeAbsentLibrary();
  onInitializedAction(UserInfo::FromJavaObject(*library, userInfo));
}

void IInitListener::onInitializeFailed(const std::string& message) {
  Log::Info("[OVSDK] onInitializeFailed");
  if (onInitializeFailedAction) onInitializeFailedAction(message);
}

// Dispatches by method name and ignores names it does not know. A missing or wrongly typed
// argument becomes an empty user handle or an empty message, so the action is still called.
void IInitListener::Invoke(const std::string& method, const std::vector<LibArg>& args) {
  if (method == "onInitialized") {
    LibObjectRef user;
    if (!args.empty()) {
      if (auto* obj = std::get_if<LibObjectRef>(&args[0])) user = *obj;
    }
    onInitialized(user);
  } else if (method == "onInitializeFailed") {
    const std::string* message = StringArg(args, 0);
    onInitializeFailed(message ? *message : std::string());
  }
}

IAdsListener::IAdsListener(std::function<void()> onAdsLoaded, std::function<void()> onAdsComplete)
    : onAdsLoadedAction(std::move(onAdsLoaded)), onAdsCompleteAction(std::move(onAdsComplete)) {}

void IAdsListener::onAdsLoaded() {
  if (onAdsLoadedAction) onAdsLoadedAction();
}

void IAdsListener::onAdsComplete() {
  if (onAdsCompleteAction) onAdsCompleteAction();
}

void IAdsListener::Invoke(const std::string& method, const std::vector<LibArg>&) {
  if (method == "onAdsLoaded") {
    onAdsLoaded();
  } else if (method == "onAdsComplete") {
    onAdsComplete();
  }
}

// ---- the bridge

void OrvantaSDK::InstallLibrary(std::shared_ptr<OutsideLibrary> library) {
  // The outgoing library's handles go with it, so its objects are released now, not at next use.
  s_Handles = {};
  HandlesMade() = false;
  CurrentLibrary() = library ? std::move(library) : MakeAbsentLibrary();
}

std::shared_ptr<OutsideLibrary> OrvantaSDK::Library() { return CurrentLibrary(); }

bool OrvantaSDK::HasAdvertising() { return Objects().adsObj != nullptr; }

const OrvantaSDK::Handles& OrvantaSDK::Objects() {
  Handles& handles = s_Handles;
  if (!HandlesMade()) {
    // Made in this order, once per library, before anything else of the bridge talks to it.
    OutsideLibrary& lib = *CurrentLibrary();
    handles.sdkObj = lib.CallStaticObject(lib.FindClass(kSdkClass), "getInstance");
    handles.adsObj = lib.CallStaticObject(lib.FindClass(kAdsClass), "getInstance");
    handles.pushObj = lib.CallStaticObject(lib.FindClass(kPushClass), "getInstance");
    handles.CSObj = lib.CallStaticObject(lib.FindClass(kCSClass), "getInstance");
    // Set even when some handles came back empty, so they are not asked for again until another
    // library is installed.
    HandlesMade() = true;
  }
  return handles;
}

Ref<OrvantaSDK> OrvantaSDK::GetInstance() {
  // Runs before the instance check, so the handles are made again after InstallLibrary even when
  // the bridge object already exists.
  Objects();
  if (!instance) {
    Ref<GameObject> obj = World::Current().CreateObject("OrvantaSDK");
    DontDestroyOnLoad(obj);
    instance = obj->AddComponent<OrvantaSDK>();
  }
  return instance;
}

void OrvantaSDK::Init(const std::shared_ptr<IInitListener>& initListener) {
  std::shared_ptr<OutsideLibrary> library = CurrentLibrary();
  OutsideLibrary& lib = *library;
  // Stored before "init" is sent, because the library may answer on its own thread straight away.
  // The reference is weak, so a listener does not keep its library alive.
  if (initListener) initListener->m_Library = library;
  LibObjectRef proxy = initListener ? lib.CreateProxy(IInitListener::kInterfaceName, initListener) : nullptr;
  LibObjectRef activity = lib.CurrentActivity();
  lib.Call(Objects().sdkObj, "init", {activity, proxy});
  activity.reset();
}

void OrvantaSDK::InterstitialAd() {
  // Zero still counts as cooling down. A new bridge starts at 0 and refuses; after one 0.02 s
  // frame the timer is -0.02, so a request passes and sets it to 60, and the next is refused until
  // the frames have brought it below zero again.
  if (timerinter >= 0) return;
  timerinter = kInterstitialInterval;
  CurrentLibrary()->Call(Objects().adsObj, "interstitialAd", {});
}

void OrvantaSDK::RewardedVideoAd(const std::shared_ptr<IAdsListener>& listener) {
  // The two actions are copied, so the caller may drop its listener after this call. A null
  // listener leaves both empty, and the advertisement is still requested.
  std::function<void()> loaded = listener ? listener->onAdsLoadedAction : nullptr;
  std::function<void()> complete = listener ? listener->onAdsCompleteAction : nullptr;
  // Each wrapper makes its queued actions once and pushes the same ones on repeated callbacks.
  // The wrapper holds the queue, not the bridge, because the library may call it at any time.
  std::weak_ptr<ActionQueue> queue = m_Queue;
  auto pushTo = [queue](const std::function<void()>& action) {
    // Fails once the bridge and its queue are gone, and the callback is dropped; otherwise q keeps
    // the queue alive during the push.
    if (auto q = queue.lock()) {
      std::lock_guard<std::mutex> lock(q->mutex);
      q->actions.push_back(action);
    }
  };
  std::function<void()> loadedAction = [loaded] {
    if (loaded) loaded();
  };
  std::function<void()> completeAction = [complete] {
    if (complete) complete();
  };
  auto wrapper = std::make_shared<IAdsListener>([pushTo, loadedAction] { pushTo(loadedAction); },
                                                [pushTo, completeAction] { pushTo(completeAction); });
  OutsideLibrary& lib = *CurrentLibrary();
  lib.Call(Objects().adsObj, "rewardedVideoAd", {lib.CreateProxy(IAdsListener::kInterfaceName, wrapper)});
}

void OrvantaSDK::PrivacyPolicy() { CurrentLibrary()->Call(Objects().sdkObj, "PrivacyPolicy", {}); }

void OrvantaSDK::CSContactInformationDialog(const std::string& title, const std::string& message) {
  CurrentLibrary()->Call(Objects().CSObj, "CSContactInformationDialog", {title, message});
}

void OrvantaSDK::Exit() { CurrentLibrary()->Call(Objects().sdkObj, "exit", {}); }

void OrvantaSDK::Push(std::function<void()> action) {
  std::lock_guard<std::mutex> lock(m_Queue->mutex);
  m_Queue->actions.push_back(std::move(action));
}

size_t OrvantaSDK::QueuedCount() const {
  std::lock_guard<std::mutex> lock(m_Queue->mutex);
  return m_Queue->actions.size();
}

void OrvantaSDK::Update() {
  timerinter -= Time::deltaTime();
  // The back key closes the topmost dialog or panel first; with nothing open it is the exit flow.
  if (Input::GetKeyDown(KeyCode::Escape) && !BackKey::CloseTopmost()) Exit();
  // Actions run outside the lock, so one that pushes another does not deadlock; the new one runs
  // in this same drain.
  for (;;) {
    std::function<void()> action;
    {
      std::lock_guard<std::mutex> lock(m_Queue->mutex);
      if (m_Queue->actions.empty()) break;
      action = std::move(m_Queue->actions.front());
      m_Queue->actions.pop_front();
    }
    // Push accepts an empty function, and calling one would throw std::bad_function_call.
    if (action) action();
  }
}

}  // namespace wr::com::orvanta::sdk

namespace wr {
using OrvantaSDK = com::orvanta::sdk::OrvantaSDK;
// Stage solver: The publisher bridge.
WR_SOLVE_INERT(OrvantaSDK);

WR_REGISTER_COMPONENT(OrvantaSDK) { t.Field("timerinter", &OrvantaSDK::timerinter); }
}  // namespace wr
