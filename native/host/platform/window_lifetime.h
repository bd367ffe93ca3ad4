#pragma once
// Tells a service when a window's page is replaced (reload, navigation) or the window goes away,
// so that what the old page started can be cancelled. The host reports neither to services.
// Needs: webkit2gtk-4.1.

#include <functional>
#include <map>

#include "host/api/window.h"

namespace host::platform {

class WindowLifetime {
 public:
  // Called with the window's identity; the window itself may already be gone.
  using Ended = std::function<void(const void* window)>;

  explicit WindowLifetime(Ended ended) : ended_(std::move(ended)) {}
  ~WindowLifetime();
  WindowLifetime(const WindowLifetime&) = delete;
  WindowLifetime& operator=(const WindowLifetime&) = delete;

  // Starts watching `window` (once; later calls do nothing).
  void watch(Window& window);

 private:
  struct Watch;
  static void on_load_changed(void* view, int event, Watch* watch);
  static void on_destroy(void* view, Watch* watch);
  void forget(const void* window);

  Ended ended_;
  std::map<const void*, Watch*> watches_;
};

}  // namespace host::platform
