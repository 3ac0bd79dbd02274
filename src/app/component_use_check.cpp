// Every game component type is used by some shipped scene or prefab: a puzzle or stage object that no
// content uses is code no player can reach. Engine parts (registered under platform/) that no content
// uses are listed apart as a note; they serve the engine itself, demos and tests.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/content_check.h"
#include "platform/assets.h"
#include "platform/reflection.h"

namespace wr {

namespace fs = std::filesystem;

namespace {

// The component types a scene or prefab file names, walked without recursion.
void CollectTypes(const nlohmann::json& doc, std::set<std::string>& used) {
  std::vector<const nlohmann::json*> todo{&doc};
  while (!todo.empty()) {
    const nlohmann::json* node = todo.back();
    todo.pop_back();
    if (node->is_array()) {
      for (const auto& v : *node) todo.push_back(&v);
    } else if (node->is_object()) {
      if (auto comps = node->find("components"); comps != node->end() && comps->is_array()) {
        for (const auto& c : *comps) {
          if (c.is_object() && c.contains("type") && c["type"].is_string()) used.insert(c["type"].get<std::string>());
        }
      }
      for (const char* key : {"objects", "children", "object"}) {
        if (auto it = node->find(key); it != node->end()) todo.push_back(&*it);
      }
    }
  }
}

std::set<std::string> UsedTypes() {
  std::set<std::string> used;
  fs::path root = Assets::Root();
  std::vector<fs::path> files = ContentCheck::JsonFilesUnder(root / "scenes");
  for (const char* dir : {"prefabs", "Resources"}) {
    for (const fs::path& f : ContentCheck::JsonFilesUnder(root / dir)) files.push_back(f);
  }
  for (const fs::path& file : files) {
    // The demo scenes show engine features; they do not count as the game using a component.
    if (file.string().find("/scenes/demo/") != std::string::npos) continue;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (!doc.is_discarded()) CollectTypes(doc, used);
  }
  return used;
}

bool IsEnginePart(const TypeInfo& type) { return type.source.find("platform/") != std::string::npos; }
bool IsTestOnly(const TypeInfo& type) { return type.source.find("tests/") != std::string::npos; }

// Game components that the game adds in code rather than content places in scenes.
const std::set<std::string> kMadeInCode = {
    "OrvantaSDK",          // the publisher bridge makes its own persistent object on first use
    "SimulatedVideoCard",  // shown only with --ads=simulated, made by the simulated library's start-up
};

void CheckComponentUse(std::vector<std::string>& faults) {
  std::set<std::string> used = UsedTypes();
  std::vector<std::string> engineUnused, testUnused;
  for (const std::string& name : Registry::Get().TypeNames()) {
    const TypeInfo* type = Registry::Get().Find(name);
    // Abstract bases are used through their kinds.
    if (!type || !type->create || used.count(name) || kMadeInCode.count(name)) continue;
    if (IsEnginePart(*type)) {
      engineUnused.push_back(name);
    } else if (IsTestOnly(*type)) {
      testUnused.push_back(name);
    } else {
      faults.push_back("content: the game component '" + name + "' (" + fs::path(type->source).filename().string() +
                       ") is used by no shipped scene or prefab");
    }
  }
  auto note = [](const std::string& what, const std::vector<std::string>& names) {
    if (names.empty()) return;
    std::string list;
    for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
    ContentCheck::AddNote("content check: " + what + ": " + list);
  };
  note("engine parts no shipped scene or prefab uses (the engine's own)", engineUnused);
  note("test-only components", testUnused);
}

const AutoRegisterContentCheck g_ComponentUse("component use", CheckComponentUse);

}  // namespace
}  // namespace wr
