#pragma once
// Start at login on Windows: the per-user Run value that starts the program, and Explorer's
// approval value beside it, with which the user can switch the entry off in the system's
// settings.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host::platform {

inline constexpr const wchar_t* kRunKey = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const wchar_t* kApprovalKey =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";

// Approved: the first byte 2, the rest (a time stamp of the user's last change) zero.
inline constexpr std::array<uint8_t, 12> kApprovedEntry = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// The executable's path and one space (the arguments, of which there are none). A path with a
// space or tab is quoted: unquoted, the system would first try to run the part before the space.
std::string run_entry_command(std::string_view executable_path);

// The registry value types that hold text: REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ.
bool holds_text(unsigned long value_type);

// The approval value says disabled when it has more than 7 bytes and one of its last 8 is not
// zero; a missing value (or key) says nothing.
bool approval_says_disabled(const std::optional<std::string>& approval);

// On when the Run value exists and holds text, and the approval value does not say disabled.
bool autostart_enabled(std::optional<unsigned long> run_value_type,
                       const std::optional<std::string>& approval);

}  // namespace host::platform
