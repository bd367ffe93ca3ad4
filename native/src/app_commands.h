#pragma once
// The shell's own commands, called by pages by name. Any other name is left to the host, which
// answers "Command {} not found".

#include "host/api/app.h"
#include "src/desktop_platform.h"

namespace shell {

bool app_commands(host::CommandCall& call, DesktopPlatform& platform);

}  // namespace shell
