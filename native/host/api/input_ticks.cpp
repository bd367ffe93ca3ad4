#include "host/api/input_ticks.h"

namespace host {

InputTicks ticks_from_idle(uint32_t now, uint64_t idle_ms) {
  // Idle times beyond the counter's range cannot be told apart from shorter ones; keep the largest.
  const uint32_t idle = idle_ms > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(idle_ms);
  return InputTicks{now, now - idle};
}

}  // namespace host
