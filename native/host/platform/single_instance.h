#pragma once
// The single-instance guard: the first instance holds a lock file and listens on a Unix socket,
// both in a private folder ($XDG_RUNTIME_DIR, or a 0700 folder of ours under /tmp); a second
// launch sends its working folder and arguments there and ends with exit code 0 before any
// window exists.
// Needs: glib-2.0.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/api/service.h"

namespace host::platform {

// Called on the main thread once per hand-over from a second launch.
using SecondInstanceCallback =
    std::function<void(App&, std::vector<std::string> arguments, std::string working_folder)>;

std::unique_ptr<Service> make_single_instance_guard(SecondInstanceCallback callback);

}  // namespace host::platform
