#pragma once
// Builds objects from content files (scenes and prefabs, JSON). Every fault is reported as
// "file: /Object/Path: field: message" and fails the load; nothing is ignored silently.
//
// Object entry: {"name", "tag", "active", "transform": {"position", "rotation", "scale"},
//                "components": [{"type": "X", "enabled": true, <fields>}], "children": [...]}
// or a prefab instance: {"prefab": "Items/Key", <the same keys as overrides>}.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/game_object.h"

namespace wr {

struct EventCallRecord;

class SceneLoader {
 public:
  // Builds the roots of a scene file outside the world; empty on any fault.
  // With `calls`, every authored call of the file is recorded there as well.
  static std::vector<std::shared_ptr<GameObject>> BuildSceneFile(const std::string& file, std::vector<std::string>& errors,
                                                                 std::vector<EventCallRecord>* calls = nullptr);
  static std::vector<std::shared_ptr<GameObject>> BuildSceneText(const std::string& text, const std::string& file,
                                                                 std::vector<std::string>& errors,
                                                                 std::vector<EventCallRecord>* calls = nullptr);
  // Loads a prefab file into the world's asset space; empty on any fault.
  static Ref<GameObject> LoadPrefabFile(const std::string& file, std::vector<std::string>& errors);
  static Ref<GameObject> LoadPrefabText(const std::string& text, const std::string& file, std::vector<std::string>& errors);
};

}  // namespace wr
