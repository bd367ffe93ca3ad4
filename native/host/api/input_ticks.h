#pragma once
// Readings of a wrapping 32-bit millisecond counter: now, and the last keyboard or mouse input.

#include <cstdint>

namespace host {

struct InputTicks {
  uint32_t now = 0;
  uint32_t last_input = 0;
};

// Readings from a source that reports only the idle milliseconds, on the same wrapping counter.
InputTicks ticks_from_idle(uint32_t now, uint64_t idle_ms);

}  // namespace host
