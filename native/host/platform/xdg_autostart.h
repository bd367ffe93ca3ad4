#pragma once
// Start at login through the XDG autostart folder. Its set-up fails when the running executable's
// path cannot be read. Commands: `enable`, `disable`, `is_enabled`.
// Needs: glib-2.0.

#include <memory>

#include "host/api/service.h"

namespace host::platform {

std::unique_ptr<Service> make_autostart_service();

}  // namespace host::platform
