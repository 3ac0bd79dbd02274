#pragma once
// Reads files with plain system calls. A scene load opens a few hundred small files or file heads
// (pictures and sounds are measured from their heads); a stream's buffer and locale set-up cost
// more than such a read itself.

#include <cstdint>
#include <string>

namespace wr {

class ReadOnlyFile {
 public:
  ReadOnlyFile() = default;  // not open
  explicit ReadOnlyFile(const std::string& file);
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  ReadOnlyFile(ReadOnlyFile&& other) noexcept;
  ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;

  // The file opened only when it is a regular file (after links); not open otherwise. One open
  // and a look at what it opened instead of a look up of the path and then an open: a scene load
  // finds each of its few hundred pictures and sounds this way. Opened without waiting, so a pipe
  // or device of that name never blocks.
  static ReadOnlyFile OpenRegular(const std::string& file);

  bool IsOpen() const { return m_Fd >= 0; }
  // The size in bytes; -1 when the file is not open or not a regular file.
  int64_t Size() const;
  // Up to `bytes` from `offset` into `out` (fewer at the end of the file); false on a read error.
  bool ReadAt(int64_t offset, size_t bytes, std::string& out) const;
  // The whole file; false when it cannot be opened or read.
  static bool ReadAll(const std::string& file, std::string& out);
  // The whole of this open file; false when it is not open or cannot be read.
  bool ReadWhole(std::string& out) const;

 private:
  int m_Fd = -1;
};

// Whether the path names a regular file (after links).
bool IsRegularFile(const std::string& path);

}  // namespace wr
