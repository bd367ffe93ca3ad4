#pragma once
// Text handed to pages, peers and files must be UTF-8: checking it, and repairing it the way
// browsers decode (each maximal ill-formed subsequence becomes one U+FFFD).

#include <string>
#include <string_view>

namespace host {

bool is_valid_utf8(std::string_view bytes);
std::string to_valid_utf8(std::string_view bytes);

}  // namespace host
