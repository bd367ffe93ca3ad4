#include "host/core/automation_switch.h"

#include <string_view>

namespace host::core {

// Compiled once per executable: the release build can never be driven by a WebDriver.
bool automation_requested(int argc, char** argv) {
#if VELMORA_AUTOMATION_ALLOWED
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--automation") return true;
#else
  (void)argc;
  (void)argv;
#endif
  return false;
}

}  // namespace host::core
