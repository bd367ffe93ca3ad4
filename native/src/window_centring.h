#pragma once
// Where a popup goes on a monitor: centred on the full rectangle, in signed 32-bit arithmetic.

#include <cstdint>

#include "host/api/geometry.h"

namespace shell {

// Differences are taken as 32-bit values read as signed; halves truncate toward zero.
host::PhysicalPosition centred_position(const host::Monitor& monitor, host::PhysicalSize window);

// A pointer coordinate as a whole pixel: cut toward zero, clamped, NaN as 0.
int32_t whole_pixel(double coordinate);

}  // namespace shell
