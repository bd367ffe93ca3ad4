#pragma once
// Pointer and monitors from GDK, in physical pixels (logical geometry times the scale factor).

#include <optional>
#include <vector>

#include <gtk/gtk.h>

#include "host/api/geometry.h"
#include "host/api/result.h"

namespace host::platform {

Result<PointerPosition> pointer_position();
std::vector<Monitor> monitors();
// Only a monitor that really contains the point; no nearest-monitor fall-back.
std::optional<Monitor> monitor_containing(int32_t x, int32_t y);
std::optional<Monitor> primary_monitor();
std::optional<Monitor> monitor_of(GdkWindow* window);
int scale_factor();

}  // namespace host::platform
