#pragma once
// The options a page gives when it creates a web-view window (how widget windows are made),
// checked and turned into a window configuration.

#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/api/result.h"
#include "host/api/window_config.h"

namespace host {

// The range a window's position and size can have: the window system keeps both in 16 bits, and
// a number beyond what an int holds must never reach a cast.
inline constexpr double kMinWindowCoordinate = -32768;
inline constexpr double kMaxWindowCoordinate = 32767;
inline constexpr double kMaxWindowSide = 16384;

// A position as a whole pixel, cut toward zero; nothing for NaN, infinities and numbers outside
// the range.
std::optional<int32_t> window_coordinate(double value);

// Window labels the host accepts: letters, digits and "-", "/", ":", "_".
bool is_valid_window_label(std::string_view label);

// Only the application's own pages: a relative path such as "widget.html?kind=today".
bool is_own_page_path(std::string_view url);

// An absolute address on the application's own page origin.
bool is_own_page_uri(std::string_view uri);

Result<WindowConfig> window_config_from_options(const nlohmann::json& options);

}  // namespace host
