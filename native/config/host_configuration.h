#pragma once
// The configuration as the window host takes it: this application's identity, windows, pages,
// page policy, window icon and permission set, in the host's own types.

#include "config/configuration_record.h"
#include "host/api/host_config.h"

namespace config {

// Moves the parts the host runs on out of `record`; the catalogue, the packaging settings and
// the caches stay behind with the record.
host::HostConfig host_configuration(ConfigurationRecord& record);

}  // namespace config
