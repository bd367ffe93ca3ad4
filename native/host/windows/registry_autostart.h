#pragma once
// Start at login through the per-user Run key, with Explorer's approval value. Its set-up fails
// when the running executable's path cannot be read. Commands: `enable`, `disable`,
// `is_enabled`.
// Needs: advapi32.

#include <memory>

#include "host/api/service.h"

namespace host::platform {

// Both registry values are named after the application's package name.
std::unique_ptr<Service> make_autostart_service();

}  // namespace host::platform
