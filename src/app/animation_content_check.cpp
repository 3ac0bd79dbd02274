// The content check for animation controllers: every file under assets/anim parses, and every
// Animator authored in a scene or prefab names a controller that exists and whose events have a
// receiver among the components of the animator's object.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/content_check.h"
#include "platform/animator.h"
#include "platform/assets.h"
#include "platform/reflection.h"
#include "platform/scene_loader.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace wr {

namespace {
namespace fs = std::filesystem;


std::string Relative(const fs::path& file) {
  std::error_code ec;
  fs::path rel = fs::relative(file, Assets::Root(), ec);
  return ec ? file.string() : rel.generic_string();
}

void CheckControllerFiles(std::vector<std::string>& faults) {
  for (const fs::path& file : ContentCheck::JsonFilesUnder(fs::path(Assets::Root()) / "anim")) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    AnimatorControllers::Parse(text.str(), Relative(file), faults);
  }
}

// The animators of one built tree: the controller must load, its events must reach someone.
void CheckAnimators(GameObject& obj, const std::string& file, std::vector<std::string>& faults) {
  for (const auto& animator : obj.GetComponents<Animator>()) {
    std::string where = file + ": " + World::PathOf(obj) + ": Animator.controller: ";
    if (animator->controller.empty()) continue;  // set from code at run time
    std::string path = animator->controller;
    if (!Assets::FindFile(path, {".json"})) {
      faults.push_back(where + "no controller '" + path + "'");
      continue;
    }
    auto text = Assets::LoadText(path);
    std::vector<std::string> errors;
    auto ctrl = text ? AnimatorControllers::Parse(*text, path + ".json", errors) : nullptr;
    if (!ctrl) {
      faults.push_back(where + "the controller '" + path + "' is broken");
      continue;
    }
    for (const AnimClip& clip : ctrl->clips) {
      for (const AnimEventDef& ev : clip.events) {
        bool received = false;
        for (const auto& c : obj.Components()) {
          const TypeInfo* info = Registry::Get().Of(*c);
          if (info && Registry::Get().FindOp(*info, ev.op)) received = true;
        }
        if (!received)
          faults.push_back(where + "clip '" + clip.name + "' event '" + ev.op + "' has no receiver on the object");
      }
    }
  }
  for (const Ref<Transform>& child : obj.TransformRef().Children()) {
    if (Transform* t = child.Get()) CheckAnimators(t->Owner(), file, faults);
  }
}

void CheckAuthoredAnimators(std::vector<std::string>& faults) {
  fs::path root = Assets::Root();
  for (const fs::path& file : ContentCheck::JsonFilesUnder(root / "scenes")) {
    if (file.filename() == "build.json") continue;
    World world;
    std::vector<std::string> ignored;  // the scene check reports load faults
    for (const auto& obj : SceneLoader::BuildSceneFile(file.string(), ignored)) {
      if (obj) CheckAnimators(*obj, Relative(file), faults);
    }
  }
  std::vector<fs::path> prefabs = ContentCheck::JsonFilesUnder(root / "prefabs");
  for (const fs::path& f : ContentCheck::JsonFilesUnder(root / "Resources")) prefabs.push_back(f);
  for (const fs::path& file : prefabs) {
    World world;
    std::vector<std::string> ignored;
    Ref<GameObject> prefab = SceneLoader::LoadPrefabFile(file.string(), ignored);
    if (prefab) CheckAnimators(*prefab, Relative(file), faults);
  }
  Assets::ClearCache();
}

const AutoRegisterContentCheck g_ControllerFiles("animation controllers", CheckControllerFiles);
const AutoRegisterContentCheck g_AuthoredAnimators("authored animators", CheckAuthoredAnimators);
}  // namespace

}  // namespace wr
