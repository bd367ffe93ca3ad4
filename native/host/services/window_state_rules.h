#pragma once
// What the window-position memory remembers and when it applies it.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "host/api/geometry.h"
#include "host/services/window_state_file.h"

namespace host {

namespace state_flag {
inline constexpr uint32_t kSize = 1;
inline constexpr uint32_t kPosition = 2;
inline constexpr uint32_t kMaximized = 4;
inline constexpr uint32_t kVisible = 8;
inline constexpr uint32_t kDecorations = 16;
inline constexpr uint32_t kFullscreen = 32;
}  // namespace state_flag

// This application remembers positions only.
inline constexpr uint32_t kTrackedStateFlags = state_flag::kPosition;

// Windows that are neither restored nor tracked. Not the same table as the popup labels.
bool is_untracked_window(std::string_view label);

// Where to put a window with this entry: nowhere for the all-default entry, nowhere unless a
// corner of the remembered rectangle lies on one of the monitors; (prev_x, prev_y) for an entry
// that was maximized.
std::optional<PhysicalPosition> restore_position(const RememberedWindow& entry,
                                                 const std::vector<Monitor>& monitors,
                                                 uint32_t flags);

// The window moved to `now`: the old position becomes the previous one. A report of the position
// already held changes nothing.
void record_move(RememberedWindow& entry, PhysicalPosition now);

// The entry taken from the live window; a maximized or minimized window's position is not its
// own, so it is kept as it was.
void refresh_entry(RememberedWindow& entry, PhysicalPosition outer_position, bool maximized,
                   bool minimized, uint32_t flags);

}  // namespace host
