/*
 * Reads pointer and monitor geometry from GDK and turns it into physical pixels by multiplying
 * logical values by a scale factor. Each monitor is converted with its own factor in describe. The
 * pointer uses scale_factor, which is the primary monitor's factor or else the first monitor's, so
 * on mixed-scale setups the pointer's numbers follow that one monitor. monitor_containing scans
 * the list from monitors and applies a half-open bounds test.
 */
#include "host/platform/screen.h"

#include <string>

namespace host::platform {

namespace {

// Example: a monitor at logical (1920, 0), 1280×720, scale 2 becomes position (3840, 0) and size
// 2560×1440; a missing model name becomes an empty string.
Monitor describe(GdkMonitor* m) {
  GdkRectangle g;
  gdk_monitor_get_geometry(m, &g);
  int scale = gdk_monitor_get_scale_factor(m);
  const char* model = gdk_monitor_get_model(m);
  Monitor out;
  out.name = model ? model : "";
  out.position = {g.x * scale, g.y * scale};
  out.size = {static_cast<uint32_t>(g.width * scale), static_cast<uint32_t>(g.height * scale)};
  out.scale_factor = scale;
  return out;
}

// The test is half-open, so a point on a right or bottom edge belongs to the next monitor. The
// sums are done in 64 bits, so position plus size cannot overflow int32.
bool contains(const Monitor& m, int32_t x, int32_t y) {
  return int64_t{x} >= m.position.x && int64_t{y} >= m.position.y &&
         int64_t{x} < int64_t{m.position.x} + m.size.width &&
         int64_t{y} < int64_t{m.position.y} + m.size.height;
}

}  // namespace

int scale_factor() {
  GdkDisplay* display = gdk_display_get_default();
  // With no display or no monitors the result is 1, so callers can multiply without checking.
  if (!display || gdk_display_get_n_monitors(display) == 0) return 1;
  GdkMonitor* m = gdk_display_get_primary_monitor(display);
  if (!m) m = gdk_display_get_monitor(display, 0);
  return m ? gdk_monitor_get_scale_factor(m) : 1;
}

Result<PointerPosition> pointer_position() {
  GdkDisplay* display = gdk_display_get_default();
  GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr;
  GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
  if (!pointer) return error("no pointer device");
  double x = 0, y = 0;
  // Null for the screen skips that output. x and y come back in logical coordinates and are scaled
  // just below.
  gdk_device_get_position_double(pointer, nullptr, &x, &y);
  int scale = scale_factor();
  return PointerPosition{x * scale, y * scale};
}

std::vector<Monitor> monitors() {
  std::vector<Monitor> out;
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return out;
  for (int i = 0; i < gdk_display_get_n_monitors(display); ++i)
    out.push_back(describe(gdk_display_get_monitor(display, i)));
  return out;
}

std::optional<Monitor> monitor_containing(int32_t x, int32_t y) {
  for (auto& m : monitors())
    if (contains(m, x, y)) return m;
  return std::nullopt;
}

std::optional<Monitor> primary_monitor() {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* m = display ? gdk_display_get_primary_monitor(display) : nullptr;
  if (!m) return std::nullopt;
  return describe(m);
}

std::optional<Monitor> monitor_of(GdkWindow* window) {
  if (!window) return std::nullopt;
  GdkMonitor* m = gdk_display_get_monitor_at_window(gdk_window_get_display(window), window);
  if (!m) return std::nullopt;
  return describe(m);
}

}  // namespace host::platform
