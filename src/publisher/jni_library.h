#pragma once
// The publisher's Java library through JNI. Built for Android, and on the desktop with the CMake
// option WR_JNI (against a JDK) so that it is compiled and tested on a real Java VM.
//
// Java cannot implement one of the library's interfaces with native code alone, so the game ships
// a small Java class, org.whiskerrooms.NativeProxy (src/publisher/java), built into a jar:
//   public static Object create(String interfaceName, long handle)          // a java.lang.reflect.Proxy
//   public static void invoke(Object target, String method, Object[] args)  // by reflection
//   public static Object callStatic(Class<?> cls, String method)            // by reflection
//   static native void nativeInvoke(long handle, String method, Object[] args)
//   static native void nativeRelease(long handle)
// The proxy's invocation handler forwards every interface call to nativeInvoke; `invoke` calls the
// public method of that name whose parameters take the arguments, so the bridge needs no Java
// signatures. The native methods are registered when the bridge first loads the class, so the
// class may live in any loader. Classes are loaded through the activity's class loader, because a
// native thread only sees the system one.
//
// Threads: the bridge calls in from the main thread; the library calls the proxies on threads of
// its own, which the JVM has attached. Every call runs in its own local-reference frame, so a
// long-lived attached thread never collects local references. A Java exception thrown by the
// library is cleared and written to the log as a warning (the method and the exception's class),
// and the call returns as if nothing had come back.

#if defined(__ANDROID__) || defined(WR_HAVE_JNI)

#include <jni.h>

#include <cstddef>
#include <memory>
#include <string>

#include "publisher/outside_library.h"

namespace wr::com::orvanta::sdk {

// `activity` is a global reference to the game's activity (any object with a public
// getClassLoader()), kept by the caller for as long as the library lives.
std::shared_ptr<OutsideLibrary> MakeJniLibrary(JavaVM* vm, jobject activity);

// Native listeners that a Java proxy can still reach. A listener is let go when its proxy has been
// collected by the JVM, or when the library that made it is destroyed; a proxy called after that
// does nothing.
size_t LiveProxyHandlers();

// Text between the game (UTF-8) and Java (UTF-16). Bytes that are not UTF-8 become U+FFFD, so a
// bad string never reaches the JVM's checks of modified UTF-8.
std::u16string Utf8ToUtf16(const std::string& text);
std::string Utf16ToUtf8(const std::u16string& text);

}  // namespace wr::com::orvanta::sdk

#endif
