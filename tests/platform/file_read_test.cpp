// The plain file reader: whole files of any size, ranges past the end, and what cannot be read.

#include <gtest/gtest.h>

#include "platform/file_read.h"
#include "support/engine_fixture.h"

namespace wr {
namespace {

class FileReadTest : public test::EngineFixture {};

TEST_F(FileReadTest, ReadsWholeFilesOfEverySize) {
  for (size_t size : {size_t(0), size_t(1), size_t(4095), size_t(4096), size_t(70000)}) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + 3);
    std::string read = "stale";
    ASSERT_TRUE(ReadOnlyFile::ReadAll(WriteDataFile("f.bin", bytes), read)) << size;
    EXPECT_EQ(read, bytes) << size;
  }
}

TEST_F(FileReadTest, RangesStopAtTheEndAndSizesAreOfRegularFilesOnly) {
  ReadOnlyFile file(WriteDataFile("f.txt", "0123456789"));
  ASSERT_TRUE(file.IsOpen());
  EXPECT_EQ(file.Size(), 10);
  std::string part;
  ASSERT_TRUE(file.ReadAt(3, 4, part));
  EXPECT_EQ(part, "3456");
  ASSERT_TRUE(file.ReadAt(8, 100, part));
  EXPECT_EQ(part, "89");
  ASSERT_TRUE(file.ReadAt(50, 4, part));
  EXPECT_EQ(part, "");
  EXPECT_FALSE(file.ReadAt(-1, 4, part));
  EXPECT_EQ(ReadOnlyFile(m_DataDir.string()).Size(), -1);
}

TEST_F(FileReadTest, WhatCannotBeReadIsRefused) {
  std::string read = "stale";
  EXPECT_FALSE(ReadOnlyFile::ReadAll((m_DataDir / "missing.txt").string(), read));
  EXPECT_EQ(read, "");
  EXPECT_FALSE(ReadOnlyFile::ReadAll(m_DataDir.string(), read)) << "a directory";
  ReadOnlyFile missing((m_DataDir / "missing.txt").string());
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_EQ(missing.Size(), -1);
  EXPECT_FALSE(missing.ReadAt(0, 4, read));
  EXPECT_TRUE(IsRegularFile(WriteDataFile("f.txt", "x")));
  EXPECT_FALSE(IsRegularFile(m_DataDir.string()));
  EXPECT_FALSE(IsRegularFile((m_DataDir / "missing.txt").string()));
}

}  // namespace
}  // namespace wr
