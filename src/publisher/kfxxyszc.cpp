#include "publisher/kfxxyszc.h"

#include "platform/reflection.h"
#include "publisher/orvanta_sdk.h"

namespace wr {

using com::orvanta::sdk::OrvantaSDK;

void kfxxyszc::yszc() { OrvantaSDK::GetInstance()->PrivacyPolicy(); }

void kfxxyszc::keff() { OrvantaSDK::GetInstance()->CSContactInformationDialog(kContactTitle, ""); }

WR_REGISTER_COMPONENT(kfxxyszc) {
  t.Op("yszc", &kfxxyszc::yszc);
  t.Op("keff", &kfxxyszc::keff);
}

}  // namespace wr
