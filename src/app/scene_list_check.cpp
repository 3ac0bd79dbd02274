// The scene list is read by position in two places: the game starts with its first scene, and a
// stage door loads the stage at the stage's own number. A stage listed anywhere else loads the
// wrong room (or, since the state object guards it, only by its name as a fallback).

#include <algorithm>
#include <string>

#include "app/content_check.h"
#include "platform/scene_manager.h"
#include "state/common_data.h"

namespace wr {

namespace {

std::string StageSceneName(int stageNo) { return (stageNo < 10 ? "Stage0" : "Stage") + std::to_string(stageNo); }

void CheckScenePositions(std::vector<std::string>& faults) {
  std::vector<std::string> errors;
  if (!SceneManager::LoadBuildList(&errors)) return;  // the scene check reports a broken list
  const std::vector<std::string>& list = SceneManager::BuildList();
  const std::string where = "scenes/build.json: ";
  if (!list.empty() && list.front() != "Home") {
    faults.push_back(where + "position 0 holds '" + list.front() + "'; the game starts with the first scene, Home");
  }
  for (int stageNo = 1; stageNo <= CommonData::STAGE_MAX; ++stageNo) {
    const std::string stage = StageSceneName(stageNo);
    const std::string held = SceneManager::SceneNameAt(stageNo);
    if (held == stage) continue;
    auto listed = std::find(list.begin(), list.end(), stage);
    if (listed != list.end()) {
      faults.push_back(where + stage + " stands at position " + std::to_string(listed - list.begin()) +
                       "; a stage is loaded by its number, so it belongs at position " + std::to_string(stageNo));
    } else if (SceneManager::SceneFileExists(stage)) {
      faults.push_back(where + stage + " is not listed; a stage is loaded by its number, so it belongs at position " +
                       std::to_string(stageNo));
    }
    if (!held.empty() && held.rfind("Stage", 0) != 0) {
      faults.push_back(where + "position " + std::to_string(stageNo) + " holds '" + held + "', which is not " + stage);
    }
  }
}

const AutoRegisterContentCheck g_ScenePositionCheck("scene positions", CheckScenePositions);

}  // namespace
}  // namespace wr
