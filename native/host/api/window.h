#pragma once
// A window of the running host, as callbacks and commands see it.

#include <optional>
#include <string>

#include "host/api/geometry.h"
#include "host/api/result.h"

namespace host {

class Window {
 public:
  virtual ~Window() = default;

  virtual const std::string& label() const = 0;
  virtual Result<PhysicalSize> outer_size() const = 0;
  virtual Result<PhysicalPosition> outer_position() const = 0;
  virtual bool is_visible() const = 0;
  virtual bool is_maximized() const = 0;
  virtual bool is_minimized() const = 0;
  virtual Status set_outer_position(PhysicalPosition position) = 0;
  virtual Status show() = 0;
  virtual Status hide() = 0;
  virtual Status unminimize() = 0;
  virtual Status set_focus() = 0;
  // No monitor (the window lies on none) is not an error.
  virtual Result<std::optional<Monitor>> current_monitor() const = 0;
};

enum class WindowEventKind { CloseRequested, Moved, Resized, Focused, Unfocused, Destroyed };

struct WindowEvent {
  WindowEventKind kind;
  bool close_prevented = false;

  // Only meaningful for a close request: the window stays.
  void prevent_close() { close_prevented = true; }
};

}  // namespace host
