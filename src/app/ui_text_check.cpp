// Words the player reads must be in the player's language. In our content they are shown two ways:
// UI Text widgets with words in them, and word pictures (sprites from Resources/Language/) on sprite
// renderers, UI images and buttons' pressed faces. Either is localised when an object it sits on or
// under is declared localised by a component there (ChangeLangTex, a dialog for its buttons and its
// message, the options menu for its labels; see TypeBuilder::Localises). Everything else shows the
// same words in every language and is reported.
//
// The engine's sample scenes under scenes/demo/ are not part of the game (no door or menu leads
// there) and are left out.

#include <cctype>
#include <filesystem>
#include <set>
#include <string>

#include "app/content_check.h"
#include "platform/assets.h"
#include "platform/reflection.h"
#include "platform/scene_loader.h"
#include "platform/sprite_renderer.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace wr {

namespace fs = std::filesystem;

namespace {

bool IsWordPicture(const SpriteRef& sprite) { return sprite && sprite->path.rfind("Resources/Language/", 0) == 0; }

// Words: anything but digits, punctuation and spaces (a counter's "1/5" reads the same everywhere).
bool HasWords(const std::string& text) {
  for (unsigned char c : text) {
    if (c >= 0x80 || std::isalpha(c)) return true;
  }
  return false;
}

bool Covered(const GameObject& object, const std::set<const GameObject*>& localised) {
  for (Ref<Transform> t = object.transform(); t; t = t->parent()) {
    if (localised.count(&t->Owner())) return true;
  }
  return false;
}

void CheckRoots(const std::vector<Ref<GameObject>>& roots, const std::string& file,
                std::vector<std::string>& faults) {
  std::set<const GameObject*> localised;
  std::vector<Ref<Component>> all;
  for (const auto& root : roots) {
    for (const Ref<Component>& c : root->GetComponentsInChildren<Component>(true)) all.push_back(c);
  }
  for (const Ref<Component>& c : all) {
    const TypeInfo* type = Registry::Get().Of(*c);
    if (!type || !type->localises) continue;
    LocalisedObjects objects;
    type->localises(*c, objects);
    for (const Ref<GameObject>& o : objects.Objects()) localised.insert(o.Get());
  }
  auto report = [&](const Ref<Component>& c, const std::string& what) {
    faults.push_back(file + ": " + World::PathOf(c->Owner()) + ": " + what +
                     " reads the same in every language: nothing localises it (a ChangeLangTex on it, or the "
                     "component that swaps it per language)");
  };
  for (const Ref<Component>& c : all) {
    if (Covered(c->Owner(), localised)) continue;
    if (auto text = c.As<Text>()) {
      if (HasWords(text->text)) report(c, "the text \"" + text->text + "\"");
    } else if (auto renderer = c.As<SpriteRenderer>()) {
      if (IsWordPicture(renderer->sprite)) report(c, "the word picture '" + renderer->sprite->path + "'");
    } else if (auto image = c.As<Image>()) {
      if (IsWordPicture(image->sprite)) report(c, "the word picture '" + image->sprite->path + "'");
    } else if (auto button = c.As<Button>()) {
      if (IsWordPicture(button->pressedSprite)) {
        report(c, "the pressed face '" + button->pressedSprite->path + "'");
      }
    }
  }
}

void CheckUiTexts(std::vector<std::string>& faults) {
  const fs::path root = Assets::Root();
  std::error_code ec;
  for (const fs::path& file : ContentCheck::JsonFilesUnder(root / "scenes")) {
    std::string rel = fs::relative(file, root, ec).generic_string();
    if (file.filename() == "build.json" || rel.rfind("scenes/demo/", 0) == 0) continue;
    std::vector<std::string> errors;
    World world;
    auto built = SceneLoader::BuildSceneFile(file.string(), errors);
    if (!errors.empty()) continue;  // the scene check reports load faults
    CheckRoots(std::vector<Ref<GameObject>>(built.begin(), built.end()), rel, faults);
  }
  std::vector<fs::path> prefabs = ContentCheck::JsonFilesUnder(root / "prefabs");
  for (const fs::path& f : ContentCheck::JsonFilesUnder(root / "Resources")) prefabs.push_back(f);
  for (const fs::path& file : prefabs) {
    std::vector<std::string> errors;
    World world;
    Assets::ClearCache();
    Ref<GameObject> prefab = SceneLoader::LoadPrefabFile(file.string(), errors);
    if (!errors.empty() || !prefab) continue;
    CheckRoots({prefab}, fs::relative(file, root, ec).generic_string(), faults);
  }
  Assets::ClearCache();
}

const AutoRegisterContentCheck g_UiTextCheck("localised UI words", CheckUiTexts);

}  // namespace
}  // namespace wr
