#pragma once
// The publisher's Java library through JNI. Android builds only.
//
// Java cannot implement one of the library's interfaces with native code alone, so the Android
// project ships a small Java class, org.whiskerrooms.NativeProxy:
//   public static Object create(String interfaceName, long handle)   // a java.lang.reflect.Proxy
//   public static void invoke(Object target, String method, Object[] args)  // by reflection
//   static native void nativeInvoke(long handle, String method, Object[] args)
// whose invocation handler forwards every interface call to nativeInvoke; `invoke` calls the
// public method of that name and argument count, so the bridge needs no Java signatures. Classes are loaded
// through the activity's class loader, because the native main thread only sees the system one.

#ifdef __ANDROID__

#include <jni.h>

#include <memory>

#include "publisher/outside_library.h"

namespace wr::com::orvanta::sdk {

// `activity` is a global reference to the game's activity, kept by the platform layer.
std::shared_ptr<OutsideLibrary> MakeJniLibrary(JavaVM* vm, jobject activity);

}  // namespace wr::com::orvanta::sdk

#endif
