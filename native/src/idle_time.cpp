/*
 * For example, now 2000 with the last input at 4294966296 wraps to 3000 ms, which is 3 seconds.
 */
#include "src/idle_time.h"

namespace shell {

namespace {
constexpr uint32_t kMillisecondsPerSecond = 1000;
}

uint32_t idle_seconds(host::InputTicks ticks) {
  const uint32_t elapsed = ticks.now - ticks.last_input;  // unsigned: wraps modulo 2^32
  return elapsed / kMillisecondsPerSecond;
}

}  // namespace shell
