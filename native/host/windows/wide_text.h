#pragma once
// Text between the host's UTF-8 and the UTF-16 of the Windows calls, and the system's own words
// for an error code.

#include <optional>
#include <string>
#include <string_view>

namespace host::platform {

// Bad UTF-8 is replaced with U+FFFD.
std::wstring to_wide(std::string_view utf8);

// Nullopt for UTF-16 that holds a lone surrogate.
std::optional<std::string> to_utf8(std::wstring_view wide);

// Lone surrogates replaced with U+FFFD.
std::string to_utf8_lossy(std::wstring_view wide);

// The system's message for the code, without its line break; "error N" when it has none.
std::string system_error_text(unsigned long code);

}  // namespace host::platform
