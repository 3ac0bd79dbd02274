#pragma once
// One authored call as content wrote it, for checks that look across files (the scene loader
// records them when asked).

#include <nlohmann/json.hpp>
#include <string>

namespace wr {

struct EventCallRecord {
  std::string file;
  std::string objectPath;
  std::string field;
  std::string targetType;  // registered type name, or "GameObject"
  std::string op;
  nlohmann::json arg;
};

}  // namespace wr
