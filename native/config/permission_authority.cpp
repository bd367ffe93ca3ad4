/*
 * Moves the set's parts into the authority and gives each command scope an empty cache under the
 * same id, plus one global cache.
 */
#include "config/permission_authority.h"

namespace config {

PermissionAuthority make_permission_authority(PermissionCatalogue catalogue,
                                              host::PermissionSet set) {
  PermissionAuthority authority;
  authority.catalogue = std::move(catalogue);
  authority.grantedCommands = std::move(set.grantedCommands);
  authority.deniedCommands = std::move(set.deniedCommands);
  authority.commandScopes = std::move(set.commandScopes);
  authority.globalScopes = std::move(set.globalScopes);
  // Keys arrive in ascending order from the scope map, so hinting at the end makes each insertion
  // constant time.
  for (const auto& [id, scope] : authority.commandScopes)
    authority.scopeCaches.emplace_hint(authority.scopeCaches.end(), id,
                                       std::make_unique<ValueStore>());
  authority.globalScopeCache = std::make_unique<ValueStore>();
  authority.checkAppCommands = set.checkAppCommands;
  return authority;
}

}  // namespace config
