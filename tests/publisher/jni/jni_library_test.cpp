// The publisher bridge over JNI on a real JVM, started in this process with the game's Java proxy
// and a stand-in of the publisher's library on its class path. The stand-in answers from its own
// Java thread after a delay; the game is driven through its own components (showInter, the options
// menu, the buttons, the back key). The JVM runs with -Xcheck:jni and every line it prints is
// captured: a test fails on any JNI warning.

#include "publisher/jni_library.h"

#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "dialogs/dialog_yes_no.h"
#include "hints/hint_manager.h"
#include "options/option_main.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "publisher/kfxxyszc.h"
#include "publisher/orvanta_sdk.h"
#include "publisher/show_inter.h"
#include "scenes/flow_fixture.h"
#include "scenes/main_stage01.h"

namespace wr::test {
namespace {

using com::orvanta::sdk::LiveProxyHandlers;
using com::orvanta::sdk::MakeAbsentLibrary;
using com::orvanta::sdk::MakeJniLibrary;
using com::orvanta::sdk::OrvantaSDK;
using com::orvanta::sdk::Utf16ToUtf8;
using com::orvanta::sdk::Utf8ToUtf16;
using eHINT = HintManager::eHINTSTATE_LIST;

constexpr const char* kStandIn = "org/whiskerrooms/standin/StandIn";
constexpr const char* kUserId = "standin-user-17";
constexpr const char* kUserName = "Mio \xF0\x9F\x90\xB1 ねこ";  // with a character outside the BMP
constexpr const char* kUserToken = "standin-token-5ecret-9d2f";

// ---- the JVM, one per process (a JVM cannot be created twice)

std::mutex g_JvmOutputMutex;
std::string g_JvmOutput;

jint CaptureJvmOutput(FILE*, const char* format, va_list args) {
  char buffer[2048];
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  std::lock_guard<std::mutex> lock(g_JvmOutputMutex);
  g_JvmOutput += buffer;
  return n;
}

std::string JvmOutput() {
  std::lock_guard<std::mutex> lock(g_JvmOutputMutex);
  return g_JvmOutput;
}

JavaVM* TheVm() {
  static JavaVM* vm = [] {
    std::string classPath = std::string("-Djava.class.path=") + WR_PROXY_JAR + ":" + WR_STANDIN_JAR;
    std::vector<JavaVMOption> options = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xrs"), nullptr},  // the JVM leaves the process's signals alone
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("-XX:-UsePerfData"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&CaptureJvmOutput)},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* created = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK)
      return static_cast<JavaVM*>(nullptr);
    return created;
  }();
  return vm;
}

