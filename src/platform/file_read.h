#pragma once
// Reads files with plain system calls. A scene load opens a few hundred small files or file heads
// (pictures and sounds are measured from their heads); a stream's buffer and locale set-up cost
// more than such a read itself.

#include <cstdint>
#include <string>

namespace wr {

class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const std::string& file);
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  bool IsOpen() const { return m_Fd >= 0; }
  // The size in bytes; -1 when the file is not open or not a regular file.
  int64_t Size() const;
  // Up to `bytes` from `offset` into `out` (fewer at the end of the file); false on a read error.
  bool ReadAt(int64_t offset, size_t bytes, std::string& out) const;
  // The whole file; false when it cannot be opened or read.
  static bool ReadAll(const std::string& file, std::string& out);

 private:
  int m_Fd = -1;
};

// Whether the path names a regular file (after links).
bool IsRegularFile(const std::string& path);

}  // namespace wr
