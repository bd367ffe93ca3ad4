#pragma once
// The window-position memory with its state file in RoamingAppData\<identifier>.
// Needs: shell32, ole32.

#include <memory>

#include "host/api/service.h"

namespace host::platform {

std::unique_ptr<Service> make_window_position_memory();

}  // namespace host::platform