JNIEnv* MainEnv() {
  JNIEnv* env = nullptr;
  if (!TheVm() || TheVm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return nullptr;
  return env;
}

// Test-side calls into the stand-in's controls. Each runs in a local frame of its own.
class StandIn {
 public:
  static void Void(const char* method) {
    Call(method, "()V", [&](JNIEnv* e, jclass c, jmethodID m) { e->CallStaticVoidMethod(c, m); });
  }
  static void WithString(const char* method, const char* value) {
    Call(method, "(Ljava/lang/String;)V", [&](JNIEnv* e, jclass c, jmethodID m) {
      e->CallStaticVoidMethod(c, m, value ? e->NewStringUTF(value) : nullptr);
    });
  }
  static void Hold(bool on) {
    Call("hold", "(Z)V",
         [&](JNIEnv* e, jclass c, jmethodID m) { e->CallStaticVoidMethod(c, m, on ? JNI_TRUE : JNI_FALSE); });
  }
  static int Int(const char* method) {
    int result = -1;
    Call(method, "()I", [&](JNIEnv* e, jclass c, jmethodID m) { result = e->CallStaticIntMethod(c, m); });
    return result;
  }
  static int Count(const std::string& call) {
    int result = -1;
    Call("count", "(Ljava/lang/String;)I", [&](JNIEnv* e, jclass c, jmethodID m) {
      result = e->CallStaticIntMethod(c, m, e->NewStringUTF(call.c_str()));
    });
    return result;
  }
  static std::vector<std::string> Calls() {
    std::vector<std::string> result;
    Call("calls", "()[Ljava/lang/String;", [&](JNIEnv* e, jclass c, jmethodID m) {
      auto array = static_cast<jobjectArray>(e->CallStaticObjectMethod(c, m));
      if (e->ExceptionCheck()) return;
      for (jsize i = 0; array && i < e->GetArrayLength(array); ++i)
        result.push_back(Text(e, e->GetObjectArrayElement(array, i)));
    });
    return result;
  }
  // The first exception a listener threw back into the library's thread, or "".
  static std::string AnswerFailure() {
    std::string result;
    Call("answerFailure", "()Ljava/lang/String;",
         [&](JNIEnv* e, jclass c, jmethodID m) { result = Text(e, e->CallStaticObjectMethod(c, m)); });
    return result;
  }

 private:
  static std::string Text(JNIEnv* e, jobject s) {
    if (!s) return {};
    const jchar* chars = e->GetStringChars(static_cast<jstring>(s), nullptr);
    std::u16string wide(reinterpret_cast<const char16_t*>(chars), e->GetStringLength(static_cast<jstring>(s)));
    e->ReleaseStringChars(static_cast<jstring>(s), chars);
    return Utf16ToUtf8(wide);
  }
  static void Call(const char* method, const char* signature,
                   const std::function<void(JNIEnv*, jclass, jmethodID)>& body) {
    JNIEnv* env = MainEnv();
    ASSERT_NE(env, nullptr);
    ASSERT_EQ(env->PushLocalFrame(16), 0);
    jclass cls = env->FindClass(kStandIn);
    jmethodID id = cls ? env->GetStaticMethodID(cls, method, signature) : nullptr;
    if (id) body(env, cls, id);
    const bool threw = env->ExceptionCheck();
    if (threw) {
      env->ExceptionDescribe();
      env->ExceptionClear();
    }
    env->PopLocalFrame(nullptr);
    ASSERT_TRUE(id) << "StandIn." << method;
    ASSERT_FALSE(threw) << "StandIn." << method << " threw";
  }
};

// ---- the fixture: the bridge installed with a JNI library over the stand-in

class JniBridgeTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    JNIEnv* env = MainEnv();
    ASSERT_NE(env, nullptr) << "the JVM did not start: " << JvmOutput();
    StandIn::Void("reset");
    jclass activityClass = env->FindClass("org/whiskerrooms/standin/TestActivity");
    ASSERT_NE(activityClass, nullptr);
    jobject activity = env->AllocObject(activityClass);
    m_Activity = env->NewGlobalRef(activity);
    env->DeleteLocalRef(activity);
    env->DeleteLocalRef(activityClass);
    m_OutputBefore = JvmOutput().size();
    OrvantaSDK::InstallLibrary(MakeJniLibrary(TheVm(), m_Activity));
  }

  void TearDown() override {
    StandIn::Void("awaitIdle");
    OrvantaSDK::InstallLibrary(MakeAbsentLibrary());
    StandIn::Int("deliverHeld");  // answers kept by a test reach a library that is gone
    StandIn::Void("awaitIdle");
    EXPECT_EQ(StandIn::AnswerFailure(), "") << "a callback threw into the library's thread";
    const std::string output = JvmOutput().substr(m_OutputBefore);
    EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
    EXPECT_EQ(output.find(kUserToken), std::string::npos);
    if (JNIEnv* env = MainEnv()) {
      EXPECT_FALSE(env->ExceptionCheck());
      env->DeleteGlobalRef(m_Activity);
    }
    FlowFixture::TearDown();
  }

  Ref<OrvantaSDK> Bridge() { return OrvantaSDK::GetInstance(); }

  // The options menu over a stage at its first check point, as the option scene authors it.
  Ref<OptionMain> OpenMenuInStage() {
    m_Common = MakeCommon();
    m_Common->m_HintList = {HintData{1, "look under the mat", "the key is blue", ""}};
    MakeSound();
    MakeInactive<MainStage01>("MainStage01");  // only looked up, never started
    m_Hints = Make<HintManager>("HintManager01");
    RunFrames(1);
    Ref<OptionMain> menu = MakeInactive<OptionMain>("Option");
    Ref<GameObject> root = menu->gameObject();
    menu->m_ButtonHint1 = Button(root, "Hint1");
    menu->m_ButtonHint2 = Button(root, "Hint2", false);
    menu->m_HintData1 = Child(root, "HintPanel1", false);
    Child(menu->m_HintData1, "Text")->AddComponent<Text>();
    menu->m_HintData2 = Child(root, "HintPanel2", false);
    Child(menu->m_HintData2, "Text")->AddComponent<Text>();
    Ref<GameObject> dialog = Child(root, "Dialog", false);
    menu->m_Dialog = dialog->AddComponent<DialogYesNo>();
    menu->m_Dialog->m_Image = dialog->AddComponent<Image>();
    menu->m_Dialog->m_ObjectYes = Button(dialog, "Yes");
    menu->m_Mask = Child(root, "Mask");
    root->SetActive(true);
    RunFrames(1);
    return menu;
  }

  Ref<GameObject> Button(const Ref<GameObject>& parent, const std::string& name, bool active = true) {
    Ref<GameObject> obj = Child(parent, name, active);
    obj->AddComponent<Image>();
    obj->AddComponent<wr::Button>();
    return obj;
  }

  static bool HintShown(const Ref<OptionMain>& menu) { return menu->m_HintData1->activeSelf(); }

  jobject m_Activity = nullptr;
  size_t m_OutputBefore = 0;
  Ref<CommonData> m_Common;
  Ref<HintManager> m_Hints;
};

