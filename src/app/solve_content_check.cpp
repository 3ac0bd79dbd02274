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
  for (const std::string& variant : solve::ProvenVariants()) {
    const std::string suffix = "_bonus";
    const bool bonus = variant.size() > suffix.size() && variant.compare(variant.size() - suffix.size(), suffix.size(), suffix) == 0;
    const std::string stage = bonus ? variant.substr(0, variant.size() - suffix.size()) : variant;
    if (!SceneManager::SceneFileExists(stage)) continue;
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

const AutoRegisterContentCheck g_Solvable("stage solver", CheckSolvable);

}  // namespace
}  // namespace wr
