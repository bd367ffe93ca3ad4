#pragma once
// The application's folders in the user's profile (the known folders RoamingAppData and
// LocalAppData, each joined with the application identifier), and whole-file reads and writes
// there.
// Needs: shell32, ole32.

#include <optional>
#include <string>
#include <string_view>

#include "host/api/result.h"

namespace host::platform {

enum class AppDataFolder { Roaming, Local };

// "<known folder>\<identifier>"; an error when the system has no such folder.
Result<std::wstring> app_data_folder(AppDataFolder folder, std::string_view identifier);

// Creates the folder and its parents; an existing one is fine.
Status create_folder(const std::wstring& folder);

// The file's bytes; nullopt when it is missing or cannot be read.
std::optional<std::string> read_file(const std::wstring& path);

// Writes a file beside `path` and moves it over `path`, so a crash leaves the old file or the
// new one, never half of one. Creates the folder when needed.
Status replace_file(const std::wstring& path, const std::string& contents);

}  // namespace host::platform
