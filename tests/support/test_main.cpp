#include <gtest/gtest.h>

#include "platform/log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests read log lines through LogCapture; printing them only clutters the report.
  wr::Log::SetQuiet(true);
  return RUN_ALL_TESTS();
}