// ---- initialisation

TEST_F(JniBridgeTest, InitialisationReportsTheUserFromTheLibraryThreadAndNeverLogsTheToken) {
  LogCapture log;
  StandIn::Hold(true);
  Ref<showInter> shower = Make<showInter>("Ads");
  RunFrames(1);
  EXPECT_EQ(StandIn::Count("init"), 1);
  EXPECT_EQ(StandIn::Count("interstitialAd"), 0);  // refused in the bridge's first frame
  EXPECT_FALSE(shower->user1().has_value());       // the answer comes later, from the library's thread

  EXPECT_EQ(StandIn::Int("deliverHeld"), 1);
  StandIn::Void("awaitIdle");
  auto user = shower->user1();
  ASSERT_TRUE(user.has_value());
  EXPECT_EQ(user->userId, kUserId);
  EXPECT_EQ(user->userName, kUserName);
  EXPECT_EQ(user->userToken, kUserToken);
  EXPECT_TRUE(log.Contains("[OVSDK] onInitialized"));
  EXPECT_TRUE(log.Contains(std::string("userid=") + kUserId + " userName=" + kUserName));
  EXPECT_FALSE(log.Contains(kUserToken));
}

TEST_F(JniBridgeTest, InitialisationFailureIsOnlyLogged) {
  StandIn::WithString("failInit", "network down");
  LogCapture log;
  Ref<showInter> shower = Make<showInter>("Ads");
  RunFrames(1);
  StandIn::Void("awaitIdle");
  RunFrames(1);
  EXPECT_TRUE(log.Contains("[OVSDK] onInitializeFailed"));
  EXPECT_TRUE(log.Contains("network down"));
  EXPECT_FALSE(shower->user1().has_value());
}

// ---- interstitials

TEST_F(JniBridgeTest, InterstitialsReachTheLibraryAtMostOncePerMinute) {
  Make<showInter>("Ads");
  RunFrames(1);
  EXPECT_EQ(StandIn::Count("interstitialAd"), 0);
  RunSeconds(1);
  Make<showInter>("Ads2");
  RunFrames(1);
  EXPECT_EQ(StandIn::Count("init"), 2);
  EXPECT_EQ(StandIn::Count("interstitialAd"), 1);
  RunSeconds(30);
  Bridge()->InterstitialAd();
  EXPECT_EQ(StandIn::Count("interstitialAd"), 1);
  RunSeconds(31);
  Bridge()->InterstitialAd();
  EXPECT_EQ(StandIn::Count("interstitialAd"), 2);
}

// ---- rewarded videos through the options menu

