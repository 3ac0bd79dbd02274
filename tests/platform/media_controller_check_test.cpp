// --check-content covers animation controllers: broken files, missing controllers and events
// that no component of the animator's object can receive.

#include <gtest/gtest.h>

#include "support/content_faults.h"

namespace wr {
namespace {

TEST(MediaControllerCheck, ReportsFileFieldAndObject) {
  auto faults = test::CheckAssetsAt(std::string(WR_TEST_DATA) + "/media_assets");
  auto has = [&](const std::string& text) { return test::HasFault(faults, text); };
  EXPECT_TRUE(has("anim/Broken.json: Base Layer.transitions[0].to: unknown state 'Gone'"));
  EXPECT_TRUE(has("scenes/Bell.json: /Lost: Animator.controller: no controller 'anim/Nowhere'"));
  EXPECT_TRUE(has("scenes/Bell.json: /Bell: Animator.controller: clip 'Ring' event 'Ding' has no receiver"));
  // The animator's own operations count as receivers.
  EXPECT_FALSE(has("event 'SetTrigger'"));
}

}  // namespace
}  // namespace wr
