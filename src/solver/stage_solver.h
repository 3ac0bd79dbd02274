#pragma once
// whisker-rooms --solve SCENE [--bonus]: loads a stage as the game does, builds the abstract model
// from the rules of its components, searches every state a player can reach breadth-first and
// proves the clear reachable from each of them, or shows the shortest way into a dead end. The
// shortest win and each dead end found are written as play scripts and replayed in the real game.

#include <iosfwd>
#include <string>
#include <vector>

namespace wr::solve {

struct SolveOptions {
  std::string scene;
  bool bonus = false;
  std::string witnessDir;       // where the witness scripts go (a temporary folder when empty)
  bool replay = true;           // replay the witnesses in a child process of this program
  std::string program;          // the game program for the replay (this one when empty)
  size_t maxStates = 8000000;   // a model larger than this is refused
};

// 0: proven (the clear is reachable from every reachable state, witnesses replayed);
// 1: a dead end, an unreachable clear, a component without a rule or a replay that disagrees;
// 2: the stage could not be loaded.
int RunSolve(const SolveOptions& options, std::ostream& out);

}  // namespace wr::solve
