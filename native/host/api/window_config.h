#pragma once
// One window the host creates by itself when it starts. Sizes are logical pixels.

#include <optional>
#include <string>
#include <vector>

namespace host {

struct WindowConfig {
  std::string label;
  std::string url;  // page path inside the embedded pages
  std::string title;
  double width = 800;
  double height = 600;
  std::optional<double> min_width, min_height, max_width, max_height;
  std::optional<double> x, y;
  bool center = false;

  bool create = true;
  bool visible = true;
  bool focus = true;
  bool focusable = true;
  bool resizable = true;
  bool maximizable = true;
  bool minimizable = true;
  bool closable = true;
  bool decorations = true;
  bool always_on_top = false;
  bool always_on_bottom = false;
  bool skip_taskbar = false;
  bool shadow = true;
  bool transparent = false;
  // Rounds the window's corners to this radius by its shape (0: square corners).
  double corner_radius = 0;
  bool maximized = false;
  bool fullscreen = false;
  bool visible_on_all_workspaces = false;
  bool content_protected = false;
  bool drag_drop_enabled = true;

  // Web view settings.
  bool incognito = false;
  bool zoom_hotkeys_enabled = false;
  bool browser_extensions_enabled = false;
  bool autofill = true;
};

}  // namespace host
