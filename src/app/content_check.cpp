/*
 * Runs the built-in checks of scenes, prefabs and pictures, then the checkers that other files
 * registered, all adding lines to one shared fault list. Registration happens through static
 * objects before main, so the checker list has to exist whenever the first of them asks for it.
 * Notes are kept in a separate list, which a run empties at its start and the checkers may fill;
 * read them after Run returns.
 */
#include "app/content_check.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "platform/assets.h"
#include "platform/content_limits.h"
#include "platform/engine.h"
#include "platform/scene_loader.h"
#include "platform/scene_manager.h"

namespace wr {

namespace fs = std::filesystem;

namespace {
// A function-local static is built on first call, so registering from another file's static
// initialiser works whatever order the files are initialised in.
std::vector<std::pair<const char*, ContentCheck::Checker>>& Checkers() {
  static std::vector<std::pair<const char*, ContentCheck::Checker>> checkers;
  return checkers;
}


// Compares both ways: names in the build list must have a file, and scene files are built even
// when the list leaves them out.
void CheckScenes(std::vector<std::string>& faults) {
  fs::path root = Assets::Root();
  SceneManager::LoadBuildList(&faults);
  for (const std::string& name : SceneManager::BuildList()) {
    if (!SceneManager::SceneFileExists(name)) faults.push_back("scenes/build.json: the scene '" + name + "' has no file");
  }
  for (const fs::path& file : ContentCheck::JsonFilesUnder(root / "scenes")) {
    if (file.filename() == "build.json") continue;
    World world;
    SceneLoader::BuildSceneFile(file.string(), faults);
  }
}

void CheckPrefabs(std::vector<std::string>& faults) {
  fs::path root = Assets::Root();
  std::vector<fs::path> files = ContentCheck::JsonFilesUnder(root / "prefabs");
  for (const fs::path& f : ContentCheck::JsonFilesUnder(root / "Resources")) files.push_back(f);
  for (const fs::path& file : files) {
    World world;
    // Empties the cache before each file so that something kept from an earlier prefab cannot
    // stand in for a load and hide its faults.
    Assets::ClearCache();
    SceneLoader::LoadPrefabFile(file.string(), faults);
  }
  Assets::ClearCache();
}

// Every picture under the assets folder (referenced, or loaded by path at run time) must be one
// the renderer will decode.
void CheckPictures(std::vector<std::string>& faults) {
  fs::path root = Assets::Root();
  std::vector<fs::path> files;
  std::error_code ec;
  // The error_code forms end the walk on a folder that cannot be read instead of throwing.
  for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    fs::path ext = it->path().extension();
    if (it->is_regular_file(ec) && (ext == ".png" || ext == ".svg")) files.push_back(it->path());
  }
  // Directory order is unspecified; sorting keeps the report the same between runs.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::string where = fs::relative(file, root, ec).generic_string();
    float width = 0, height = 0;
    std::string why;
    // The order matters: the size limit at the end needs the width and height read here. A picture
    // gets at most one fault, the first that applies.
    if (!ReadPictureSize(file.string(), width, height)) {
      faults.push_back(where + ": the picture's size cannot be read");
    } else if (file.extension() == ".svg" && !SvgDocumentReadable(file.string())) {
      faults.push_back(where + ": the picture is not a well-formed SVG document");
    } else if (!PictureSizeAllowed(width, height, &why)) {
      faults.push_back(where + ": the picture is refused: " + why);
    }
  }
}
}  // namespace

std::vector<fs::path> ContentCheck::JsonFilesUnder(const fs::path& dir) {
  std::vector<fs::path> out;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (it->is_regular_file() && it->path().extension() == ".json") out.push_back(it->path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Folder names, not the names --lang takes: "zh-Hans" is not among them.
const std::vector<std::string>& ContentCheck::LanguageFolders() {
  static const std::vector<std::string> folders = {"ja", "en", "ch_kan", "ch_han", "ko"};
  return folders;
}

std::set<std::string> ContentCheck::SharedPictures() {
  std::set<std::string> out;
  std::ifstream in(fs::path(Assets::Root()) / "Resources" / "Language" / "shared_pictures.txt");
  for (std::string line; std::getline(in, line);) {
    // The comment goes first, then the spaces around the rest: "Textures/a  # same" becomes
    // "Textures/a", and a line holding just a comment ends up empty and is skipped.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) line.erase(line.begin());
    if (!line.empty()) out.insert(line);
  }
  return out;
}

namespace {
std::vector<std::string>& NoteList() {
  static std::vector<std::string> notes;
  return notes;
}
}  // namespace

void ContentCheck::AddNote(std::string note) { NoteList().push_back(std::move(note)); }
const std::vector<std::string>& ContentCheck::Notes() { return NoteList(); }

void ContentCheck::Register(const char* name, Checker checker) { Checkers().push_back({name, std::move(checker)}); }

std::vector<std::string> ContentCheck::Run() {
  std::vector<std::string> faults;
  // Without this, a second run would repeat the notes of the first.
  NoteList().clear();
  CheckScenes(faults);
  CheckPrefabs(faults);
  CheckPictures(faults);
  for (auto& [name, checker] : Checkers()) checker(faults);
  // One fault can surface through several files (a broken prefab used twice): report it once.
  std::vector<std::string> unique;
  // A linear search keeps the faults in the order they were found, which a sorted set would lose.
  for (auto& f : faults) {
    if (std::find(unique.begin(), unique.end(), f) == unique.end()) unique.push_back(f);
  }
  return unique;
}

}  // namespace wr
