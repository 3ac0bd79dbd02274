// The frame loop stops when its backend can no longer go on (a window that cannot be drawn in).

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/time.h"

namespace wr {
namespace {

class FailingBackend : public HeadlessBackend {
 public:
  explicit FailingBackend(int goodFrames) : m_GoodFrames(goodFrames) {}
  void Render() override {
    if (++m_Rendered > m_GoodFrames) m_Failure = "cannot draw in the window";
  }
  const std::string& Failure() const override { return m_Failure; }
  int Rendered() const { return m_Rendered; }

 private:
  int m_GoodFrames;
  int m_Rendered = 0;
  std::string m_Failure;
};

TEST(EngineLoop, StopsAtTheFrameItsBackendFailsIn) {
  auto owned = std::make_unique<FailingBackend>(2);
  FailingBackend& backend = *owned;
  Engine engine(std::move(owned));
  EXPECT_TRUE(engine.Frame());
  EXPECT_TRUE(engine.Frame());
  EXPECT_FALSE(engine.Frame()) << "the third frame fails";
  engine.Run(100);
  EXPECT_EQ(backend.Rendered(), 3) << "no frame runs after the failure";
  EXPECT_EQ(engine.GetBackend().Failure(), "cannot draw in the window");
  Time::Reset();
}

}  // namespace
}  // namespace wr
