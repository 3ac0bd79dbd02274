/*
 * Queues scene loads and unloads by name and carries them out, in the order asked, when
 * ProcessPending runs. A load first builds the new objects outside the world, so a missing or
 * broken scene leaves the current ones untouched; only then does it clear the old scenes, collect
 * unused assets and activate the new roots. The build list, which maps positions to names, is read
 * from JSON on first use. All of this state is file-level and shared by the static methods.
 */
#include "platform/scene_manager.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/assets.h"
#include "platform/log.h"
#include "platform/scene_loader.h"

namespace wr {

namespace {
struct Request {
  enum Kind { Single, Additive, Unload } kind;
  std::string name;
};
std::vector<std::string> g_BuildList;
bool g_BuildListRead = false;
std::vector<Request> g_Requests;
bool g_CollectRequested = false;
int g_FailedLoads = 0;  // loads (not additive) that left the current scenes in place
SceneManager::ReadyCheck g_ReadyCheck;
std::string g_WaitingFor;
}  // namespace

bool SceneManager::LoadBuildList(std::vector<std::string>* errors) {
  g_BuildList.clear();
  // Set before the file is read, so a missing or broken list is reported once and BuildList does
  // not try again at every call.
  g_BuildListRead = true;
  std::string file = Assets::Root() + "/scenes/build.json";
  std::ifstream in(file);
  auto fail = [&](const std::string& why) {
    std::string line = file + ": " + why;
    if (errors) errors->push_back(line);
    Log::Error(line);
    return false;
  };
  if (!in) return fail("cannot be read");
  std::stringstream buffer;
  buffer << in.rdbuf();
  nlohmann::json doc = nlohmann::json::parse(buffer.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
    return fail("expected {\"scenes\": [names...]}");
  }
  for (const auto& name : doc["scenes"]) {
    if (!name.is_string()) return fail("scene names must be strings");
    g_BuildList.push_back(name.get<std::string>());
  }
  return true;
}

const std::vector<std::string>& SceneManager::BuildList() {
  if (!g_BuildListRead) LoadBuildList();
  return g_BuildList;
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(BuildList().size()); }

std::string SceneManager::SceneNameAt(int buildIndex) {
  const auto& list = BuildList();
  // With three scenes, positions 0 to 2 give a name, while -1 and 3 give an empty string.
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) return "";
  return list[static_cast<size_t>(buildIndex)];
}

// The first match wins when a name is listed twice. A scene outside the list gets -1, and LoadNow
// still loads it with that index.
int SceneManager::BuildIndexOf(const std::string& name) {
  const auto& list = BuildList();
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == name) return static_cast<int>(i);
  }
  return -1;
}

std::string SceneManager::SceneFile(const std::string& name) {
  // CleanPath may refuse a name; the empty result then counts as a missing scene in
  // SceneFileExists.
  auto clean = Assets::CleanPath("scenes/" + name);
  return clean ? Assets::Root() + "/" + *clean + ".json" : std::string();
}

