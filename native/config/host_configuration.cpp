/*
 * Moves the host-facing parts out of the record, leaving those members emptied; the page policy
 * text and its flag are copied.
 */
#include "config/host_configuration.h"

#include <utility>

namespace config {

host::HostConfig host_configuration(ConfigurationRecord& record) {
  AppSettings& settings = record.appSettings;
  host::HostConfig config;
  config.app = {settings.product_name, settings.version, settings.identifier,
                record.packageIdentity.name};
  config.windows = std::move(settings.windows);
  config.pages = std::move(record.pageSource);
  config.page_policy = settings.security.csp;
  config.extend_page_policy = settings.security.host_may_extend_csp;
  config.window_icon = std::move(record.windowIcon);
  // Slices the authority to its `PermissionSet` base, so only the set's maps and flag move, and
  // the catalogue and caches stay.
  config.permissions = std::move(static_cast<host::PermissionSet&>(record.permissionAuthority));
  return config;
}

}  // namespace config
