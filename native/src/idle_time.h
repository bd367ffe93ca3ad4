#pragma once
// Idle time from two readings of a wrapping 32-bit millisecond counter: now, and the last input.

#include <cstdint>

namespace shell {

inline constexpr const char* kIdleUnknown = "GetLastInputInfo failed";

struct InputTicks {
  uint32_t now = 0;
  uint32_t last_input = 0;
};

// Whole seconds since the last input; the difference is taken modulo 2^32 so a counter that
// wrapped round since the last input still gives the true idle time.
uint32_t idle_seconds(InputTicks ticks);

// Readings from a source that reports only the idle milliseconds, on the same wrapping counter.
InputTicks ticks_from_idle(uint32_t now, uint64_t idle_ms);

}  // namespace shell
