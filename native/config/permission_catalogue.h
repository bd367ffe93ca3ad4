#pragma once
// Every permission that could be granted for the host's commands: per service one allowing and
// one denying permission for each command, and a default set. It grants nothing by itself.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/api/result.h"

namespace config {

struct PermissionScope {
  std::optional<std::vector<nlohmann::json>> allow;
  std::optional<std::vector<nlohmann::json>> deny;
};

struct NamedPermission {
  std::string identifier;
  std::vector<std::string> allowCommands;
  std::vector<std::string> denyCommands;
  std::optional<std::string> description;
  PermissionScope scope;
  std::optional<std::vector<uint8_t>> platforms;
  std::optional<uint64_t> version;
};

struct PermissionGroup {
  std::string identifier;
  std::string description;
  std::vector<std::string> members;
};

struct ServiceManifest {
  std::optional<PermissionGroup> defaultSet;
  std::map<std::string, NamedPermission, std::less<>> permissions;
  std::map<std::string, PermissionGroup, std::less<>> groups;
  std::optional<nlohmann::json> globalScopeSchema;
};

// Service key to manifest.
using PermissionCatalogue = std::map<std::string, ServiceManifest, std::less<>>;

PermissionCatalogue build_permission_catalogue();

struct ServiceCommand {
  std::string service;
  std::string command;
  bool operator==(const ServiceCommand&) const = default;
};

// The commands that a permission or a default set allows, default sets resolved member by member
// in their stored order. Fails for an identifier that the catalogue does not hold.
host::Result<std::vector<ServiceCommand>> resolve_permission(const PermissionCatalogue& catalogue,
                                                             std::string_view identifier);

}  // namespace config
