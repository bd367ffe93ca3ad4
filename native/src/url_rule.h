#pragma once
// Which links pages may hand to the system's default programs: web pages and mail only.

#include <string_view>

namespace shell {

inline constexpr const char* kUrlRefused = "only http(s) and mailto URLs can be opened";

// Byte-exact, case-sensitive prefixes; nothing else about the URL is checked.
bool may_open_url(std::string_view url);

}  // namespace shell
