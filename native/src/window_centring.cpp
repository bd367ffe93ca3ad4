/*
 * Centres a window on a monitor using wrapping 32-bit sums, and turns pointer coordinates into
 * clamped whole pixels.
 */
#include "src/window_centring.h"

#include <cmath>
#include <limits>

namespace shell {

namespace {

int32_t centred_offset(uint32_t monitor_extent, uint32_t window_extent) {
  // With a monitor 1920 wide and a window of 600, the offset is 660; a window of 2000 on 1920
  // wraps to -80, giving -40.
  auto difference = static_cast<int32_t>(monitor_extent - window_extent);
  return difference / 2;
}

}  // namespace

host::PhysicalPosition centred_position(const host::Monitor& monitor, host::PhysicalSize window) {
  // The sum is done as unsigned so that a far-out position wraps instead of overflowing; for
  // example, x -1920 plus 660 gives -1260.
  return {
      static_cast<int32_t>(static_cast<uint32_t>(monitor.position.x) +
                           static_cast<uint32_t>(centred_offset(monitor.size.width, window.width))),
      static_cast<int32_t>(
          static_cast<uint32_t>(monitor.position.y) +
          static_cast<uint32_t>(centred_offset(monitor.size.height, window.height))),
  };
}

int32_t whole_pixel(double coordinate) {
  if (std::isnan(coordinate)) return 0;
  constexpr double kMin = std::numeric_limits<int32_t>::min();
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  if (coordinate <= kMin) return std::numeric_limits<int32_t>::min();
  if (coordinate >= kMax) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(coordinate);
}

}  // namespace shell
