#pragma once
// Opens a URL with the system's default program: the system's rundll32 runs url.dll's
// FileProtocolHandler with the URL. The started program is not waited for.
// Needs: kernel32.

#include <string>
#include <vector>

#include "host/api/result.h"

namespace host::platform {

Status launch_default_for_uri(const std::string& uri);

// Starts `program` (a full path) with the arguments, the first being the name it is called by,
// and lets go of it at once. The system's text when it cannot be started.
Status start_detached(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace host::platform
