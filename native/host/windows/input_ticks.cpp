#include "host/windows/input_ticks.h"

namespace host::platform {

Result<InputTicks> read_input_ticks(const InputClock& clock) {
  LASTINPUTINFO last{};
  last.cbSize = sizeof last;
  if (!clock.last_input(&last)) return error("GetLastInputInfo failed");
  // Read after the last input, so an input between the two readings cannot put the last input
  // ahead of now (which would read as 49 days of idleness).
  const DWORD now = clock.tick_count();
  return InputTicks{now, last.dwTime};
}

Result<InputTicks> read_input_ticks() { return read_input_ticks(InputClock{}); }

}  // namespace host::platform
