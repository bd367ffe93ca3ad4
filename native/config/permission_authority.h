#pragma once
// The catalogue and the permission set together, as the window host checks every call of one of
// its commands against them, with empty caches for what the services derive from the scopes.

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "config/permission_catalogue.h"
#include "host/api/permission_set.h"

namespace config {

// A lock-guarded map for the host's use after the hand-over; empty until then.
struct ValueStore {
  std::mutex lock;
  std::map<std::string, nlohmann::json> values;
};

// The set's maps and flag are the authority's own, so the host checks calls against it directly.
struct PermissionAuthority : host::PermissionSet {
  PermissionCatalogue catalogue;
  std::map<uint64_t, std::unique_ptr<ValueStore>> scopeCaches;  // one per key of commandScopes
  std::unique_ptr<ValueStore> globalScopeCache;
};

PermissionAuthority make_permission_authority(PermissionCatalogue catalogue,
                                              host::PermissionSet set);

}  // namespace config
