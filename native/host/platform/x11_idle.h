#pragma once
// Time since the last keyboard or mouse input, from the X screen-saver extension.
// Needs: libxss, gtk+-3.0 (X11 backend).

#include "host/api/input_ticks.h"
#include "host/api/result.h"

namespace host::platform {

// Now and the last input on a wrapping millisecond counter; fails without the extension.
Result<InputTicks> read_input_ticks();

}  // namespace host::platform
