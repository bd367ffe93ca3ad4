#include "host/api/call_route.h"

#include "host/api/utf8.h"

namespace host {

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<HostCommandName> parse_host_command(std::string_view name) {
  if (name.substr(0, kHostCommandPrefix.size()) != kHostCommandPrefix) return std::nullopt;
  std::string_view rest = name.substr(kHostCommandPrefix.size());
  auto bar = rest.find('|');
  // Both halves must be non-empty, so "host:|x" and "host:a|" are refused. A second "|" stays in
  // the command part.
  if (bar == std::string_view::npos || bar == 0 || bar + 1 == rest.size()) return std::nullopt;
  return HostCommandName{rest.substr(0, bar), rest.substr(bar + 1)};
}

std::string command_not_found(std::string_view name) {
  return "Command " + std::string(name) + " not found";
}

std::optional<std::string> command_from_path(std::string_view path) {
  if (path.empty() || path.front() != '/') return std::nullopt;
  path.remove_prefix(1);
  std::string out;
  for (size_t i = 0; i < path.size(); ++i) {
    // A malformed escape such as "%4" at the end or "%zz" rejects the whole path; it is not passed
    // through.
    if (path[i] == '%' && i + 2 < path.size()) {
      int hi = hex_value(path[i + 1]), lo = hex_value(path[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      out.push_back(static_cast<char>(hi * 16 + lo));
      i += 2;
    } else if (path[i] == '%') {
      return std::nullopt;
    } else {
      out.push_back(path[i]);
    }
  }
  if (out.empty() || !is_valid_utf8(out)) return std::nullopt;
  return out;
}

}  // namespace host
