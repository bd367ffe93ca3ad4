#pragma once
// Time since the last keyboard or mouse input, from the X screen-saver extension.
// Needs: libxss, gtk+-3.0 (X11 backend).

#include "host/api/result.h"
#include "src/idle_time.h"

namespace host::platform {

// Now and the last input on a wrapping millisecond counter; fails without the extension.
Result<shell::InputTicks> read_input_ticks();

}  // namespace host::platform