TEST_F(JniBridgeTest, VideoCompletedOnTheLibraryThreadRevealsTheHintInTheNextFrame) {
  Ref<OptionMain> menu = OpenMenuInStage();
  LogCapture log;
  menu->ClickButtonHint1();
  menu->m_Dialog->ClickYes();
  EXPECT_EQ(StandIn::Count("rewardedVideoAd"), 1);

  StandIn::Void("awaitIdle");  // loaded and completed, on the library's thread
  EXPECT_FALSE(HintShown(menu));
  EXPECT_EQ(Bridge()->QueuedCount(), 2u);  // waiting for the main thread

  RunFrames(1);
  EXPECT_TRUE(HintShown(menu));
  EXPECT_EQ(menu->m_HintText1->text, "look under the mat");
  EXPECT_EQ(m_Hints->GetState(), eHINT::HINT1_OPEN);
  EXPECT_TRUE(log.Contains(OptionMain::AD_LOADED_LOG));
  EXPECT_EQ(Bridge()->QueuedCount(), 0u);
}

TEST_F(JniBridgeTest, VideoThatFailsRevealsNothingAndTheNextOneStillWorks) {
  Ref<OptionMain> menu = OpenMenuInStage();
  StandIn::WithString("videos", "FAIL");
  LogCapture log;
  menu->ClickButtonHint1();
  menu->m_Dialog->ClickYes();
  StandIn::Void("awaitIdle");
  RunFrames(5);
  EXPECT_TRUE(log.Contains(OptionMain::AD_LOADED_LOG));
  EXPECT_FALSE(HintShown(menu));
  EXPECT_EQ(m_Hints->GetState(), eHINT::NONE);

  StandIn::WithString("videos", "COMPLETE");
  menu->ClickButtonHint1();
  menu->m_Dialog->ClickYes();
  StandIn::Void("awaitIdle");
  RunFrames(1);
  EXPECT_TRUE(HintShown(menu));
  EXPECT_EQ(StandIn::Count("rewardedVideoAd"), 2);
}

// ---- the buttons and the back key

TEST_F(JniBridgeTest, PolicyContactDialogAndBackKeyReachTheLibrary) {
  Ref<kfxxyszc> buttons = Make<kfxxyszc>("Buttons");
  buttons->yszc();
  buttons->keff();
  Input::InjectKey(KeyCode::Escape, true);
  RunFrames(1);
  Input::Reset();
  EXPECT_EQ(StandIn::Calls(),
            (std::vector<std::string>{"PrivacyPolicy", "CSContactInformationDialog(客服信息|)", "exit"}));
}

// ---- faults on the Java side

struct RefusedCall {
  const char* method;  // the library method that throws
  std::function<void(JniBridgeTest&)> ask;
};

TEST_F(JniBridgeTest, AnExceptionFromTheLibraryIsLoggedAndTheGameGoesOn) {
  const std::vector<RefusedCall> cases = {
      {"interstitialAd", [](JniBridgeTest&) { OrvantaSDK::GetInstance()->InterstitialAd(); }},
      {"init", [](JniBridgeTest& t) { t.Make<showInter>("Ads"); }},  // its interstitial waits for the cool-down
      {"rewardedVideoAd",
       [](JniBridgeTest&) {
         OrvantaSDK::GetInstance()->RewardedVideoAd(
             std::make_shared<com::orvanta::sdk::IAdsListener>(nullptr, nullptr));
       }},
      {"PrivacyPolicy", [](JniBridgeTest&) { OrvantaSDK::GetInstance()->PrivacyPolicy(); }},
      {"CSContactInformationDialog",
       [](JniBridgeTest&) { OrvantaSDK::GetInstance()->CSContactInformationDialog("t", "m"); }},
      {"exit", [](JniBridgeTest&) { Input::InjectKey(KeyCode::Escape, true); }},
  };
  Bridge();
  RunSeconds(61);  // the interstitial's cool-down is over
  for (const RefusedCall& c : cases) {
    SCOPED_TRACE(c.method);
    StandIn::WithString("refuse", c.method);
    LogCapture log;
    c.ask(*this);
    RunFrames(1);
    Input::Reset();
    EXPECT_EQ(log.Count(std::string("publisher library: ") + c.method + " failed: java.lang.IllegalStateException"), 1);
    EXPECT_FALSE(log.Contains(kUserToken));  // the exception's message carries it; only its class is logged
    EXPECT_FALSE(MainEnv()->ExceptionCheck());
  }
  // The library answers again once it stops throwing.
  StandIn::WithString("refuse", nullptr);
  const int before = StandIn::Count("PrivacyPolicy");
  Bridge()->PrivacyPolicy();
  EXPECT_EQ(StandIn::Count("PrivacyPolicy"), before + 1);
}

