#pragma once
// Absolute URLs as the host reads them: the HTTP client's scope, websocket addresses, pages.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/api/result.h"

namespace host {

struct Url {
  std::string scheme;  // lower case
  std::string host;    // lower case; an IPv6 address keeps its brackets; empty without authority
  std::optional<uint16_t> port;
  std::string path;
  std::optional<std::string> query;
  std::optional<std::string> fragment;
};

// Refuses relative references, spaces and control characters, bad ports and hosts, and http,
// https, ws, wss and ftp addresses without a host.
Result<Url> parse_url(std::string_view text);

// The scheme's well-known port, when it has one.
std::optional<uint16_t> default_port(std::string_view scheme);

}  // namespace host
