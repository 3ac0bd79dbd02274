// The content check proves every stage and bonus variant winnable from every state a player can
// reach (the stage solver's search, without replaying its witnesses: CTest's solve.* entries
// replay them in the game).

#include <sstream>

#include "app/content_check.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "solver/stage_solver.h"

namespace wr {
namespace {

void CheckSolvable(std::vector<std::string>& faults) {
  if (!SceneManager::LoadBuildList()) return;  // reported by the scene checks
  // The stage scenes stand at positions 1 to 6 of the scene list.
  for (int n = 1; n <= 6; ++n) {
    const std::string stage = SceneManager::SceneNameAt(n);
    if (stage.empty() || !SceneManager::SceneFileExists(stage)) continue;
    for (bool bonus : {false, true}) {
      solve::SolveOptions o;
      o.scene = stage;
      o.bonus = bonus;
      o.replay = false;
      std::ostringstream report;
      if (solve::RunSolve(o, report) == 0) continue;
      std::istringstream lines(report.str());
      for (std::string line; std::getline(lines, line);) {
        faults.push_back("solve " + stage + (bonus ? " --bonus" : "") + ": " + line);
      }
    }
  }
}

const AutoRegisterContentCheck g_Solvable("stage solver", CheckSolvable);

}  // namespace
}  // namespace wr
