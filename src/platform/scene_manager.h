#pragma once
// Scenes by name or by position in the build list (assets/scenes/build.json). Loads and unloads
// asked for during a frame happen at its end; a scene file with faults is reported and not loaded,
// and the current scenes stay.

#include <functional>
#include <string>
#include <vector>

#include "platform/world.h"

namespace wr {

class SceneManager {
 public:
  // Reads the build list; false with errors on a broken list.
  static bool LoadBuildList(std::vector<std::string>* errors = nullptr);
  static const std::vector<std::string>& BuildList();
  static int sceneCountInBuildSettings();
  static std::string SceneNameAt(int buildIndex);  // empty when out of range
  static int BuildIndexOf(const std::string& name);
  static bool SceneFileExists(const std::string& name);
  static std::string SceneFile(const std::string& name);

  static void LoadScene(const std::string& name);  // replaces every non-persistent scene
  static void LoadScene(int buildIndex);
  static void LoadSceneAdditive(const std::string& name);
  static void UnloadScene(const std::string& name);
  // The memory collection a scene change asks for: runs before the next load.
  static void RequestCollect();

  static SceneInfo GetActiveScene();
  static bool IsLoaded(const std::string& name);
  static bool HasPendingWork();

  // End of frame: pending unloads and loads, in request order.
  static void ProcessPending();
  // Whether a scene's files are at hand (a browser fetches them first). A load whose scene is not
  // ready stays queued, and every request after it with it, until a later frame finds it ready.
  // Without a check every scene is ready.
  using ReadyCheck = std::function<bool(const std::string& name)>;
  static void SetReadyCheck(ReadyCheck check);
  // The scene a queued load waits for, or empty.
  static std::string WaitingFor();
  // How many scene loads asked for with LoadScene have failed so far (missing or broken scene):
  // a caller that sees it grow after its request knows it is still where it was.
  static int FailedLoadCount();
  // Loads now (tests and start-up). False when the scene is missing or broken.
  static bool LoadNow(const std::string& name, bool additive);
  static void ResetForTests();
};

}  // namespace wr
