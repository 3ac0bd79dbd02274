#pragma once
// Running the content check over an assets folder made for a test, and reading its faults.

#include <algorithm>
#include <string>
#include <vector>

#include "app/content_check.h"
#include "platform/assets.h"
#include "platform/scene_manager.h"

namespace wr::test {

inline bool HasFault(const std::vector<std::string>& faults, const std::string& fragment) {
  return std::any_of(faults.begin(), faults.end(),
                     [&](const std::string& f) { return f.find(fragment) != std::string::npos; });
}

inline std::string JoinedFaults(const std::vector<std::string>& faults) {
  std::string all;
  for (auto& f : faults) all += f + "\n";
  return all;
}

// The faults of the assets at root; the assets root and the scene list are put back after.
inline std::vector<std::string> CheckAssetsAt(const std::string& root) {
  std::string saved = Assets::Root();
  Assets::SetRoot(root);
  SceneManager::ResetForTests();
  auto faults = ContentCheck::Run();
  Assets::SetRoot(saved);
  SceneManager::ResetForTests();
  return faults;
}

}  // namespace wr::test
