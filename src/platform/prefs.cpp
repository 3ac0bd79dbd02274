#include "platform/prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log.h"

namespace wr {

namespace fs = std::filesystem;

namespace {
std::string g_DataDir;
std::map<std::string, Prefs::Value> g_Values;
bool g_Loaded = false;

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
  g_DataDir.clear();
  g_Values.clear();
  g_Loaded = false;
}

std::optional<std::map<std::string, Prefs::Value>> Prefs::Parse(const std::string& text) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  std::map<std::string, Value> values;
  for (const char* section : {"int", "float"}) {
    auto it = doc.find(section);
    if (it == doc.end()) continue;
    if (!it->is_object()) return std::nullopt;
    for (auto& [key, v] : it->items()) {
      if (section[0] == 'i') {
        if (!v.is_number_integer()) return std::nullopt;
        auto n = v.get<int64_t>();
        if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
        values[key] = static_cast<int>(n);
      } else {
        if (!v.is_number()) return std::nullopt;
        double d = v.get<double>();
        // A value past float range would read as infinity (and could not be written back).
        if (!std::isfinite(d) || !std::isfinite(static_cast<float>(d))) return std::nullopt;
        values[key] = static_cast<float>(d);
      }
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
  auto parsed = in ? Parse(buffer.str()) : std::nullopt;
  if (parsed) {
    g_Values = std::move(*parsed);
    return;
  }
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch()).count();
  std::string aside = path + ".damaged-" + std::to_string(stamp);
  for (int n = 1; fs::exists(aside, ec); ++n) aside = path + ".damaged-" + std::to_string(stamp) + "-" + std::to_string(n);
  fs::rename(path, aside, ec);
  Log::Warning("Prefs: the saved data '" + path + "' is damaged; kept it as '" + aside + "' and started from defaults");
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

bool Prefs::Save() {
  std::string path = FilePath();
  if (path.empty()) return false;
  std::string tmp = path + ".tmp";
  std::string text = Serialise(g_Values);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
  if (fd >= 0) ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) {
    Log::Warning(std::string("Prefs: could not save '") + path + "': " + std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  SyncDirectory(g_DataDir);
  return true;
}

}  // namespace wr
