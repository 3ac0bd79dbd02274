// --check-content covers animation controllers: broken files, missing controllers and events
// that no component of the animator's object can receive.

#include <gtest/gtest.h>

#include "app/content_check.h"
#include "platform/assets.h"

namespace wr {
namespace {

TEST(MediaControllerCheck, ReportsFileFieldAndObject) {
  std::string saved = Assets::Root();
  Assets::SetRoot(std::string(WR_TEST_DATA) + "/media_assets");
  auto faults = ContentCheck::Run();
  Assets::SetRoot(saved);
  auto has = [&](const std::string& text) {
    for (const auto& f : faults) {
      if (f.find(text) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(has("anim/Broken.json: Base Layer.transitions[0].to: unknown state 'Gone'"));
  EXPECT_TRUE(has("scenes/Bell.json: /Lost: Animator.controller: no controller 'anim/Nowhere'"));
  EXPECT_TRUE(has("scenes/Bell.json: /Bell: Animator.controller: clip 'Ring' event 'Ding' has no receiver"));
  // The animator's own operations count as receivers.
  EXPECT_FALSE(has("event 'SetTrigger'"));
}

}  // namespace
}  // namespace wr
