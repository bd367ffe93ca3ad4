#pragma once
// The running application as the shell's callbacks and the services see it. All of it is called
// on the main thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/api/command_scope.h"
#include "host/api/geometry.h"
#include "host/api/host_config.h"
#include "host/api/hotkey.h"
#include "host/api/image.h"
#include "host/api/result.h"
#include "host/api/window.h"

namespace host {

class App {
 public:
  virtual ~App() = default;

  // Any window, configured or created by a page; null when no window has this exact label.
  virtual Window* window(std::string_view label) = 0;
  virtual std::vector<Window*> windows() = 0;

  // Names and folders of the application come from here.
  virtual const AppIdentity& identity() const = 0;

  virtual Result<PointerPosition> cursor_position() = 0;
  // No monitor at the point is not an error; there is no fall-back to the nearest one.
  virtual Result<std::optional<Monitor>> monitor_from_point(int32_t x, int32_t y) = 0;
  virtual Result<std::optional<Monitor>> primary_monitor() = 0;
  virtual std::vector<Monitor> available_monitors() = 0;

  // Sends an application event to the windows with this label that listen for it.
  virtual Status emit_to(std::string_view label, std::string_view event,
                         const nlohmann::json& payload) = 0;

  // Sends to this one window whether or not it listens (deliveries of the services it called).
  virtual Status emit_to_window(Window& window, std::string_view event,
                                const nlohmann::json& payload) = 0;

  // Leaves the event loop; the services' exit work runs, then the process ends with `code`.
  virtual void exit(int code) = 0;

  // Null when the global hotkey service was not added.
  virtual GlobalHotkeys* global_hotkeys() = 0;

  // An image a page made through the image service; null when the id names none.
  virtual const Image* image_resource(uint64_t) const { return nullptr; }
};

using Responder = std::function<void(Result<nlohmann::json>)>;

// One call of a command from a page.
struct CommandCall {
  std::string_view name;
  const nlohmann::json& args;
  Window& window;
  App& app;
  Responder respond;
  // The scope the permission set attaches to this command, when it has one.
  const CommandScope* scope = nullptr;
};

// Answers whether it handled the call; a handled call has been answered through `respond`.
using CommandDispatcher = std::function<bool(CommandCall&)>;
using SetupStep = std::function<Status(App&)>;
using WindowEventHandler = std::function<void(Window&, WindowEvent&)>;
// Sees an application event a page emitted, once the host has accepted it. `sender` is the
// emitting page's own window, whatever the event says; `payload` lives only during the call.
using AppEventHandler =
    std::function<void(Window& sender, std::string_view event, const nlohmann::json& payload)>;

}  // namespace host
