#include "host/api/url.h"

#include <algorithm>
#include <cctype>

namespace host {

namespace {

Error invalid(std::string_view text, std::string_view reason) {
  return error("invalid URL \"" + std::string(text) + "\": " + std::string(reason));
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool needs_host(std::string_view scheme) {
  return scheme == "http" || scheme == "https" || scheme == "ws" || scheme == "wss" ||
         scheme == "ftp";
}

bool forbidden_in_host(char c) {
  return std::string_view(" #%/:<>?@[\\]^|").find(c) != std::string_view::npos;
}

// A dotted IPv4 address: four decimal numbers up to 255.
bool is_ipv4_address(std::string_view text) {
  int parts = 0;
  // parts counts each dot-separated piece as it is checked. An empty piece, as from "1..2.3" or a
  // trailing dot, fails at once. Pieces have at most three digits, so stoi cannot overflow.
  for (size_t start = 0; start <= text.size(); ++parts) {
    const size_t end = std::min(text.find('.', start), text.size());
    const std::string_view part = text.substr(start, end - start);
    if (part.empty() || part.size() > 3 ||
        !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        std::stoi(std::string(part)) > 255)
      return false;
    start = end + 1;
  }
  return parts == 4;
}

// The text forms of an IPv6 address: eight groups of one to four hexadecimal digits separated by
// ":", a run of zero groups written once as "::", the last two groups optionally as an IPv4
// address. No zone.
bool is_ipv6_address(std::string_view text) {
  const size_t gap = text.find("::");
  // A second "::" is refused, including the overlapping one in ":::".
  if (gap != std::string_view::npos && text.find("::", gap + 1) != std::string_view::npos)
    return false;
  // The groups on each side of the gap; without one, the whole text.
  auto count_groups = [](std::string_view side, bool may_end_in_ipv4) -> int {
    if (side.empty()) return 0;
    int groups = 0;
    for (size_t start = 0; start <= side.size();) {
      const size_t end = std::min(side.find(':', start), side.size());
      const std::string_view group = side.substr(start, end - start);
      if (may_end_in_ipv4 && end == side.size() && group.find('.') != std::string_view::npos)
        return is_ipv4_address(group) ? groups + 2 : -1;
      if (group.empty() || group.size() > 4 || !std::all_of(group.begin(), group.end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c));
          }))
        return -1;
      ++groups;
      start = end + 1;
    }
    return groups;
  };
  // Without a gap, all eight groups must be written. With one, the "::" stands for at least one
  // zero group, so the sides together hold at most seven.
  if (gap == std::string_view::npos) return count_groups(text, true) == 8;
  const int before = count_groups(text.substr(0, gap), false);
  const int after = count_groups(text.substr(gap + 2), true);
  return before >= 0 && after >= 0 && before + after <= 7;
}

}  // namespace

std::optional<uint16_t> default_port(std::string_view scheme) {
  if (scheme == "http" || scheme == "ws") return 80;
  if (scheme == "https" || scheme == "wss") return 443;
  if (scheme == "ftp") return 21;
  return std::nullopt;
}

Result<Url> parse_url(std::string_view text) {
  if (std::any_of(text.begin(), text.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
      }))
    return invalid(text, "spaces or control characters");

  const size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 ||
      !std::isalpha(static_cast<unsigned char>(text[0])))
    return invalid(text, "relative URL without a base");
  // After the leading letter, a scheme may hold only letters, digits, '+', '-' and '.'.
  for (char c : text.substr(0, colon))
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
      return invalid(text, "relative URL without a base");

  Url url;
  url.scheme = lower(text.substr(0, colon));
  std::string_view rest = text.substr(colon + 1);

  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    const size_t end = std::min(rest.find_first_of("/?#"), rest.size());
    std::string_view authority = rest.substr(0, end);
    rest.remove_prefix(end);
    // User information is dropped up to the last '@', so only the host and port are read.
    if (auto at = authority.rfind('@'); at != std::string_view::npos)
      authority.remove_prefix(at + 1);

    std::string_view host = authority, port;
    if (authority.starts_with("[")) {
      const size_t close = authority.find(']');
      if (close == std::string_view::npos) return invalid(text, "invalid IPv6 address");
      host = authority.substr(0, close + 1);
      std::string_view after = authority.substr(close + 1);
      if (!after.empty() && after.front() != ':') return invalid(text, "invalid IPv6 address");
      if (!after.empty()) port = after.substr(1);
      if (!is_ipv6_address(host.substr(1, host.size() - 2)))
        return invalid(text, "invalid IPv6 address");
    } else {
      // The last ':' splits off the port. "example.com:" leaves an empty port text, which sets no
      // port.
      if (auto c = authority.rfind(':'); c != std::string_view::npos) {
        host = authority.substr(0, c);
        port = authority.substr(c + 1);
      }
      if (std::any_of(host.begin(), host.end(), forbidden_in_host))
        return invalid(text, "invalid host");
    }
    if (!port.empty()) {
      if (port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
          }))
        return invalid(text, "invalid port number");
      // At most five digits reach stoul, so it cannot overflow, and values up to 99999 are then
      // checked against 65535. An explicit default port such as 80 is kept as given.
      const unsigned long value = std::stoul(std::string(port));
      if (value > 65535) return invalid(text, "invalid port number");
      url.port = static_cast<uint16_t>(value);
    }
    url.host = lower(host);
  }
  // Without "//", url.host stays empty. So "http:x" is refused here, while "mailto:x" passes with
  // path "x".
  if (url.host.empty() && needs_host(url.scheme)) return invalid(text, "empty host");

  // The fragment is cut first, so a '?' inside it is not taken as the start of the query.
  const size_t hash = rest.find('#');
  if (hash != std::string_view::npos) {
    url.fragment = std::string(rest.substr(hash + 1));
    rest = rest.substr(0, hash);
  }
  const size_t question = rest.find('?');
  if (question != std::string_view::npos) {
    url.query = std::string(rest.substr(question + 1));
    rest = rest.substr(0, question);
  }
  url.path = std::string(rest);
  if (url.path.empty() && needs_host(url.scheme)) url.path = "/";
  return url;
}

}  // namespace host
