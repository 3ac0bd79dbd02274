/*
 * Lets the game call the publisher's Java library through JNI and lets that library call back into
 * C++. An outgoing call opens a JniScope, works on local references inside it, and leaves with
 * plain text or a global reference held by a LibObjectRef. For callbacks, CreateProxy stores the
 * C++ handler in a process-wide registry under a number and gives Java only that number;
 * NativeInvoke looks it up, and NativeRelease or the library's destructor removes it. Java
 * failures are logged and come back as empty results, so callers must expect those. Java strings
 * cross the border as UTF-16.
 */
#if defined(__ANDROID__) || defined(WR_HAVE_JNI)

#include "publisher/jni_library.h"

#include <exception>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/log.h"

namespace wr::com::orvanta::sdk {

// ---- text

std::u16string Utf8ToUtf16(const std::string& text) {
  std::u16string out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char lead = s[i];
    // Stays 0 for a byte that cannot start a sequence: a stray continuation byte, 0xC0 or 0xC1
    // (over-long forms only), or anything above 0xF4.
    size_t length = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if (lead < 0x80) {
      length = 1;
      cp = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      cp = lead & 0x1F;
      min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      cp = lead & 0x0F;
      min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      cp = lead & 0x07;
      min = 0x10000;
    }
    bool ok = length > 0 && i + length <= n;
    for (size_t k = 1; ok && k < length; ++k) {
      const unsigned char c = s[i + k];
      if ((c & 0xC0) != 0x80) {
        ok = false;
      } else {
        cp = (cp << 6) | (c & 0x3F);
      }
    }
    // Rejects values that have the right shape but are not valid: E0 80 80 decodes to 0, below the
    // minimum of 0x800, ED A0 80 to the surrogate 0xD800, and F4 90 80 80 to 0x110000.
    if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    // Only one byte is dropped, so good text after a broken sequence survives: E2 82 41 gives two
    // replacement characters and then "A".
    if (!ok) {
      out.push_back(u'\uFFFD');
      ++i;  // resynchronise on the next byte
      continue;
    }
    if (cp >= 0x10000) {
      // U+1F600 becomes 0xF600 here; its upper ten bits give 0xD83D and its lower ten 0xDE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += length;
  }
  return out;
}

std::string Utf16ToUtf8(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    // A high surrogate counts only with a low one right behind it: D83D DE00 gives 0x10000 +
    // 0xF400 + 0x200 = 0x1F600, and the extra step keeps the low half from being read again.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;  // a lone surrogate
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

namespace {

// Dotted form, as ClassLoader.loadClass expects; JNI's own FindClass would want slashes.
constexpr const char* kProxyClass = "org.whiskerrooms.NativeProxy";
constexpr jint kJniVersion = JNI_VERSION_1_6;
constexpr jint kLocalFrameSize = 16;

// One stretch of JNI work on the calling thread: an environment (the thread is attached for the
// stretch when it was not), a local-reference frame that is popped at the end, and pending Java
// exceptions turned into one warning.
class JniScope {
 public:
  JniScope(JavaVM* vm, std::string what) : m_Vm(vm), m_What(std::move(what)) {
    if (!m_Vm) return;
    JNIEnv* env = nullptr;
    const jint got = m_Vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    // Only a thread attached here is detached again later. A Java thread, or one inside an outer
    // scope, is already attached and must stay so.
    if (got == JNI_EDETACHED) {
      if (m_Vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) env = nullptr;
      m_Attached = env != nullptr;
    } else if (got != JNI_OK) {
      env = nullptr;
    }
    if (env && env->PushLocalFrame(kLocalFrameSize) == 0) {
      m_Env = env;
    } else if (env) {
      // A failed push leaves an OutOfMemoryError pending. env() stays null, so callers treat this
      // like a missing environment.
      env->ExceptionClear();
      Log::Warning("publisher library: no room for " + m_What);
      if (m_Attached) m_Vm->DetachCurrentThread();
      m_Attached = false;
    }
  }
  ~JniScope() {
    if (m_Env) {
      Failed();  // nothing may stay pending when the frame is left
      m_Env->PopLocalFrame(nullptr);
    }
    if (m_Attached) m_Vm->DetachCurrentThread();
  }
  JniScope(const JniScope&) = delete;
  JniScope& operator=(const JniScope&) = delete;

  JNIEnv* env() const { return m_Env; }

  // True (and the exception cleared and logged) when the last call threw.
  bool Failed() {
    if (!m_Env || !m_Env->ExceptionCheck()) return false;
    // Take the throwable before clearing, and clear before asking for its class, since most JNI
    // calls are not allowed while an exception is pending.
    jthrowable thrown = m_Env->ExceptionOccurred();
    m_Env->ExceptionClear();
    // The exception's class only: its message is the library's text and may carry anything.
    Log::Warning("publisher library: " + m_What + " failed: " + ClassName(thrown));
    return true;
  }

 private:
  std::string ClassName(jobject object) {
    if (!object) return "unknown";
    jclass cls = m_Env->GetObjectClass(object);
    jclass classClass = m_Env->FindClass("java/lang/Class");
    jmethodID getName = classClass ? m_Env->GetMethodID(classClass, "getName", "()Ljava/lang/String;") : nullptr;
    jobject name = getName ? m_Env->CallObjectMethod(cls, getName) : nullptr;
    if (m_Env->ExceptionCheck() || !name) {
      m_Env->ExceptionClear();
      return "unknown";
    }
    const jchar* chars = m_Env->GetStringChars(static_cast<jstring>(name), nullptr);
    if (!chars) {
      m_Env->ExceptionClear();
      return "unknown";
    }
    std::u16string text(reinterpret_cast<const char16_t*>(chars), m_Env->GetStringLength(static_cast<jstring>(name)));
    m_Env->ReleaseStringChars(static_cast<jstring>(name), chars);
    return Utf16ToUtf8(text);
  }

  JavaVM* m_Vm;
  std::string m_What;
  JNIEnv* m_Env = nullptr;
  bool m_Attached = false;
};

// NewString takes UTF-16; NewStringUTF would expect modified UTF-8, which encodes NUL and
// characters above U+FFFF differently. The result is a local reference that ends with the caller's
// frame.
jstring ToJava(JNIEnv* env, const std::string& text) {
  std::u16string wide = Utf8ToUtf16(text);
  return env->NewString(reinterpret_cast<const jchar*>(wide.data()), static_cast<jsize>(wide.size()));
}

std::string FromJava(JNIEnv* env, jstring text) {
  if (!text) return {};
  const jchar* chars = env->GetStringChars(text, nullptr);
  if (!chars) return {};
  std::u16string wide(reinterpret_cast<const char16_t*>(chars), env->GetStringLength(text));
  env->ReleaseStringChars(text, chars);
  return Utf16ToUtf8(wide);
}

// Every handle is a global reference, released with the handle on whatever thread lets go of it.
struct JniObject : LibObject {
  JavaVM* vm = nullptr;
  jobject ref = nullptr;
  ~JniObject() override {
    if (!ref) return;
    // The last handle may go on a thread the VM does not know, so the release opens its own scope
    // to attach it.
    JniScope scope(vm, "releasing a reference");
    if (scope.env()) scope.env()->DeleteGlobalRef(ref);
  }
};

// Borrowed: the reference is valid only while the handle lives. An empty handle, or one that is
// not a JniObject, gives null.
jobject Unwrap(const LibObjectRef& obj) {
  auto* j = dynamic_cast<JniObject*>(obj.get());
  return j ? j->ref : nullptr;
}

// A local reference dies with its scope's frame, so what leaves a method is a new global one. The
// result has to be built while the scope is still open.
LibObjectRef Wrap(JavaVM* vm, JNIEnv* env, jobject local) {
  if (!local) return {};
  jobject global = env->NewGlobalRef(local);
  if (!global) return {};
  auto obj = std::make_shared<JniObject>();
  obj->vm = vm;
  obj->ref = global;
  return obj;
}

// The native listeners behind Java proxies, by handle. Handles are never reused, so a proxy whose
// listener is gone finds nothing rather than someone else's. Never destroyed: a library thread
// may call in while the process exits.
struct HandlerRegistry {
  struct Entry {
    std::shared_ptr<ProxyHandler> handler;
    const void* owner = nullptr;  // the library that made the proxy
  };
  std::mutex mutex;
  std::map<jlong, Entry> entries;
  jlong next = 1;  // 0 is never a handle
};

HandlerRegistry& Registry() {
  static auto* registry = new HandlerRegistry();
  return *registry;
}

// Runs on whatever thread Java calls from, with the environment Java passes in, so no scope is
// opened. The handler is copied out under the lock and invoked after it is released: it can then
// create or release proxies without deadlock, and it stays alive if its entry is removed
// meanwhile.
void NativeInvoke(JNIEnv* env, jclass, jlong handle, jstring method, jobjectArray args) {
  std::shared_ptr<ProxyHandler> handler;
  {
    HandlerRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    auto it = registry.entries.find(handle);
    if (it == registry.entries.end()) return;
    handler = it->second.handler;
  }
  JavaVM* vm = nullptr;
  if (env->GetJavaVM(&vm) != JNI_OK) return;
  const std::string name = FromJava(env, method);
  std::vector<LibArg> converted;
  jclass stringClass = env->FindClass("java/lang/String");
  const jsize n = args ? env->GetArrayLength(args) : 0;
  for (jsize i = 0; i < n; ++i) {
    jobject a = env->GetObjectArrayElement(args, i);
    if (!a) {
      converted.emplace_back(LibObjectRef());
    } else if (stringClass && env->IsInstanceOf(a, stringClass)) {
      converted.emplace_back(FromJava(env, static_cast<jstring>(a)));
    } else {
      converted.emplace_back(Wrap(vm, env, a));
    }
    // No frame is pushed here, so references are dropped on each turn instead of piling up until
    // the return to Java.
    if (a) env->DeleteLocalRef(a);
  }
  if (stringClass) env->DeleteLocalRef(stringClass);
  // A C++ exception must not unwind through the JVM's frames.
  try {
    handler->Invoke(name, converted);
  } catch (const std::exception& e) {
    Log::Warning("publisher library: listener " + name + " threw: " + e.what());
  } catch (...) {
    Log::Warning("publisher library: listener " + name + " threw");
  }
}

// Removes one listener. An unknown handle is ignored, so a release that comes after the library's
// destructor or after a failed CreateProxy does nothing.
void NativeRelease(JNIEnv*, jclass, jlong handle) {
  std::shared_ptr<ProxyHandler> released;  // destroyed outside the lock
  HandlerRegistry& registry = Registry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  auto it = registry.entries.find(handle);
  if (it == registry.entries.end()) return;
  released = std::move(it->second.handler);
  registry.entries.erase(it);
}

class JniLibrary final : public OutsideLibrary {
 public:
  JniLibrary(JavaVM* vm, jobject activity) : m_Vm(vm), m_Activity(activity) {}

  ~JniLibrary() override {
    // Proxies the library still holds go quiet: their listeners may point at a game that is gone.
    std::vector<std::shared_ptr<ProxyHandler>> released;
    // The list is declared before the lock, so it is destroyed after the unlock and a handler's
    // destructor can use the registry. A call that already copied its handler still runs to its
    // end.
    HandlerRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    for (auto it = registry.entries.begin(); it != registry.entries.end();) {
      if (it->second.owner == this) {
        released.push_back(std::move(it->second.handler));
        it = registry.entries.erase(it);
      } else {
        ++it;
      }
    }
  }

  LibObjectRef FindClass(const std::string& className) override {
    JniScope scope(m_Vm, "loading " + className);
    return LoadClass(scope, className);
  }

  // Hands the class and the method name to the helper's static callStatic and wraps what it
  // returns. A missing class, a missing helper or a Java exception gives an empty handle.
  LibObjectRef CallStaticObject(const LibObjectRef& cls, const std::string& method) override {
    JniScope scope(m_Vm, method);
    JNIEnv* env = scope.env();
    jobject c = Unwrap(cls);
    jclass helper = HelperClass(scope);
    if (!env || !c || !helper) return {};
    jmethodID callStatic =
        env->GetStaticMethodID(helper, "callStatic", "(Ljava/lang/Class;Ljava/lang/String;)Ljava/lang/Object;");
    if (scope.Failed() || !callStatic) return {};
    jobject result = env->CallStaticObjectMethod(helper, callStatic, c, ToJava(env, method));
    if (scope.Failed()) return {};
    return Wrap(m_Vm, env, result);
  }

  LibObjectRef CurrentActivity() override {
    JniScope scope(m_Vm, "activity");
    if (!scope.env() || !m_Activity) return {};
    return Wrap(m_Vm, scope.env(), m_Activity);
  }

  void Call(const LibObjectRef& object, const std::string& method, const std::vector<LibArg>& args) override {
    JniScope scope(m_Vm, method);
    JNIEnv* env = scope.env();
    jobject target = Unwrap(object);
    jclass helper = HelperClass(scope);
    if (!env || !target || !helper) return;
    jclass objectClass = env->FindClass("java/lang/Object");
    if (scope.Failed() || !objectClass) return;
    jobjectArray jargs = env->NewObjectArray(static_cast<jsize>(args.size()), objectClass, nullptr);
    if (scope.Failed() || !jargs) return;
    for (size_t i = 0; i < args.size(); ++i) {
      jobject a = nullptr;
      if (auto* s = std::get_if<std::string>(&args[i])) a = ToJava(env, *s);
      if (auto* o = std::get_if<LibObjectRef>(&args[i])) a = Unwrap(*o);
      env->SetObjectArrayElement(jargs, static_cast<jsize>(i), a);
      if (scope.Failed()) return;
    }
    jmethodID invoke =
        env->GetStaticMethodID(helper, "invoke", "(Ljava/lang/Object;Ljava/lang/String;[Ljava/lang/Object;)V");
    if (scope.Failed() || !invoke) return;
    env->CallStaticVoidMethod(helper, invoke, target, ToJava(env, method), jargs);
    scope.Failed();
  }

  // Looks the method up on the object's own class without the helper, so it must take no arguments
  // and return String. A missing method raises an exception that Failed() logs, and the result is
  // empty, just as for a null string.
  std::string CallString(const LibObjectRef& object, const std::string& method) override {
    JniScope scope(m_Vm, method);
    JNIEnv* env = scope.env();
    jobject target = Unwrap(object);
    if (!env || !target) return {};
    jclass cls = env->GetObjectClass(target);
    jmethodID id = env->GetMethodID(cls, method.c_str(), "()Ljava/lang/String;");
    if (scope.Failed() || !id) return {};
    auto result = static_cast<jstring>(env->CallObjectMethod(target, id));
    if (scope.Failed()) return {};
    return FromJava(env, result);
  }

  LibObjectRef CreateProxy(const std::string& interfaceName, std::shared_ptr<ProxyHandler> handler) override {
    JniScope scope(m_Vm, "proxy for " + interfaceName);
    JNIEnv* env = scope.env();
    jclass helper = HelperClass(scope);
    if (!env || !helper || !handler) return {};
    jmethodID create = env->GetStaticMethodID(helper, "create", "(Ljava/lang/String;J)Ljava/lang/Object;");
    if (scope.Failed() || !create) return {};
    HandlerRegistry& registry = Registry();
    jlong handle = 0;
    {
      // The entry must exist before Java runs, because the new proxy may call in at once. The lock
      // is gone before the Java call, since NativeInvoke and NativeRelease take it too.
      std::lock_guard<std::mutex> lock(registry.mutex);
      handle = registry.next++;
      registry.entries[handle] = {std::move(handler), this};
    }
    jobject proxy = env->CallStaticObjectMethod(helper, create, ToJava(env, interfaceName), handle);
    if (scope.Failed() || !proxy) {
      NativeRelease(env, nullptr, handle);
      return {};
    }
    return Wrap(m_Vm, env, proxy);
  }

 private:
  // Goes through the activity's class loader, because FindClass on a natively attached thread
  // searches the system loader and does not see the app's classes.
  LibObjectRef LoadClass(JniScope& scope, const std::string& className) {
    JNIEnv* env = scope.env();
    if (!env || !m_Activity) return {};
    jclass activityClass = env->GetObjectClass(m_Activity);
    jmethodID getLoader = env->GetMethodID(activityClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    if (scope.Failed() || !getLoader) return {};
    jobject loader = env->CallObjectMethod(m_Activity, getLoader);
    if (scope.Failed() || !loader) return {};
    jclass loaderClass = env->GetObjectClass(loader);
    jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    if (scope.Failed() || !loadClass) return {};
    jobject cls = env->CallObjectMethod(loader, loadClass, ToJava(env, className));
    if (scope.Failed()) return {};
    return Wrap(m_Vm, env, cls);
  }

  // The proxy class, loaded and given its native methods once per library.
  jclass HelperClass(JniScope& scope) {
    if (!m_Helper && !m_HelperTried && scope.env()) {
      m_HelperTried = true;
      LibObjectRef helper = LoadClass(scope, kProxyClass);
      auto cls = static_cast<jclass>(Unwrap(helper));
      if (cls) {
        // Each signature must match its C++ function after the environment and class parameters; J
        // is the jlong handle.
        const JNINativeMethod natives[] = {
            {const_cast<char*>("nativeInvoke"), const_cast<char*>("(JLjava/lang/String;[Ljava/lang/Object;)V"),
             reinterpret_cast<void*>(&NativeInvoke)},
            {const_cast<char*>("nativeRelease"), const_cast<char*>("(J)V"), reinterpret_cast<void*>(&NativeRelease)},
        };
        // Kept only once the natives are in place, so a helper whose callbacks would fail is never
        // handed out.
        if (scope.env()->RegisterNatives(cls, natives, 2) == 0 && !scope.Failed()) m_Helper = helper;
      }
      if (!m_Helper) Log::Warning("publisher library: " + std::string(kProxyClass) + " is missing or unusable");
    }
    return static_cast<jclass>(Unwrap(m_Helper));
  }

  JavaVM* m_Vm;
  jobject m_Activity;
  LibObjectRef m_Helper;
  bool m_HelperTried = false;  // a missing class is reported once, not on every call
};

}  // namespace

// The activity reference is stored as passed in and used by later calls, possibly on other
// threads, so it has to be a global one that outlives the library.
std::shared_ptr<OutsideLibrary> MakeJniLibrary(JavaVM* vm, jobject activity) {
  return std::make_shared<JniLibrary>(vm, activity);
}

// Counts the handlers of all libraries in the process, up to their release.
size_t LiveProxyHandlers() {
  HandlerRegistry& registry = Registry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  return registry.entries.size();
}

}  // namespace wr::com::orvanta::sdk

#endif  // __ANDROID__ || WR_HAVE_JNI
