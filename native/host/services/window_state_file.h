#pragma once
// ".window-state.json": the remembered state of each window by label, ten fields in a fixed
// order, written with two-space indentation.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace host {

inline constexpr std::string_view kWindowStateFileName = ".window-state.json";

struct RememberedWindow {
  uint32_t width = 0;
  uint32_t height = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t prev_x = 0;
  int32_t prev_y = 0;
  bool maximized = false;
  bool visible = true;
  bool decorated = true;
  bool fullscreen = false;
  bool operator==(const RememberedWindow&) const = default;
};

// A newly tracked window's entry; it is never applied.
inline bool is_all_default(const RememberedWindow& w) { return w == RememberedWindow{}; }

using WindowStateMap = std::map<std::string, RememberedWindow, std::less<>>;

std::string window_state_json(const WindowStateMap& windows);

// Nullopt unless the text is a JSON object whose every value holds the ten fields with their
// types and ranges (other fields are ignored).
std::optional<WindowStateMap> parse_window_state(std::string_view text);

}  // namespace host
