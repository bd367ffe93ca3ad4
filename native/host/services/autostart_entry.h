#pragma once
// Start at login on a freedesktop session: a desktop entry in the user's autostart folder,
// named after the package, that runs the executable.

#include <optional>
#include <string>
#include <string_view>

namespace host {

inline constexpr std::string_view kAutostartService = "autostart";

// "<package name>.desktop".
std::string autostart_file_name(std::string_view package_name);

// One argument of an Exec line: quoted when it holds a reserved character, '%' doubled, then
// escaped as a desktop-entry string. Nullopt for text that a desktop entry cannot hold (not UTF-8,
// or a zero byte).
std::optional<std::string> exec_argument(std::string_view argument);

// The whole file; nullopt when the path cannot be written as an Exec argument.
std::optional<std::string> autostart_entry(std::string_view product_name,
                                           std::string_view executable_path);

// On when the "Desktop Entry" group has a non-empty Exec and neither Hidden=true nor
// X-GNOME-Autostart-enabled=false.
bool autostart_entry_enabled(std::string_view file_text);

}  // namespace host