bool SceneManager::SceneFileExists(const std::string& name) {
  std::string file = SceneFile(name);
  std::error_code ec;
  return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

void SceneManager::LoadScene(const std::string& name) { g_Requests.push_back({Request::Single, name}); }

void SceneManager::LoadScene(int buildIndex) {
  std::string name = SceneNameAt(buildIndex);
  if (name.empty()) {
    Log::Warning("SceneManager: no scene at build position " + std::to_string(buildIndex));
    return;
  }
  LoadScene(name);
}

void SceneManager::LoadSceneAdditive(const std::string& name) { g_Requests.push_back({Request::Additive, name}); }
void SceneManager::UnloadScene(const std::string& name) { g_Requests.push_back({Request::Unload, name}); }
void SceneManager::RequestCollect() { g_CollectRequested = true; }
bool SceneManager::HasPendingWork() { return !g_Requests.empty(); }

SceneInfo SceneManager::GetActiveScene() {
  World& world = World::Current();
  for (const auto& s : world.Scenes()) {
    if (s.handle == world.ActiveSceneHandle()) return s;
  }
  return {};
}

bool SceneManager::IsLoaded(const std::string& name) { return World::Current().FindScene(name) != nullptr; }

bool SceneManager::LoadNow(const std::string& name, bool additive) {
  World& world = World::Current();
  if (!SceneFileExists(name)) {
    Log::Error("SceneManager: no scene named '" + name + "'");
    return false;
  }
  std::vector<std::string> errors;
  auto roots = SceneLoader::BuildSceneFile(SceneFile(name), errors);
  if (!errors.empty()) {
    for (const auto& e : errors) Log::Error(e);
    Log::Error("SceneManager: the scene '" + name + "' was not loaded");
    return false;
  }
  if (!additive) {
    // Handles are copied first, because removing a record changes the list being walked.
    std::vector<int> handles;
    for (const auto& s : world.Scenes()) {
      if (s.handle != World::kPersistentScene) handles.push_back(s.handle);
    }
    for (int h : handles) {
      world.DestroySceneObjects(h);
      world.RemoveSceneRecord(h);
    }
  }
  // A replacing load always collects, here after the old objects are destroyed; an additive one
  // does so only after RequestCollect. A load that failed above leaves that request standing for
  // the next one.
  if (g_CollectRequested || !additive) {
    g_CollectRequested = false;
    Assets::UnloadUnused();
  }
  int handle = world.AddScene(name, BuildIndexOf(name));
  // An additive scene becomes active only when no scene is, which handle 0 stands for.
  if (!additive || world.ActiveSceneHandle() == 0) world.SetActiveScene(handle);
  // Every root joins the world before the first is activated, so the whole scene is in place when
  // activation begins; a root that died in the meantime is skipped.
  for (auto& root : roots) world.Adopt(root, handle, false);
  for (auto& root : roots) {
    if (!root->IsDead()) world.Activate(*root);
  }
  return true;
}

void SceneManager::SetReadyCheck(ReadyCheck check) { g_ReadyCheck = std::move(check); }
std::string SceneManager::WaitingFor() { return g_WaitingFor; }

void SceneManager::ProcessPending() {
  // Taken out of the global queue, so a request made while a scene loads or unloads lands in the
  // emptied queue and waits for the next call.
  auto requests = std::move(g_Requests);
  g_Requests.clear();
  g_WaitingFor.clear();
  World& world = World::Current();
  for (size_t i = 0; i < requests.size(); ++i) {
    const Request& r = requests[i];
    if (r.kind != Request::Unload && g_ReadyCheck && !g_ReadyCheck(r.name)) {
      // Keep the order: this load and everything asked after it wait, ahead of what the loads
      // so far asked for.
      g_WaitingFor = r.name;
      // With A, B and C queued and B not ready, A loads now; B and C go back ahead of whatever A's
      // load queued.
      g_Requests.insert(g_Requests.begin(), requests.begin() + static_cast<std::ptrdiff_t>(i), requests.end());
      return;
    }
    if (r.kind == Request::Unload) {
      const SceneInfo* scene = world.FindScene(r.name);
      if (!scene) {
        Log::Warning("SceneManager: cannot unload '" + r.name + "': not loaded");
        continue;
      }
      int handle = scene->handle;
      world.DestroySceneObjects(handle);
      world.RemoveSceneRecord(handle);
      if (world.ActiveSceneHandle() == 0 && !world.Scenes().empty()) {
        for (const auto& s : world.Scenes()) {
          if (s.handle != World::kPersistentScene) world.SetActiveScene(s.handle);
        }
      }
    } else if (!LoadNow(r.name, r.kind == Request::Additive) && r.kind != Request::Additive) {
      // Only a failed replacing load counts; a failed additive one is just logged.
      ++g_FailedLoads;
    }
  }
}

int SceneManager::FailedLoadCount() { return g_FailedLoads; }

void SceneManager::ResetForTests() {
  g_Requests.clear();
  g_ReadyCheck = nullptr;
  g_WaitingFor.clear();
  g_FailedLoads = 0;
  g_CollectRequested = false;
  g_BuildListRead = false;
  g_BuildList.clear();
}

}  // namespace wr
