#pragma once
// Idle time from two readings of a wrapping 32-bit millisecond counter: now, and the last input.

#include <cstdint>

#include "host/api/input_ticks.h"

namespace shell {

inline constexpr const char* kIdleUnknown = "GetLastInputInfo failed";

// Whole seconds since the last input; the difference is taken modulo 2^32 so a counter that
// wrapped round since the last input still gives the true idle time.
uint32_t idle_seconds(host::InputTicks ticks);

}  // namespace shell
