#pragma once
// Loads every scene, prefab and controller under the assets folder and reports every fault.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace wr {

class ContentCheck {
 public:
  // Every fault found, one line each ("file: /Object/Path: field: message").
  static std::vector<std::string> Run();
  // Further checks (controllers, hint files, localised pictures) register themselves here.
  using Checker = std::function<void(std::vector<std::string>& faults)>;
  static void Register(const char* name, Checker checker);
  // Lines that inform without being faults (printed after the faults).
  static void AddNote(std::string note);
  static const std::vector<std::string>& Notes();
  // Every .json file below a folder, sorted; empty when the folder is missing.
  static std::vector<std::filesystem::path> JsonFilesUnder(const std::filesystem::path& dir);
};

struct AutoRegisterContentCheck {
  AutoRegisterContentCheck(const char* name, ContentCheck::Checker checker) {
    ContentCheck::Register(name, std::move(checker));
  }
};

}  // namespace wr
