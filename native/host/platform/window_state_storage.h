#pragma once
// The window-position memory with its state file in $XDG_CONFIG_HOME/<identifier>.
// Needs: glib-2.0.

#include <memory>

#include "host/api/service.h"

namespace host::platform {

std::unique_ptr<Service> make_window_position_memory();

}  // namespace host::platform
