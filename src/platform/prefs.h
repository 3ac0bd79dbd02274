#pragma once
// The preferences store: integers and floats by string key in one file in the data directory.
// Every flush writes a temporary file, syncs it and renames it over the old one, so a crash
// mid-save leaves either the old or the new file. A damaged file is kept aside under a new name,
// reported, and the game starts from defaults.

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
  // Writes the store to disk; false (and one warning) when it cannot.
  static bool Save();

  using Value = std::variant<int, float>;
  // Parses a prefs file's text; nullopt when it is damaged. Exposed for tests and the fuzzer.
  static std::optional<std::map<std::string, Value>> Parse(const std::string& text);
  static std::string Serialise(const std::map<std::string, Value>& values);

 private:
  static void Load();
};

}  // namespace wr
