/*
 * Numbers objects from one atomic counter that starts at 1, and turns a type_info into a readable
 * name.
 */
#include "platform/object.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>

namespace wr {

static std::atomic<uint64_t> g_NextInstanceId{1};

Object::Object() : m_InstanceId(g_NextInstanceId++) {}

std::string DemangledTypeName(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string result = (status == 0 && name) ? name : type.name();
  // free accepts the null that a failed demangle leaves.
  std::free(name);
  if (result.rfind("wr::", 0) == 0) result = result.substr(4);
  return result;
}

}  // namespace wr
