#pragma once
// What a page asks of the HTTP client: the request it prepares (`fetch`), the ids it names
// later, and the response head it gets back (`fetch_send`).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/api/command_scope.h"
#include "host/api/result.h"
#include "host/services/header_list.h"

namespace host::services {

struct HttpRequest {
  std::string method;
  std::string url;
  HeaderList headers;
  std::optional<std::string> body;
  // The connection must be made within this time; none when the page gives none.
  std::optional<uint32_t> connect_timeout_ms;
};

// Reads `{clientConfig: {method, url, headers, data, connectTimeout}}`. The URL must be admitted
// by `scope`, otherwise "url not allowed on the configured scope: <url>".
Result<HttpRequest> parse_http_request(const nlohmann::json& args, const CommandScope& scope);

// A JSON integer from 0 to `max`; nothing for anything else (fractions, text, negatives).
std::optional<uint64_t> whole_number(const nlohmann::json* value, uint64_t max);

// A resource id argument (`rid`, `id`): a whole number.
Result<uint32_t> resource_id_arg(const nlohmann::json& args, const char* key);

struct ResponseHead {
  unsigned status = 0;
  std::string status_text;
  std::string url;
  HeaderList headers;
  uint32_t body_id = 0;
};

// {status, statusText, url, headers: [[name, value], ...], rid}
nlohmann::json response_head_json(const ResponseHead& head);

}  // namespace host::services
