#include "publisher/outside_library.h"

namespace wr::com::orvanta::sdk {

namespace {

class AbsentLibrary final : public OutsideLibrary {
 public:
  LibObjectRef FindClass(const std::string&) override { return {}; }
  LibObjectRef CallStaticObject(const LibObjectRef&, const std::string&) override { return {}; }
  LibObjectRef CurrentActivity() override { return {}; }
  void Call(const LibObjectRef&, const std::string&, const std::vector<LibArg>&) override {}
  std::string CallString(const LibObjectRef&, const std::string&) override { return {}; }
  // No proxy is made, so the handler is dropped and can never be called.
  LibObjectRef CreateProxy(const std::string&, std::shared_ptr<ProxyHandler>) override { return {}; }
};

}  // namespace

std::shared_ptr<OutsideLibrary> MakeAbsentLibrary() { return std::make_shared<AbsentLibrary>(); }

}  // namespace wr::com::orvanta::sdk
