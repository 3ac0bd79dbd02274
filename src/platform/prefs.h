#pragma once
// The preferences store: integers and floats by string key in one file in the data directory.
// Every flush writes a temporary file, syncs it and renames it over the old one, so a crash
// mid-save leaves either the old or the new file. The temporary file is made new and unique in
// the data directory (never through a link). A damaged file is kept aside under a new name and
// reported; every value that still reads correctly is kept, the others take their defaults.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace wr {

class Prefs {
 public:
  static constexpr const char* kFileName = "prefs.json";

  // Points the store at a data directory and loads it. Returns false (after one warning) when the
  // directory cannot be made or written; the store then works in memory.
  static bool Open(const std::string& dataDir);
  static void CloseForTests();
  static const std::string& DataDir();
  static std::string FilePath();

  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // A fresh install: no values and no file (removed, not rewritten empty, so starting fresh costs
  // no synced write). False (and one warning) when the file cannot be removed.
  static bool StartFresh();
  // Writes the store to disk; false (and one warning) when it cannot. A store whose file already
  // holds exactly what would be written (as last read or written) is not written again, nor is an
  // empty store that has no file.
  static bool Save();
  // Called after every save that reached the file (a browser copies the file to its own storage).
  static void SetSavedObserver(std::function<void(const std::string& file)> observer);

  using Value = std::variant<int, float>;
  // Parses a prefs file's text: every value that reads correctly. `damaged` (when given) tells
  // whether anything was left out; nullopt when the text is not a JSON object at all.
  // Exposed for tests and the fuzzer.
  static std::optional<std::map<std::string, Value>> Parse(const std::string& text, bool* damaged = nullptr);
  static std::string Serialise(const std::map<std::string, Value>& values);

 private:
  static void Load();
  static void KeepDamagedFileAside(const std::string& path, bool keptSomeValues);
};

}  // namespace wr
