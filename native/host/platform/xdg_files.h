#pragma once
// The user's files under the XDG base folders: reading whole files and replacing them at once.
// Needs: glib-2.0.

#include <optional>
#include <string>

#include "host/api/result.h"

namespace host::platform {

// $XDG_CONFIG_HOME (default ~/.config).
std::string user_config_folder();

// The file's bytes; nullopt when it is missing or cannot be read.
std::optional<std::string> read_file(const std::string& path);

// Writes a temporary file beside `path` and renames it over `path`, so a crash leaves the old
// file or the new one, never half of one. Creates the folder (mode 0700) when needed.
Status replace_file(const std::string& path, const std::string& contents);

}  // namespace host::platform
