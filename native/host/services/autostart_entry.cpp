/*
 * Builds and reads the desktop entry that starts the program at login. autostart_entry turns the
 * executable's path into an Exec value through exec_argument, which quotes and escapes by the Exec
 * rules and then by the string-value rules, and escapes the product name as a string value.
 * autostart_entry_enabled parses an existing file line by line, keeping keys from the Desktop
 * Entry group only.
 */
#include "host/services/autostart_entry.h"

#include <map>

#include "host/api/utf8.h"

namespace host {

namespace {

// Any character from this set puts the argument in double quotes.
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
// Inside the quotes these four are preceded by a backslash.
constexpr std::string_view kEscapedInQuotes = "\"`$\\";

// The escapes of a desktop-entry string value, applied after the Exec quoting.
std::string string_value(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The start drops space and tab; the end also drops a carriage return, so lines of a CRLF file
// compare equal. All-blank text gives an empty view.
std::string_view trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

}  // namespace

std::string autostart_file_name(std::string_view package_name) {
  return std::string(package_name) + ".desktop";
}

std::optional<std::string> exec_argument(std::string_view argument) {
  if (!is_valid_utf8(argument) || argument.find('\0') != std::string_view::npos)
    return std::nullopt;
  // An empty argument is quoted too, so it stays one argument. Example: a\b holds a reserved
  // backslash, becomes "a\\b" in quotes, and string_value then doubles both backslashes.
  const bool quoted =
      argument.empty() || argument.find_first_of(kReserved) != std::string_view::npos;
  std::string out;
  if (quoted) out += '"';
  for (char c : argument) {
    if (quoted && kEscapedInQuotes.find(c) != std::string_view::npos) out += '\\';
    out += c;
    if (c == '%') out += '%';
  }
  if (quoted) out += '"';
  return string_value(out);
}

std::optional<std::string> autostart_entry(std::string_view product_name,
                                           std::string_view executable_path) {
  auto exec = exec_argument(executable_path);
  if (!exec) return std::nullopt;
  std::string name = string_value(to_valid_utf8(product_name));
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=" +
         name + "\nExec=" + *exec + "\nX-GNOME-Autostart-enabled=true\n";
}

bool autostart_entry_enabled(std::string_view file_text) {
  std::map<std::string, std::string, std::less<>> keys;
  bool in_entry = false;
  size_t start = 0;
  // The <= lets a last line without a newline be read; when the text ends in a newline, the extra
  // pass sees an empty line and skips it.
  while (start <= file_text.size()) {
    size_t end = file_text.find('\n', start);
    if (end == std::string_view::npos) end = file_text.size();
    const std::string_view line = trim(file_text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      // Any other group header stops collection until a Desktop Entry header comes again.
      in_entry = line == "[Desktop Entry]";
      continue;
    }
    const auto eq = line.find('=');
    if (!in_entry || eq == std::string_view::npos) continue;
    // The first occurrence of a key counts, as in the usual readers.
    keys.emplace(std::string(trim(line.substr(0, eq))), std::string(trim(line.substr(eq + 1))));
  }
  const auto value = [&](std::string_view key) -> std::string_view {
    auto it = keys.find(key);
    return it == keys.end() ? std::string_view() : std::string_view(it->second);
  };
  // Missing keys read as empty, so a file without Exec is off and one without the other two keys
  // is on.
  if (value("Exec").empty()) return false;
  if (value("Hidden") == "true") return false;
  if (value("X-GNOME-Autostart-enabled") == "false") return false;
  return true;
}

}  // namespace host
