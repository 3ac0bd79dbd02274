/*
 * The tests drive the SDK bridge through its singleton and read back which calls reached the
 * library object behind it. The fixture installs a simulated library before each test and swaps in
 * the absent one afterwards, so the recorded calls belong to one test. Ad callbacks travel the
 * other way: the library answers from another thread, the bridge queues the callbacks, and the
 * next frame runs them on the main thread. A test therefore waits for the library or delivers the
 * answer itself, and then runs a frame before it expects a result.
 */
#include "publisher/orvanta_sdk.h"

#include <atomic>
#include <thread>

#include "platform/input.h"
#include "platform/device.h"
#include "publisher/kfxxyszc.h"
#include "publisher/show_inter.h"
#include "publisher/simulated_library.h"
#include "support/engine_fixture.h"

namespace wr {
namespace {

using namespace std::chrono_literals;
using com::orvanta::sdk::IAdsListener;
using com::orvanta::sdk::MakeAbsentLibrary;
using com::orvanta::sdk::OrvantaSDK;
using com::orvanta::sdk::SimulatedLibrary;

class PublisherTest : public test::EngineFixture {
 public:
  void SetUp() override {
    EngineFixture::SetUp();
    Input::Reset();
    m_Lib = std::make_shared<SimulatedLibrary>(5ms);
    OrvantaSDK::InstallLibrary(m_Lib);
  }
  // The absent library goes in before the fixture drops its reference, so the bridge is not left
  // pointing at this test's recorder. The engine fixture goes down last because the steps before
  // it still use engine state.
  void TearDown() override {
    OrvantaSDK::InstallLibrary(MakeAbsentLibrary());
    m_Lib.reset();
    Input::Reset();
    EngineFixture::TearDown();
  }
  std::shared_ptr<SimulatedLibrary> m_Lib;
};

TEST_F(PublisherTest, ServiceHandlesAreMadeInOrderAtFirstUse) {
  OrvantaSDK::GetInstance();
  // The second call must find the existing bridge: four recorded calls in total, not eight.
  OrvantaSDK::GetInstance();
  auto calls = m_Lib->Calls();
  ASSERT_EQ(calls.size(), 4u);
  const char* classes[] = {OrvantaSDK::kSdkClass, OrvantaSDK::kAdsClass, OrvantaSDK::kPushClass, OrvantaSDK::kCSClass};
  // Comparing index by index checks the order of creation as well as the set of classes.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(calls[i].className, classes[i]);
    EXPECT_EQ(calls[i].method, "getInstance");
  }
  Ref<OrvantaSDK> sdk = OrvantaSDK::GetInstance();
  EXPECT_EQ(sdk->Owner().Name(), "OrvantaSDK");
  EXPECT_EQ(sdk->Owner().SceneHandle(), World::kPersistentScene);
}

TEST_F(PublisherTest, InterstitialCoolDownRefusesTheCreationFrameAndSixtySeconds) {
  Ref<OrvantaSDK> sdk = OrvantaSDK::GetInstance();
  sdk->InterstitialAd();  // same frame as the creation: refused
  EXPECT_EQ(m_Lib->CountCalls("interstitialAd"), 0);
  RunFrames(1);
  sdk->InterstitialAd();
  EXPECT_EQ(m_Lib->CountCalls("interstitialAd"), 1);
  // Half a minute after the accepted request the next one is dropped without reaching the library.
  RunSeconds(30);
  sdk->InterstitialAd();
  EXPECT_EQ(m_Lib->CountCalls("interstitialAd"), 1);
  // 30 + 31 = 61 seconds since the accepted request. The refused request at 30 seconds must not
  // restart the cool-down, or only 31 seconds would have passed here.
  RunSeconds(31);
  sdk->InterstitialAd();
  EXPECT_EQ(m_Lib->CountCalls("interstitialAd"), 2);
}

TEST_F(PublisherTest, FirstShowInterInitialisesButRequestsNoInterstitial) {
  LogCapture log;
  // No bridge exists before this line, so its creation and the interstitial request fall in the
  // same frame and the cool-down refuses the request.
  Ref<showInter> shower = Make<showInter>("Ads");
  RunFrames(1);
  EXPECT_EQ(m_Lib->CountCalls("init"), 1);
  EXPECT_EQ(m_Lib->CountCalls("interstitialAd"), 0);
  auto calls = m_Lib->Calls();
  EXPECT_EQ(calls.back().method, "init");
  EXPECT_EQ(calls.back().argCount, 2u);  // activity and listener

  // No frame runs between this wait and the checks below: the init answer reaches user1() and the
  // log without the queue that ad callbacks go through.
  m_Lib->WaitIdle();
  auto user = shower->user1();
  ASSERT_TRUE(user.has_value());
  EXPECT_EQ(user->userId, SimulatedLibrary::kUserId);
  EXPECT_EQ(user->userToken, SimulatedLibrary::kUserToken);
  EXPECT_TRUE(log.Contains("[OVSDK] onInitialized"));
  EXPECT_TRUE(log.Contains(std::string("userid=") + SimulatedLibrary::kUserId + " userName=" + SimulatedLibrary::kUserName));
  // The token is available from user1() but must stay out of the log, although the id and the name
  // are written there.
  EXPECT_FALSE(log.Contains(SimulatedLibrary::kUserToken));

  // A second scene start a minute later gets its interstitial.
  RunSeconds(1);
  // The refused first request started no cool-down, so this one passes although a full sixty
  // seconds have not gone by. Init is sent again for the new component, hence the count of 2.
  Make<showInter>("Ads2");
  RunFrames(1);
  EXPECT_EQ(m_Lib->CountCalls("init"), 2);
  EXPECT_EQ(m_Lib->CountCalls("interstitialAd"), 1);
}

TEST_F(PublisherTest, InitialisationFailureIsOnlyLogged) {
  // Set before the component exists, because init is sent during its first frame.
  m_Lib->SetInitFailure("network down");
  LogCapture log;
  Ref<showInter> shower = Make<showInter>("Ads");
  RunFrames(1);
  m_Lib->WaitIdle();
  EXPECT_TRUE(log.Contains("[OVSDK] onInitializeFailed"));
  EXPECT_TRUE(log.Contains("network down"));
  EXPECT_FALSE(shower->user1().has_value());
}

TEST_F(PublisherTest, VideoCompletedOnAnotherThreadRunsOnTheMainThreadNextFrameAfterTheBackKey) {
  // With automatic answers off, the ad stays pending until DeliverPendingAds, which lets the test
  // choose the moment and the thread of the answer.
  m_Lib->SetAutoAnswer(false);
  Ref<OrvantaSDK> sdk = OrvantaSDK::GetInstance();
  const std::thread::id mainThread = std::this_thread::get_id();
  std::atomic<int> loaded{0};
  std::atomic<int> completed{0};
  std::thread::id completeThread;
  // The value -1 means the callback never ran, which keeps that case apart from a callback that
  // saw zero exit calls.
  int exitCallsWhenCompleted = -1;
  sdk->RewardedVideoAd(std::make_shared<IAdsListener>([&] { ++loaded; },
                                                      [&] {
                                                        ++completed;
                                                        completeThread = std::this_thread::get_id();
                                                        // Sampling the count inside the callback shows the
                                                        // order within the frame: 1 means the back key had
                                                        // already reached the library when the queue was
                                                        // drained.
                                                        exitCallsWhenCompleted = m_Lib->CountCalls("exit");
                                                      }));
  EXPECT_EQ(m_Lib->CountCalls("rewardedVideoAd"), 1);

  std::thread library([&] { EXPECT_EQ(m_Lib->DeliverPendingAds(), 1); });
  library.join();
  // The thread has been joined, so these zeros are no matter of timing: the answer was delivered,
  // and its two callbacks, loaded and completed, are waiting in the queue.
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(sdk->QueuedCount(), 2u);

  Input::InjectKey(KeyCode::Escape, true);
  RunFrames(1);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(completeThread, mainThread);
  EXPECT_EQ(exitCallsWhenCompleted, 1);  // the back key was handled first
  EXPECT_EQ(sdk->QueuedCount(), 0u);
}

TEST_F(PublisherTest, SimulatedVideoAnswersFromItsOwnThread) {
  Ref<OrvantaSDK> sdk = OrvantaSDK::GetInstance();
  std::thread::id completeThread;
  int completed = 0;
  // The loaded callback is left empty on purpose; a listener may supply only the one it needs.
  sdk->RewardedVideoAd(std::make_shared<IAdsListener>(nullptr, [&] {
    ++completed;
    completeThread = std::this_thread::get_id();
  }));
  m_Lib->WaitIdle();
  EXPECT_EQ(completed, 0);
  RunFrames(1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(completeThread, std::this_thread::get_id());
  // Further frames show that a queued action is removed once it has run.
  RunFrames(3);
  EXPECT_EQ(completed, 1);
}

TEST_F(PublisherTest, ActionsPushedWhileDrainingRunInTheSameFrame) {
  Ref<OrvantaSDK> sdk = OrvantaSDK::GetInstance();
  std::vector<int> order;
  // The first action pushes while the second still waits. The new action joins the end of the
  // queue, giving 1, 2, 3, and the drain goes on until the queue is empty instead of stopping at
  // the two actions it began with. Push must also be callable from inside an action.
  sdk->Push([&] {
    order.push_back(1);
    sdk->Push([&] { order.push_back(3); });
  });
  sdk->Push([&] { order.push_back(2); });
  RunFrames(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(PublisherTest, ButtonsReachPolicyAndContactDialog) {
  Ref<kfxxyszc> buttons = Make<kfxxyszc>("Buttons");
  buttons->yszc();
  buttons->keff();
  auto calls = m_Lib->Calls();
  ASSERT_GE(calls.size(), 2u);
  // Counted from the end, since the getInstance calls of the bridge's creation come first in the
  // record.
  EXPECT_EQ(calls[calls.size() - 2].method, "PrivacyPolicy");
  EXPECT_EQ(calls[calls.size() - 2].className, OrvantaSDK::kSdkClass);
  const auto& contact = calls.back();
  EXPECT_EQ(contact.method, "CSContactInformationDialog");
  EXPECT_EQ(contact.className, OrvantaSDK::kCSClass);
  EXPECT_EQ(contact.stringArgs, (std::vector<std::string>{"客服信息", ""}));
}

TEST_F(PublisherTest, AbsentLibraryReturnsAndNeverCallsBack) {
  // Replaces the library from SetUp before the bridge is first used, so the handles come from the
  // absent one.
  OrvantaSDK::InstallLibrary(MakeAbsentLibrary());
  Ref<OrvantaSDK> sdk = OrvantaSDK::GetInstance();
  int calls = 0;
  sdk->RewardedVideoAd(std::make_shared<IAdsListener>([&] { ++calls; }, [&] { ++calls; }));
  Make<showInter>("Ads");
  Input::InjectKey(KeyCode::Escape, true);
  RunFrames(5);
  // Cleared here so that the final comparison sees only pages opened by the calls that follow.
  Device::ClearOpenedUrls();
  sdk->InterstitialAd();
  sdk->PrivacyPolicy();
  sdk->CSContactInformationDialog("a", "b");
  RunFrames(2);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(sdk->QueuedCount(), 0u);
  // The two service buttons still answer on the desktop: the pages open in the browser.
  EXPECT_EQ(Device::OpenedUrls(), (std::vector<std::string>{WR_PRIVACY_URL, WR_SUPPORT_URL}));
}

TEST_F(PublisherTest, LateCallbackAfterTheBridgeIsGoneIsHarmless) {
  m_Lib->SetAutoAnswer(false);
  int completed = 0;
  OrvantaSDK::GetInstance()->RewardedVideoAd(std::make_shared<IAdsListener>(nullptr, [&] { ++completed; }));
  // The ad is still pending when the bridge's object is destroyed; the frame after this completes
  // the destruction before the answer arrives.
  Destroy(OrvantaSDK::GetInstance()->gameObject());
  RunFrames(1);
  std::thread library([&] { m_Lib->DeliverPendingAds(); });
  library.join();
  RunFrames(2);
  EXPECT_EQ(completed, 0);
}

}  // namespace
}  // namespace wr
