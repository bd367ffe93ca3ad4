/*
 * Holds the rules for the Run command and for reading the Run and approval values, with no
 * registry access of their own.
 */
#include "host/windows/startup_approval.h"

namespace host::platform {

namespace {
// Value types of the registry (winnt.h), spelled out so the rules build anywhere.
constexpr unsigned long kString = 1, kExpandString = 2, kMultiString = 7;
}  // namespace

std::string run_entry_command(std::string_view executable_path) {
  const bool spaced = executable_path.find_first_of(" \t") != std::string_view::npos;
  std::string path(executable_path);
  // C:\Program Files\app.exe becomes "C:\Program Files\app.exe" in quotes with a trailing space;
  // C:\app.exe becomes C:\app.exe and a space.
  return (spaced ? "\"" + path + "\"" : path) + " ";
}

bool holds_text(unsigned long value_type) {
  return value_type == kString || value_type == kExpandString || value_type == kMultiString;
}

bool approval_says_disabled(const std::optional<std::string>& approval) {
  if (!approval || approval->size() <= 7) return false;
  // With kApprovedEntry's 12 bytes, the last 8 are bytes 4 to 11, all zero, so a freshly approved
  // entry reads as enabled.
  for (size_t i = approval->size() - 8; i < approval->size(); ++i)
    if ((*approval)[i] != 0) return true;
  return false;
}

bool autostart_enabled(std::optional<unsigned long> run_value_type,
                       const std::optional<std::string>& approval) {
  return run_value_type && holds_text(*run_value_type) && !approval_says_disabled(approval);
}

}  // namespace host::platform
