#ifdef __ANDROID__

#include "publisher/jni_library.h"

#include <mutex>
#include <vector>

#include "platform/log.h"

namespace wr::com::orvanta::sdk {

namespace {

constexpr const char* kProxyClass = "org.whiskerrooms.NativeProxy";

// Every handle is a global reference, released with the handle.
struct JniObject : LibObject {
  JavaVM* vm = nullptr;
  jobject ref = nullptr;
  ~JniObject() override {
    JNIEnv* env = nullptr;
    if (ref && vm && vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) env->DeleteGlobalRef(ref);
  }
};

// Handlers live as long as the library: the Java proxy only holds their number.
std::mutex g_HandlerMutex;
std::vector<std::shared_ptr<ProxyHandler>> g_Handlers;
JavaVM* g_Vm = nullptr;

JNIEnv* Env(JavaVM* vm) {
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) return env;
  if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
  return env;
}

bool Failed(JNIEnv* env, const std::string& what) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  Log::Warning("publisher library: " + what + " failed");
  return true;
}

jobject Unwrap(const LibObjectRef& obj) {
  auto* j = dynamic_cast<JniObject*>(obj.get());
  return j ? j->ref : nullptr;
}

class JniLibrary final : public OutsideLibrary {
 public:
  JniLibrary(JavaVM* vm, jobject activity) : m_Vm(vm), m_Activity(activity) { g_Vm = vm; }

  LibObjectRef Wrap(JNIEnv* env, jobject local) {
    if (!local) return {};
    auto obj = std::make_shared<JniObject>();
    obj->vm = m_Vm;
    obj->ref = env->NewGlobalRef(local);
    env->DeleteLocalRef(local);
    return obj;
  }

  LibObjectRef FindClass(const std::string& className) override {
    JNIEnv* env = Env(m_Vm);
    if (!env || !m_Activity) return {};
    jclass activityClass = env->GetObjectClass(m_Activity);
    jmethodID getLoader = env->GetMethodID(activityClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = env->CallObjectMethod(m_Activity, getLoader);
    env->DeleteLocalRef(activityClass);
    if (Failed(env, "getClassLoader") || !loader) return {};
    jclass loaderClass = env->GetObjectClass(loader);
    jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    jstring name = env->NewStringUTF(className.c_str());
    jobject cls = env->CallObjectMethod(loader, loadClass, name);
    env->DeleteLocalRef(name);
    env->DeleteLocalRef(loaderClass);
    env->DeleteLocalRef(loader);
    if (Failed(env, "loading " + className)) return {};
    return Wrap(env, cls);
  }

  LibObjectRef CallStaticObject(const LibObjectRef& cls, const std::string& method) override {
    JNIEnv* env = Env(m_Vm);
    jclass c = static_cast<jclass>(Unwrap(cls));
    if (!env || !c) return {};
    // getInstance returns an instance of its own class.
    jmethodID getName = env->GetMethodID(env->FindClass("java/lang/Class"), "getName", "()Ljava/lang/String;");
    jstring jname = static_cast<jstring>(env->CallObjectMethod(c, getName));
    const char* chars = env->GetStringUTFChars(jname, nullptr);
    std::string sig = "()L" + std::string(chars) + ";";
    env->ReleaseStringUTFChars(jname, chars);
    env->DeleteLocalRef(jname);
    for (char& ch : sig) ch = ch == '.' ? '/' : ch;
    jmethodID id = env->GetStaticMethodID(c, method.c_str(), sig.c_str());
    if (Failed(env, method) || !id) return {};
    jobject result = env->CallStaticObjectMethod(c, id);
    if (Failed(env, method)) return {};
    return Wrap(env, result);
  }

  LibObjectRef CurrentActivity() override {
    JNIEnv* env = Env(m_Vm);
    if (!env || !m_Activity) return {};
    return Wrap(env, env->NewLocalRef(m_Activity));
  }

  void Call(const LibObjectRef& object, const std::string& method, const std::vector<LibArg>& args) override {
    JNIEnv* env = Env(m_Vm);
    jobject target = Unwrap(object);
    if (!env || !target) return;
    // Argument types are not known statically; find the method by name and argument count
    // through reflection and invoke it with boxed arguments.
    jclass objectClass = env->FindClass("java/lang/Object");
    jobjectArray jargs = env->NewObjectArray(static_cast<jsize>(args.size()), objectClass, nullptr);
    for (size_t i = 0; i < args.size(); ++i) {
      jobject a = nullptr;
      if (auto* s = std::get_if<std::string>(&args[i])) a = env->NewStringUTF(s->c_str());
      if (auto* o = std::get_if<LibObjectRef>(&args[i])) a = env->NewLocalRef(Unwrap(*o));
      env->SetObjectArrayElement(jargs, static_cast<jsize>(i), a);
      if (a) env->DeleteLocalRef(a);
    }
    jclass helper = static_cast<jclass>(Unwrap(HelperClass()));
    if (helper) {
      jmethodID invoke = env->GetStaticMethodID(helper, "invoke",
                                                "(Ljava/lang/Object;Ljava/lang/String;[Ljava/lang/Object;)V");
      jstring name = env->NewStringUTF(method.c_str());
      if (invoke) env->CallStaticVoidMethod(helper, invoke, target, name, jargs);
      env->DeleteLocalRef(name);
      Failed(env, method);
    }
    env->DeleteLocalRef(jargs);
    env->DeleteLocalRef(objectClass);
  }

  std::string CallString(const LibObjectRef& object, const std::string& method) override {
    JNIEnv* env = Env(m_Vm);
    jobject target = Unwrap(object);
    if (!env || !target) return {};
    jclass cls = env->GetObjectClass(target);
    jmethodID id = env->GetMethodID(cls, method.c_str(), "()Ljava/lang/String;");
    env->DeleteLocalRef(cls);
    if (Failed(env, method) || !id) return {};
    auto result = static_cast<jstring>(env->CallObjectMethod(target, id));
    if (Failed(env, method) || !result) return {};
    const char* chars = env->GetStringUTFChars(result, nullptr);
    std::string out(chars ? chars : "");
    env->ReleaseStringUTFChars(result, chars);
    env->DeleteLocalRef(result);
    return out;
  }

  LibObjectRef CreateProxy(const std::string& interfaceName, std::shared_ptr<ProxyHandler> handler) override {
    JNIEnv* env = Env(m_Vm);
    jclass helper = static_cast<jclass>(Unwrap(HelperClass()));
    if (!env || !helper || !handler) return {};
    jlong handle = 0;
    {
      std::lock_guard<std::mutex> lock(g_HandlerMutex);
      g_Handlers.push_back(std::move(handler));
      handle = static_cast<jlong>(g_Handlers.size());  // 1-based; 0 is never valid
    }
    jmethodID create = env->GetStaticMethodID(helper, "create", "(Ljava/lang/String;J)Ljava/lang/Object;");
    jstring name = env->NewStringUTF(interfaceName.c_str());
    jobject proxy = create ? env->CallStaticObjectMethod(helper, create, name, handle) : nullptr;
    env->DeleteLocalRef(name);
    if (Failed(env, "proxy for " + interfaceName)) return {};
    return Wrap(env, proxy);
  }

 private:
  const LibObjectRef& HelperClass() {
    if (!m_Helper) m_Helper = FindClass(kProxyClass);
    return m_Helper;
  }

  JavaVM* m_Vm;
  jobject m_Activity;
  LibObjectRef m_Helper;
};

}  // namespace

