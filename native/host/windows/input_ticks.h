#pragma once
// Time since the last keyboard or mouse input: the system tick count and the tick of the last
// input event, both wrapping 32-bit millisecond counts.
// Needs: user32.

#include <windows.h>

#include "host/api/input_ticks.h"
#include "host/api/result.h"

namespace host::platform {

// The two system calls, handed in so a failing or wrapped reading can be tried.
struct InputClock {
  BOOL(WINAPI* last_input)(PLASTINPUTINFO) = GetLastInputInfo;
  DWORD(WINAPI* tick_count)() = GetTickCount;
};

// Now and the last input on the system's millisecond counter; fails when the last input cannot
// be read.
Result<InputTicks> read_input_ticks(const InputClock& clock);
Result<InputTicks> read_input_ticks();

}  // namespace host::platform
