#pragma once
// A Windows command line is one text; each program splits it again (most by the rules of
// CommandLineToArgvW). Quoting each argument by those rules brings every argument across whole,
// spaces, quotes and backslashes included.

#include <string>
#include <string_view>
#include <vector>

namespace host::platform {

// Left as it is when it holds no space, tab, line break or quote and is not empty; otherwise
// quoted, with the backslashes before a quote (and before the closing quote) doubled.
std::string quote_argument(std::string_view argument);

// The arguments quoted and joined by single spaces; the first is the program's name.
std::string command_line(const std::vector<std::string>& arguments);

}  // namespace host::platform
