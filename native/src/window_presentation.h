#pragma once
// Showing a window by label, and hiding instead of closing.

#include <string_view>

#include "host/api/app.h"

namespace shell {

inline constexpr std::string_view kWindowOpened = "window:opened";

bool is_popup_label(std::string_view label);

// A label that no window has is a success: nothing is shown, moved or sent.
host::Status show_window(host::App& app, std::string_view label);

host::Status emit_window_opened(host::App& app, std::string_view label);

void hide_on_close(host::Window& window, host::WindowEvent& event);

}  // namespace shell
