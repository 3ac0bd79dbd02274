#include "publisher/outside_library.h"

#include "platform/device.h"

namespace wr::com::orvanta::sdk {

namespace {

class AbsentLibrary final : public OutsideLibrary {
 public:
  LibObjectRef FindClass(const std::string&) override { return {}; }
  LibObjectRef CallStaticObject(const LibObjectRef&, const std::string&) override { return {}; }
  LibObjectRef CurrentActivity() override { return {}; }
  // Without the publisher's library the desktop still answers the two service buttons: the privacy
  // policy and the support page open in the browser, so a tap is never lost.
  void Call(const LibObjectRef&, const std::string& method, const std::vector<LibArg>&) override {
    if (method == "PrivacyPolicy") Device::OpenURL(WR_PRIVACY_URL);
    if (method == "CSContactInformationDialog") Device::OpenURL(WR_SUPPORT_URL);
  }
  std::string CallString(const LibObjectRef&, const std::string&) override { return {}; }
  // No proxy is made, so the handler is dropped and can never be called.
  LibObjectRef CreateProxy(const std::string&, std::shared_ptr<ProxyHandler>) override { return {}; }
};

}  // namespace

std::shared_ptr<OutsideLibrary> MakeAbsentLibrary() { return std::make_shared<AbsentLibrary>(); }

}  // namespace wr::com::orvanta::sdk
