/*
 * Decides when a remembered position is applied and how an entry follows the live window.
 * restore_position tests the four corners of the remembered rectangle against the monitors.
 * record_move shifts the current position into prev_x and prev_y. refresh_entry copies the live
 * position only when the window is neither maximized nor minimized.
 */
#include "host/services/window_state_rules.h"

#include <array>

namespace host {

namespace {

// The test is half-open: the left and top edges belong to the monitor and the right and bottom
// edges do not. The sums are done in int64_t so that adding the size cannot overflow.
bool on_monitor(int64_t x, int64_t y, const Monitor& m) {
  return m.position.x <= x && x < int64_t{m.position.x} + m.size.width && m.position.y <= y &&
         y < int64_t{m.position.y} + m.size.height;
}

}  // namespace

bool is_untracked_window(std::string_view label) {
  return label == "capture" || label == "alert" || label == "hub";
}

std::optional<PhysicalPosition> restore_position(const RememberedWindow& entry,
                                                 const std::vector<Monitor>& monitors,
                                                 uint32_t flags) {
  if (!(flags & state_flag::kPosition) || is_all_default(entry)) return std::nullopt;
  const int64_t left = entry.x, top = entry.y;
  // With x 100 and width 800, right is 900, and that corner counts for a monitor whose left edge
  // is at 900.
  const int64_t right = left + entry.width, bottom = top + entry.height;
  const std::array<std::array<int64_t, 2>, 4> corners = {
      {{left, top}, {right, top}, {left, bottom}, {right, bottom}}};
  for (const auto& [x, y] : corners) {
    for (const auto& monitor : monitors) {
      if (!on_monitor(x, y, monitor)) continue;
      // The test uses the rectangle from x and y even for a maximized entry; only the point
      // returned differs.
      if (entry.maximized) return PhysicalPosition{entry.prev_x, entry.prev_y};
      return PhysicalPosition{entry.x, entry.y};
    }
  }
  return std::nullopt;
}

void record_move(RememberedWindow& entry, PhysicalPosition now) {
  // Without this check, a repeated report would copy the current position into prev_x and prev_y
  // and lose the earlier one.
  if (entry.x == now.x && entry.y == now.y) return;
  entry.prev_x = entry.x;
  entry.prev_y = entry.y;
  entry.x = now.x;
  entry.y = now.y;
}

void refresh_entry(RememberedWindow& entry, PhysicalPosition outer_position, bool maximized,
                   bool minimized, uint32_t flags) {
  if (!(flags & state_flag::kPosition) || maximized || minimized) return;
  entry.x = outer_position.x;
  entry.y = outer_position.y;
}

}  // namespace host
