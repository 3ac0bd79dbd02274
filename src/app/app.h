#pragma once
// The whole program behind main(): parses the command line, sets up the engine and runs it.

#include <string>
#include <vector>

namespace wr {

// Returns the process exit code: 0 on success, 1 when content checks or play scripts fail,
// 2 on a bad command line or a missing assets folder or data directory.
int RunApp(const std::vector<std::string>& args);

// The user's standard data directory for the game.
std::string DefaultDataDir();

}  // namespace wr
