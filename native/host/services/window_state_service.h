#pragma once
// The window-position memory: restores each tracked window's remembered position when the window
// is ready, follows its moves, and writes the state file at exit and when a page asks.
// Commands: `filename`, `restore_state` {label, flags}, `save_window_state` {flags}.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/api/service.h"

namespace host {

inline constexpr std::string_view kWindowStateService = "window-state";

// Where the state file lives; the platform decides (a folder named after the identifier).
class WindowStateStorage {
 public:
  virtual ~WindowStateStorage() = default;
  // The file's text; nullopt when the file or its folder is missing or unreadable.
  virtual std::optional<std::string> read(const std::string& identifier) = 0;
  // Replaces the whole file at once, creating its folder when needed.
  virtual Status write(const std::string& identifier, const std::string& text) = 0;
};

std::unique_ptr<Service> make_window_state_service(std::unique_ptr<WindowStateStorage> storage);

}  // namespace host
