#pragma once
// What a granted command may reach: entries that admit and entries that refuse. An entry is a
// JSON-like value whose form belongs to the service that reads it.

#include <vector>

#include <nlohmann/json.hpp>

namespace host {

struct CommandScope {
  std::vector<nlohmann::json> allow;
  std::vector<nlohmann::json> deny;
};

}  // namespace host
