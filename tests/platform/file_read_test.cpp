// The plain file reader: whole files of any size, ranges past the end, and what cannot be read.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/file_read.h"
#include "support/engine_fixture.h"

namespace wr {
namespace {

// Writes small files into the fixture's data folder and reads them back through ReadOnlyFile,
// whole or by range. The tests pin down how failure differs from an empty result: a read past the
// end succeeds with no bytes, while a negative offset, a directory or a missing file makes the
// call return false. OpenRegular is held to a stricter rule, opening regular files and links to
// them and nothing else.
class FileReadTest : public test::EngineFixture {};

TEST_F(FileReadTest, ReadsWholeFilesOfEverySize) {
  // Covers the empty file, a single byte, both sides of a 4096-byte boundary and a file of many
  // such blocks.
  for (size_t size : {size_t(0), size_t(1), size_t(4095), size_t(4096), size_t(70000)}) {
    std::string bytes(size, '\0');
    // The pattern runs through all 256 byte values, zero and newline included (i = 1 gives 10), so
    // a reader that stops at or translates such bytes would fail.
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
  // Only two bytes are left from offset 8 of 10, so the 100 asked for shrink to "89" and the call
  // still succeeds.
  ASSERT_TRUE(file.ReadAt(8, 100, part));
  EXPECT_EQ(part, "89");
  ASSERT_TRUE(file.ReadAt(50, 4, part));
  EXPECT_EQ(part, "");
  EXPECT_FALSE(file.ReadAt(-1, 4, part));
  EXPECT_EQ(ReadOnlyFile(m_DataDir.string()).Size(), -1);
}

TEST_F(FileReadTest, WhatCannotBeReadIsRefused) {
  // The old content must be cleared even when the read fails, so a caller cannot mistake it for
  // file data.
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

TEST_F(FileReadTest, OpenRegularOpensOnlyRegularFilesAndNeverWaitsOnAPipe) {
  const std::string text = WriteDataFile("f.txt", "abc").string();
  std::filesystem::create_symlink(text, m_DataDir / "link.txt");
  // Nothing here ever opens the pipe for writing, so an open that waited would hang the test
  // instead of failing it.
  ASSERT_EQ(::mkfifo((m_DataDir / "pipe.txt").c_str(), 0600), 0);
  struct Case {
    const char* name;
    std::string path;
    bool opens;
  };
  const Case cases[] = {
      {"regular file", text, true},
      {"link to a regular file", (m_DataDir / "link.txt").string(), true},
      {"directory", m_DataDir.string(), false},
      {"missing", (m_DataDir / "missing.txt").string(), false},
      {"pipe (opening it blocking would wait for a writer)", (m_DataDir / "pipe.txt").string(), false},
      {"empty path", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReadOnlyFile file = ReadOnlyFile::OpenRegular(c.path);
    EXPECT_EQ(file.IsOpen(), c.opens);
    std::string read;
    EXPECT_EQ(file.ReadWhole(read), c.opens);
    if (c.opens) {
      EXPECT_EQ(read, "abc");
    }
  }
  // Moved, the file stays open once: the moved-from one is closed and reads nothing.
  ReadOnlyFile first = ReadOnlyFile::OpenRegular(text);
  ReadOnlyFile second = std::move(first);
  EXPECT_FALSE(first.IsOpen());  // NOLINT(bugprone-use-after-move): a moved-from file is defined as closed
  EXPECT_TRUE(second.IsOpen());
  // Assigning an empty file over an open one must leave the target closed.
  second = ReadOnlyFile();
  EXPECT_FALSE(second.IsOpen());
}

}  // namespace
}  // namespace wr
