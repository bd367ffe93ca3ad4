#pragma once
// Opens a URL with the system's default program, without a shell and without waiting for it.
// Needs: gio-2.0.

#include <string>

#include "host/api/result.h"

namespace host::platform {

Status launch_default_for_uri(const std::string& uri);

}  // namespace host::platform