// ---- late callbacks

TEST_F(JniBridgeTest, VideoCompletedAfterTheBridgeObjectIsGoneDoesNothing) {
  Ref<OptionMain> menu = OpenMenuInStage();
  StandIn::Hold(true);
  menu->ClickButtonHint1();
  menu->m_Dialog->ClickYes();
  Destroy(Bridge()->gameObject());
  Destroy(menu->gameObject());
  RunFrames(1);
  EXPECT_EQ(StandIn::Int("deliverHeld"), 1);
  StandIn::Void("awaitIdle");
  RunFrames(2);
  // The menu is gone, so the tracker of the stage is not told either: the queue went with the bridge.
  EXPECT_EQ(m_Hints->GetState(), eHINT::NONE);
}

TEST_F(JniBridgeTest, AnswersArrivingAfterTheLibraryIsReplacedAreDropped) {
  Ref<OptionMain> menu = OpenMenuInStage();
  StandIn::Hold(true);
  Ref<showInter> shower = Make<showInter>("Ads");
  RunFrames(1);
  menu->ClickButtonHint1();
  menu->m_Dialog->ClickYes();
  OrvantaSDK::InstallLibrary(MakeAbsentLibrary());
  EXPECT_EQ(LiveProxyHandlers(), 0u);
  EXPECT_EQ(StandIn::Int("deliverHeld"), 2);  // the init answer and the video
  StandIn::Void("awaitIdle");
  RunFrames(2);
  EXPECT_FALSE(shower->user1().has_value());
  EXPECT_FALSE(HintShown(menu));
}

// ---- references

TEST_F(JniBridgeTest, EveryReferenceTheLibraryHandedOverIsReleased) {
  Ref<OptionMain> menu = OpenMenuInStage();
  Make<showInter>("Ads");
  RunFrames(1);
  menu->ClickButtonHint1();
  menu->m_Dialog->ClickYes();  // completes
  StandIn::WithString("videos", "FAIL");
  menu->ClickButtonHint1();
  menu->m_Dialog->ClickYes();  // never completes
  StandIn::Void("awaitIdle");
  RunFrames(1);
  EXPECT_TRUE(HintShown(menu));
  // The user object and the three listener proxies: none is kept alive by the bridge, and the
  // native listeners go with their proxies.
  EXPECT_EQ(StandIn::Int("liveTracked"), 0);
  // Finalisers run on the JVM's own thread, after the collector has found the proxies.
  for (int round = 0; round < 200 && LiveProxyHandlers() > 0; ++round) StandIn::Void("collect");
  EXPECT_EQ(LiveProxyHandlers(), 0u);
}

TEST_F(JniBridgeTest, ManyCallsFromTheMainThreadLeaveNoLocalReferencesBehind) {
  Bridge();
  for (int i = 0; i < 300; ++i) Bridge()->CSContactInformationDialog("客服信息", std::to_string(i));
  EXPECT_EQ(StandIn::Count("CSContactInformationDialog(客服信息|299)"), 1);
  // -Xcheck:jni warns when a thread's local references outgrow their frame (checked in TearDown).
}

// ---- text between the game and Java

TEST(JniTextTest, Utf8AndUtf16ConvertBothWaysAndBadBytesBecomeReplacementCharacters) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
    std::string back;  // UTF-8 after the round trip
  };
  const std::vector<Case> cases = {
      {"", u"", ""},
      {"plain", u"plain", "plain"},
      {"客服信息", u"客服信息", "客服信息"},
      {"\xF0\x9F\x90\xB1", u"\U0001F431", "\xF0\x9F\x90\xB1"},
      {"a\xFF"
       "b",
       u"a\uFFFDb",
       "a\xEF\xBF\xBD"
       "b"},                                                                            // not UTF-8 at all
      {"\xE3\x81", u"\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD"},                        // cut short
      {"\xC0\xAF", u"\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD"},                        // overlong
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.back);
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(c.utf8)), c.back);
  }
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");  // a lone surrogate from Java
}

}  // namespace
}  // namespace wr::test