std::shared_ptr<OutsideLibrary> MakeJniLibrary(JavaVM* vm, jobject activity) {
  return std::make_shared<JniLibrary>(vm, activity);
}

}  // namespace wr::com::orvanta::sdk

// Called by NativeProxy's invocation handler on the library's thread.
extern "C" JNIEXPORT void JNICALL Java_org_whiskerrooms_NativeProxy_nativeInvoke(JNIEnv* env, jclass, jlong handle,
                                                                                 jstring method, jobjectArray args) {
  using namespace wr::com::orvanta::sdk;
  std::shared_ptr<ProxyHandler> handler;
  {
    std::lock_guard<std::mutex> lock(g_HandlerMutex);
    if (handle < 1 || static_cast<size_t>(handle) > g_Handlers.size()) return;
    handler = g_Handlers[static_cast<size_t>(handle) - 1];
  }
  const char* chars = env->GetStringUTFChars(method, nullptr);
  std::string name(chars ? chars : "");
  env->ReleaseStringUTFChars(method, chars);
  std::vector<LibArg> converted;
  jclass stringClass = env->FindClass("java/lang/String");
  jsize n = args ? env->GetArrayLength(args) : 0;
  for (jsize i = 0; i < n; ++i) {
    jobject a = env->GetObjectArrayElement(args, i);
    if (a && env->IsInstanceOf(a, stringClass)) {
      const char* s = env->GetStringUTFChars(static_cast<jstring>(a), nullptr);
      converted.emplace_back(std::string(s ? s : ""));
      env->ReleaseStringUTFChars(static_cast<jstring>(a), s);
      env->DeleteLocalRef(a);
    } else {
      auto obj = std::make_shared<JniObject>();
      obj->vm = g_Vm;
      obj->ref = a ? env->NewGlobalRef(a) : nullptr;
      if (a) env->DeleteLocalRef(a);
      converted.emplace_back(LibObjectRef(obj));
    }
  }
  env->DeleteLocalRef(stringClass);
  handler->Invoke(name, converted);
}

#endif  // __ANDROID__
