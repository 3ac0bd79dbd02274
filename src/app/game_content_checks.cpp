// Checks across files that a content author would otherwise only find in play: hint check points
// without hint texts, localised pictures missing from a language folder.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <cctype>
#include <set>

#include "app/content_check.h"
#include "content/hint_data.h"
#include "inventory/item_data.h"
#include "platform/event_call_record.h"
#include "platform/scene_manager.h"
#include "puzzles/gimmick_mouse_manager.h"
#include "scenes/stage_name.h"
#include "stage/check_ivy.h"
#include "stage/touch_event.h"
#include "state/common_data.h"
#include "platform/assets.h"
#include "platform/reflection.h"
#include "platform/scene_loader.h"
#include "platform/world.h"

namespace wr {

namespace fs = std::filesystem;

namespace {

const std::vector<std::string>& kLanguageFolders = ContentCheck::LanguageFolders();

std::vector<fs::path> SceneFiles() {
  std::vector<fs::path> out;
  for (const fs::path& f : ContentCheck::JsonFilesUnder(fs::path(Assets::Root()) / "scenes")) {
    if (f.filename() != "build.json") out.push_back(f);
  }
  return out;
}

// The stage number a hint tracker takes from the last two characters of its object's name.
int StageNumberOf(const std::string& objectPath) {
  size_t n = objectPath.size();
  if (n < 2 || !std::isdigit(static_cast<unsigned char>(objectPath[n - 2])) ||
      !std::isdigit(static_cast<unsigned char>(objectPath[n - 1]))) {
    return -1;
  }
  return (objectPath[n - 2] - '0') * 10 + (objectPath[n - 1] - '0');
}

// Check point numbers reported by a call: Check(n) or CheckMulti("C_N_K").
std::optional<int> CheckPointOf(const EventCallRecord& call) {
  if (call.op == "Check" && call.arg.is_number_integer()) return call.arg.get<int>();
  if (call.op == "CheckMulti" && call.arg.is_string()) {
    std::string text = call.arg.get<std::string>();
    auto underscore = text.find('_');
    try {
      return std::stoi(text.substr(0, underscore));
    } catch (...) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

void CheckHintTexts(std::vector<std::string>& faults) {
  for (const fs::path& file : SceneFiles()) {
    std::vector<std::string> errors;
    std::vector<EventCallRecord> calls;
    World world;
    auto roots = SceneLoader::BuildSceneFile(file.string(), errors, &calls);
    if (!errors.empty()) continue;  // the scene check reports those
    // The tracker of this scene and the points it is told about.
    std::map<int, std::set<int>> pointsByStage;
    for (const auto& root : roots) {
      for (auto& tracker : root->GetComponentsInChildren<Component>(true)) {
        if (tracker->TypeName() != "HintManager") continue;
        int stage = StageNumberOf(World::PathOf(tracker->Owner()));
        if (stage >= 0) pointsByStage[stage];
      }
    }
    if (pointsByStage.empty()) continue;
    for (const EventCallRecord& call : calls) {
      if (call.targetType != "HintManager") continue;
      int stage = StageNumberOf(call.objectPath);
      auto point = CheckPointOf(call);
      if (!point) continue;
      // A scene has one tracker; its calls count for it whatever object raised them.
      for (auto& [s, points] : pointsByStage) points.insert(*point);
      (void)stage;
    }
    for (const auto& [stage, points] : pointsByStage) {
      for (const std::string& lang : kLanguageFolders) {
        std::string resource = "Language/" + lang + "/" + HintResourcePath(stage);
        auto text = Resources::LoadText(resource);
        std::string where = file.filename().string() + ": hint texts '" + resource + "'";
        if (!text) {
          faults.push_back(where + ": missing");
          continue;
        }
        std::vector<HintData> records;
        std::string fault;
        if (!ParseHintData(*text, records, &fault)) faults.push_back(where + ": " + fault);
        for (int point : points) {
          bool found = std::any_of(records.begin(), records.end(), [&](const HintData& h) { return h.m_CheckPoint == point; });
          if (!found) faults.push_back(where + ": no record for check point " + std::to_string(point));
        }
      }
    }
  }
}

std::string FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A localised picture byte for byte the same as another language's was never translated.
void CheckUntranslatedPictures(const std::map<std::string, std::map<std::string, fs::path>>& files,
                               std::vector<std::string>& faults) {
  const std::set<std::string> shared = ContentCheck::SharedPictures();
  for (const auto& [rel, byLang] : files) {
    if (rel.rfind("Text/", 0) == 0 || shared.count(rel)) continue;
    std::map<std::string, std::string> firstWithBytes;  // bytes -> first language folder that has them
    for (const std::string& lang : kLanguageFolders) {
      auto it = byLang.find(lang);
      if (it == byLang.end()) continue;
      auto [seen, fresh] = firstWithBytes.emplace(FileBytes(it->second), lang);
      if (!fresh) {
        faults.push_back("Resources/Language/" + lang + "/" + rel + ": the same picture as the " + seen->second +
                         " one (not translated; list it in Language/shared_pictures.txt if it is meant to be)");
      }
    }
  }
}

void CheckLocalisedPictures(std::vector<std::string>& faults) {
  fs::path base = fs::path(Assets::Root()) / "Resources" / "Language";
  std::map<std::string, std::set<std::string>> foldersByFile;  // relative file (no extension) -> folders
  std::map<std::string, std::map<std::string, fs::path>> files;  // relative file -> folder -> file
  std::error_code ec;
  for (const std::string& lang : kLanguageFolders) {
    fs::path dir = base / lang;
    if (!fs::is_directory(dir, ec)) continue;
    for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (ec) break;
      if (!it->is_regular_file()) continue;
      fs::path rel = fs::relative(it->path(), dir, ec);
      rel.replace_extension();
      foldersByFile[rel.generic_string()].insert(lang);
      files[rel.generic_string()][lang] = it->path();
    }
  }
  CheckUntranslatedPictures(files, faults);
  for (const auto& [rel, folders] : foldersByFile) {
    for (const std::string& lang : kLanguageFolders) {
      if (!folders.count(lang)) {
        faults.push_back("Resources/Language/" + lang + "/" + rel + ": missing (the other language folders have it)");
      }
    }
  }
}

std::string ItemName(ItemData::eTYPE_LIST type) {
  if (const auto* members = Registry::Get().EnumMembers(typeid(ItemData::eTYPE_LIST))) {
    for (const auto& [name, value] : *members) {
      if (value == static_cast<int>(type)) return name;
    }
  }
  return std::to_string(static_cast<int>(type));
}

// An item that a stage needs (selected on a tap, served to a mouse) must be given somewhere in
// that stage: by a tap, or as a bonus start item.
void CheckItemsGiven(std::vector<std::string>& faults) {
  // By name: a stage out of its place in the scene list is the scene-position check's fault.
  for (int stageNo = 1; stageNo <= CommonData::STAGE_MAX; ++stageNo) {
    std::string name = "Stage0" + std::to_string(stageNo);
    if (!SceneManager::SceneFileExists(name)) continue;
    std::vector<std::string> errors;
    World world;
    auto roots = SceneLoader::BuildSceneFile(SceneManager::SceneFile(name), errors);
    if (!errors.empty()) continue;
    std::map<ItemData::eTYPE_LIST, std::string> needed;  // type -> where
    std::set<ItemData::eTYPE_LIST> given;
    auto typeOf = [](const Ref<ItemData>& item) { return item ? item->m_Type : ItemData::NONE; };
    for (const auto& root : roots) {
      for (const Ref<Component>& c : root->GetComponentsInChildren<Component>(true)) {
        std::string where = World::PathOf(c->Owner());
        if (auto touch = c.As<TouchEvent>()) {
          if (auto t = typeOf(touch->m_UseItem); t != ItemData::NONE) needed.emplace(t, where);
          if (auto t = typeOf(touch->m_GetItem); t != ItemData::NONE) given.insert(t);
        } else if (auto ivy = c.As<CheckIvy>()) {
          if (auto t = typeOf(ivy->m_UseItem); t != ItemData::NONE) needed.emplace(t, where);
        } else if (auto mouse = c.As<GimmickMouse>()) {
          if (mouse->m_AnsType != ItemData::NONE) needed.emplace(mouse->m_AnsType, where);
        } else if (auto card = c.As<StageName>()) {
          for (const auto& item : card->m_ItemList) given.insert(typeOf(item));
        }
      }
    }
    for (const auto& [type, where] : needed) {
      if (!given.count(type)) {
        faults.push_back("scenes/" + name + ".json: " + where + ": needs the item " + ItemName(type) +
                         " but nothing in the stage gives it");
      }
    }
  }
}

const AutoRegisterContentCheck g_ItemCheck("items given", CheckItemsGiven);
const AutoRegisterContentCheck g_HintCheck("hint texts", CheckHintTexts);
const AutoRegisterContentCheck g_PictureCheck("localised pictures", CheckLocalisedPictures);

}  // namespace
}  // namespace wr
