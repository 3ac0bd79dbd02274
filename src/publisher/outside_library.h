#pragma once
// The publisher's services library as the bridge sees it: class handles by name, static and
// instance calls, and proxy objects through which the library calls back. On Android this is the
// Java library reached through JNI; on the desktop it is absent (every call returns, no callback
// ever comes) or simulated (answers from its own thread, for tests and for playing hints).
//
// Thread contract: the bridge calls into the library from the main thread only. The library may
// call a proxy's handler on any thread of its own; handlers must not touch scene objects.

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace wr::com::orvanta::sdk {

// A handle to an object of the library (a class, an instance or a proxy). Empty when absent.
class LibObject {
 public:
  virtual ~LibObject() = default;
};
using LibObjectRef = std::shared_ptr<LibObject>;

// One argument of a call into the library: an object or a string.
using LibArg = std::variant<LibObjectRef, std::string>;

// What a proxy forwards to: the library calls Invoke with the interface method's name and its
// arguments, on the library's own thread.
class ProxyHandler {
 public:
  virtual ~ProxyHandler() = default;
  virtual void Invoke(const std::string& method, const std::vector<LibArg>& args) = 0;
};

class OutsideLibrary {
 public:
  virtual ~OutsideLibrary() = default;

  // The class of that (Java) name, or empty when it cannot be found.
  virtual LibObjectRef FindClass(const std::string& className) = 0;
  // A static method without arguments that returns an object ("getInstance").
  virtual LibObjectRef CallStaticObject(const LibObjectRef& cls, const std::string& method) = 0;
  // The activity the library works in; the bridge releases it right after use.
  virtual LibObjectRef CurrentActivity() = 0;
  // An instance method that returns nothing. An empty object makes it a no-op.
  virtual void Call(const LibObjectRef& object, const std::string& method, const std::vector<LibArg>& args) = 0;
  // An instance method without arguments that returns a string (empty on failure).
  virtual std::string CallString(const LibObjectRef& object, const std::string& method) = 0;
  // A proxy object implementing the named interface of the library.
  virtual LibObjectRef CreateProxy(const std::string& interfaceName, std::shared_ptr<ProxyHandler> handler) = 0;
};

// The desktop default: no library. Every call returns at once and no callback ever comes.
std::shared_ptr<OutsideLibrary> MakeAbsentLibrary();

}  // namespace wr::com::orvanta::sdk
