#pragma once
// Loads every scene, prefab and controller under the assets folder and reports every fault.

#include <filesystem>
#include <functional>
#include <set>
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
  // The language folders under Resources/Language, in the order of the game's language list.
  static const std::vector<std::string>& LanguageFolders();
  // Localised pictures that may be the same in several languages (Language/shared_pictures.txt): one
  // resource path under Language/<lang>/ a line ("Textures/icon/btn_ok"), '#' starts a comment.
  static std::set<std::string> SharedPictures();
};

struct AutoRegisterContentCheck {
  AutoRegisterContentCheck(const char* name, ContentCheck::Checker checker) {
    ContentCheck::Register(name, std::move(checker));
  }
};

}  // namespace wr
