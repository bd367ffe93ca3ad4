#include "src/window_presentation.h"

#include <array>
#include <optional>

#include "src/window_centring.h"

namespace shell {

namespace {

// Not the same table as the labels whose positions are not remembered.
constexpr std::array<std::string_view, 2> kPopupLabels = {"capture", "alert"};

std::optional<host::Monitor> found(host::Result<std::optional<host::Monitor>> lookup) {
  if (!lookup.ok()) return std::nullopt;
  return *lookup;
}

// Pointer's monitor, then the window's own, then the primary one; failures only pass on.
std::optional<host::Monitor> monitor_for_popup(host::App& app, host::Window& window) {
  if (auto pointer = app.cursor_position(); pointer.ok()) {
    if (auto m = found(app.monitor_from_point(whole_pixel(pointer->x), whole_pixel(pointer->y))))
      return m;
  }
  if (auto m = found(window.current_monitor())) return m;
  return found(app.primary_monitor());
}

host::Status centre_on(host::Window& window, const host::Monitor& monitor) {
  auto size = window.outer_size();
  if (!size.ok()) return host::error(size.error());
  return window.set_outer_position(centred_position(monitor, *size));
}

}  // namespace

bool is_popup_label(std::string_view label) {
  for (auto popup : kPopupLabels)
    if (label == popup) return true;
  return false;
}

host::Status show_window(host::App& app, std::string_view label) {
  host::Window* window = app.window(label);
  if (!window) return host::ok();
  const bool popup = is_popup_label(label);
  if (popup) {
    // Positioning is best effort: a popup that cannot be centred still shows where it is.
    if (auto monitor = monitor_for_popup(app, *window)) (void)centre_on(*window, *monitor);
  }
  if (auto s = window->show(); !s.ok()) return s;
  if (auto s = window->unminimize(); !s.ok()) return s;
  if (auto s = window->set_focus(); !s.ok()) return s;
  if (popup) return emit_window_opened(app, label);
  return host::ok();
}

host::Status emit_window_opened(host::App& app, std::string_view label) {
  return app.emit_to(label, kWindowOpened, nullptr);
}

void hide_on_close(host::Window& window, host::WindowEvent& event) {
  if (event.kind != host::WindowEventKind::CloseRequested) return;
  event.prevent_close();
  (void)window.hide();
}

}  // namespace shell
