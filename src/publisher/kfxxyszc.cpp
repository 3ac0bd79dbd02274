/*
 * Turns two button events into calls on the shared publisher bridge, which GetInstance makes if it
 * is not there yet; the component itself keeps no state.
 */
#include "publisher/kfxxyszc.h"
#include "solver/solve_rule.h"

#include "platform/reflection.h"
#include "publisher/orvanta_sdk.h"

namespace wr {

using com::orvanta::sdk::OrvantaSDK;

void kfxxyszc::yszc() { OrvantaSDK::GetInstance()->PrivacyPolicy(); }

void kfxxyszc::keff() { OrvantaSDK::GetInstance()->CSContactInformationDialog(kContactTitle, ""); }

// Stage solver: The options menu's publisher buttons.
WR_SOLVE_INERT(kfxxyszc);

WR_REGISTER_COMPONENT(kfxxyszc) {
  t.Op("yszc", &kfxxyszc::yszc);
  t.Op("keff", &kfxxyszc::keff);
}

}  // namespace wr
