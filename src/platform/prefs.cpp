#include "platform/prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log.h"

namespace wr {

namespace fs = std::filesystem;

namespace {
std::string g_DataDir;
std::map<std::string, Prefs::Value> g_Values;
bool g_Loaded = false;
// The bytes the store's file holds, as last read or written here; empty when unknown.
std::string g_SavedText;
std::function<void(const std::string&)> g_SavedObserver;

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

void SyncDirectory(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}
}  // namespace

const std::string& Prefs::DataDir() { return g_DataDir; }

std::string Prefs::FilePath() { return g_DataDir.empty() ? std::string() : (fs::path(g_DataDir) / kFileName).string(); }

bool Prefs::Open(const std::string& dataDir) {
  g_DataDir = dataDir;
  g_Values.clear();
  g_SavedText.clear();
  g_Loaded = true;
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (!fs::is_directory(dataDir, ec)) {
    Log::Warning("Prefs: cannot use the data directory '" + dataDir + "'; progress will not be saved");
    g_DataDir.clear();
    return false;
  }
  Load();
  return true;
}

void Prefs::CloseForTests() {
  g_SavedObserver = nullptr;
  g_DataDir.clear();
  g_Values.clear();
  g_SavedText.clear();
  g_Loaded = false;
}

namespace {
// One saved value; false when it has the wrong type or does not fit.
bool ReadValue(bool isInt, const nlohmann::json& v, Prefs::Value& out) {
  if (isInt) {
    if (v.is_number_unsigned()) {
      if (v.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) return false;
      out = static_cast<int>(v.get<uint64_t>());
      return true;
    }
    if (!v.is_number_integer()) return false;
    auto n = v.get<int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) return false;
    out = static_cast<int>(n);
    return true;
  }
  if (!v.is_number()) return false;
  double d = v.get<double>();
  // A value past float range would read as infinity (and could not be written back).
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}
}  // namespace

std::optional<std::map<std::string, Prefs::Value>> Prefs::Parse(const std::string& text, bool* damaged) {
  if (damaged) *damaged = false;
  auto damage = [&] {
    if (damaged) *damaged = true;
  };
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    damage();
    return std::nullopt;
  }
  std::map<std::string, Value> values;
  for (auto& [name, section] : doc.items()) {
    bool isInt = name == "int";
    if ((!isInt && name != "float") || !section.is_object()) {
      damage();
      continue;
    }
    for (auto& [key, v] : section.items()) {
      Value value;
      // A key in both sections is one value written twice: the file is not what we write.
      if (!ReadValue(isInt, v, value) || values.count(key)) {
        damage();
        continue;
      }
      values[key] = value;
    }
  }
  return values;
}

std::string Prefs::Serialise(const std::map<std::string, Value>& values) {
  nlohmann::json doc = {{"int", nlohmann::json::object()}, {"float", nlohmann::json::object()}};
  for (const auto& [key, value] : values) {
    if (std::holds_alternative<int>(value)) {
      doc["int"][key] = std::get<int>(value);
    } else {
      doc["float"][key] = std::get<float>(value);
    }
  }
  return doc.dump(1) + "\n";
}

void Prefs::Load() {
  std::string path = FilePath();
  std::error_code ec;
  if (path.empty() || !fs::exists(path, ec)) return;
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  bool damaged = !in && !in.eof();
  std::optional<std::map<std::string, Value>> parsed;
  if (!damaged) {
    bool partly = false;
    parsed = Parse(buffer.str(), &partly);
    damaged = partly;
  }
  if (parsed) g_Values = std::move(*parsed);
  if (damaged) {
    KeepDamagedFileAside(path, !g_Values.empty());
  } else {
    g_SavedText = buffer.str();
  }
}

void Prefs::KeepDamagedFileAside(const std::string& path, bool keptSomeValues) {
  std::error_code ec;
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch()).count();
  std::string aside = path + ".damaged-" + std::to_string(stamp);
  for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) {
    aside = path + ".damaged-" + std::to_string(stamp) + "-" + std::to_string(n);
  }
  fs::rename(path, aside, ec);
  if (!keptSomeValues) {
    Log::Warning("Prefs: the saved data '" + path + "' is damaged; kept it as '" + aside + "' and started from defaults");
    return;
  }
  // What still read correctly is written back at once, so it does not live only in the copy.
  Log::Warning("Prefs: the saved data '" + path + "' is damaged; kept it as '" + aside +
               "', kept every value that reads correctly and took defaults for the others");
  Save();
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
  auto it = g_Values.find(key);
  if (it == g_Values.end() || !std::holds_alternative<int>(it->second)) return defaultValue;
  return std::get<int>(it->second);
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
  auto it = g_Values.find(key);
  if (it == g_Values.end() || !std::holds_alternative<float>(it->second)) return defaultValue;
  return std::get<float>(it->second);
}

void Prefs::SetInt(const std::string& key, int value) { g_Values[key] = value; }
void Prefs::SetFloat(const std::string& key, float value) { g_Values[key] = value; }
bool Prefs::HasKey(const std::string& key) { return g_Values.count(key) > 0; }
void Prefs::DeleteKey(const std::string& key) { g_Values.erase(key); }
void Prefs::DeleteAll() { g_Values.clear(); }

bool Prefs::StartFresh() {
  g_Values.clear();
  std::string path = FilePath();
  // A file that holds no values already is what a fresh install has.
  if (path.empty() || g_SavedText == Serialise(g_Values)) return true;
  g_SavedText.clear();
  if (::unlink(path.c_str()) != 0) {
    if (errno == ENOENT) return true;
    Log::Warning("Prefs: could not clear '" + path + "': " + std::strerror(errno));
    return false;
  }
  // Not synced: a removal lost to a crash leaves the old file, which the next fresh start removes
  // again. Saves (below) stay synced.
  return true;
}

bool Prefs::Save() {
  std::string path = FilePath();
  if (path.empty()) return false;
  std::string text = Serialise(g_Values);
  // The file already holds exactly this: writing and syncing it again would only cost time (a
  // stage saves after every step of progress, often with nothing new).
  std::error_code ec;
  if (!g_SavedText.empty() && text == g_SavedText && fs::is_regular_file(path, ec)) return true;
  // No file reads as no values: an empty store need not be written where there is none.
  if (g_Values.empty() && fs::symlink_status(path, ec).type() == fs::file_type::not_found) return true;
  g_SavedText.clear();
  // A new file of a unique name, created exclusively (mkstemp never follows a link or reuses a
  // file), beside the real one so the rename stays within one file system.
  std::string tmp = path + ".XXXXXX";
  int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) {
    Log::Warning("Prefs: could not save '" + path + "': cannot create a temporary file in '" + g_DataDir +
                 "': " + std::strerror(errno));
    return false;
  }
  bool ok = ::fchmod(fd, 0644) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
  int error = errno;
  ok = (::close(fd) == 0) && ok;
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    Log::Warning("Prefs: could not save '" + path + "': " + std::strerror(error));
    ::unlink(tmp.c_str());
    return false;
  }
  SyncDirectory(g_DataDir);
  g_SavedText = text;
  if (g_SavedObserver) g_SavedObserver(path);
  return true;
}

void Prefs::SetSavedObserver(std::function<void(const std::string& file)> observer) {
  g_SavedObserver = std::move(observer);
}

}  // namespace wr
