/*
 * Keeps one POSIX file descriptor with a single owner, which closes it when destroyed; -1 stands
 * for not open. A failed open just leaves -1, and the reads then return false and Size gives -1.
 * Reads use pread with an explicit offset, so they leave no file position behind and can come in
 * any order.
 */
#include "platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace wr {

ReadOnlyFile::ReadOnlyFile(const std::string& file) {
  do {
    m_Fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  } while (m_Fd < 0 && errno == EINTR);
}

ReadOnlyFile::~ReadOnlyFile() {
  if (m_Fd >= 0) ::close(m_Fd);
}

// The source must give up its descriptor, or both destructors would close it.
ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept : m_Fd(other.m_Fd) { other.m_Fd = -1; }

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept {
  if (this != &other) {
    if (m_Fd >= 0) ::close(m_Fd);
    m_Fd = other.m_Fd;
    other.m_Fd = -1;
  }
  return *this;
}

ReadOnlyFile ReadOnlyFile::OpenRegular(const std::string& file) {
  ReadOnlyFile opened;
  do {
    opened.m_Fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (opened.m_Fd < 0 && errno == EINTR);
  struct stat st {};
  // fstat asks about the descriptor already open, so the answer holds even if the path is replaced
  // meanwhile.
  if (opened.m_Fd >= 0 && (::fstat(opened.m_Fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    ::close(opened.m_Fd);
    opened.m_Fd = -1;
  }
  return opened;
}

int64_t ReadOnlyFile::Size() const {
  struct stat st {};
  if (m_Fd < 0 || ::fstat(m_Fd, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

bool ReadOnlyFile::ReadAt(int64_t offset, size_t bytes, std::string& out) const {
  out.resize(bytes);
  if (m_Fd < 0 || offset < 0) {
    out.clear();
    return false;
  }
  size_t done = 0;
  while (done < bytes) {
    ssize_t n = ::pread(m_Fd, out.data() + done, bytes - done, static_cast<off_t>(offset + static_cast<int64_t>(done)));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      out.clear();
      return false;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  out.resize(done);
  return true;
}

bool ReadOnlyFile::ReadAll(const std::string& file, std::string& out) { return ReadOnlyFile(file).ReadWhole(out); }

bool ReadOnlyFile::ReadWhole(std::string& out) const {
  out.clear();
  if (!IsOpen()) return false;
  // The size is only a first guess (a file may change while it is read); a short read of a
  // regular file is its end.
  struct stat st {};
  // The extra byte lets one read prove the end: a 100-byte file is asked for 101, returns 100, and
  // the loop stops. Files that report size 0 start at 4096.
  out.resize(::fstat(m_Fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : 4096);
  size_t done = 0;
  while (true) {
    // Reached only when the file outgrew the guess; asking for 0 bytes would look like the end.
    if (done == out.size()) out.resize(out.size() * 2);
    const size_t asked = out.size() - done;
    ssize_t n = ::pread(m_Fd, out.data() + done, asked, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      out.clear();
      return false;
    }
    done += static_cast<size_t>(n);
    if (static_cast<size_t>(n) < asked) break;
  }
  out.resize(done);
  return true;
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace wr
