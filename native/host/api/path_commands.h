#pragma once
// The path service's operations on texts: pure, POSIX separators.

#include <string>
#include <string_view>
#include <vector>

namespace host::paths {

std::string normalize(std::string_view path);
std::string join(const std::vector<std::string>& parts);
// Joined from the right until a part is absolute, then normalised against `cwd`.
std::string resolve(const std::vector<std::string>& parts, std::string_view cwd);
std::string dirname(std::string_view path);
std::string basename(std::string_view path, std::string_view ext = {});
std::string extname(std::string_view path);
bool is_absolute(std::string_view path);

}  // namespace host::paths
