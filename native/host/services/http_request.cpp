/*
 * Turns a page's `fetch` arguments into an HttpRequest, reads the resource ids the page names in
 * later calls, and turns a response head back into JSON. parse_http_request walks clientConfig in
 * a fixed order: URL and scope first, then method, headers, body and connect timeout. It returns
 * at the first failure, so no partly read request is handed on. A JSON null member counts as
 * absent throughout, by way of member.
 */
#include "host/services/http_request.h"

#include <cmath>
#include <limits>

#include "host/api/url_scope.h"

namespace host::services {

namespace {

// Every config complaint carries this prefix so the page sees which argument of `fetch` was wrong;
// header errors pass through here too.
Error bad_config(std::string_view detail) {
  return error("invalid args `clientConfig` for command `fetch`: " + std::string(detail));
}

// A present null reads as missing, so `{"method": null}` takes the same default as no method at
// all.
const nlohmann::json* member(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

// Fractional milliseconds round up, so 1500.4 gives 1501 and 0.2 gives 1 rather than 0. Values
// past the uint32 range clamp to 4294967295 before the cast instead of overflowing it. Non-finite
// and negative values are refused, and absence yields an empty optional.
Result<std::optional<uint32_t>> connect_timeout(const nlohmann::json* value) {
  if (!value) return std::optional<uint32_t>{};
  if (!value->is_number()) return bad_config("connectTimeout is not a number");
  const double ms = value->get<double>();
  if (!std::isfinite(ms) || ms < 0) return bad_config("connectTimeout is not a duration");
  const double limit = std::numeric_limits<uint32_t>::max();
  return std::optional<uint32_t>(static_cast<uint32_t>(std::min(std::ceil(ms), limit)));
}

}  // namespace

// Signed and unsigned JSON integers are checked apart: a signed one must be non-negative before
// the cast, so -1 cannot wrap to 2^64-1 and pass. Floats such as 3.0 fail is_number_integer and
// give nothing.
std::optional<uint64_t> whole_number(const nlohmann::json* value, uint64_t max) {
  if (!value || !value->is_number_integer()) return std::nullopt;
  if (value->is_number_unsigned()) {
    const uint64_t n = value->get<uint64_t>();
    return n <= max ? std::optional<uint64_t>(n) : std::nullopt;
  }
  const int64_t n = value->get<int64_t>();
  if (n < 0 || static_cast<uint64_t>(n) > max) return std::nullopt;
  return static_cast<uint64_t>(n);
}

Result<HttpRequest> parse_http_request(const nlohmann::json& args, const CommandScope& scope) {
  const nlohmann::json* config =
      args.is_object() && args.contains("clientConfig") ? &args["clientConfig"] : nullptr;
  if (!config || !config->is_object()) return bad_config("missing");
  const nlohmann::json* url = member(*config, "url");
  if (!url || !url->is_string()) return bad_config("url is not text");
  HttpRequest request;
  request.url = url->get<std::string>();
  // A refused URL returns the scope check's own message unchanged, without the clientConfig
  // prefix.
  if (auto admitted = check_url_scope(scope, request.url); !admitted)
    return error(admitted.error());

  const nlohmann::json* method = member(*config, "method");
  // A method that is present but not text also falls back to GET; a text method must still be a
  // token, so one holding CR or LF is refused.
  request.method = method && method->is_string() ? method->get<std::string>() : "GET";
  if (!is_token(request.method)) return bad_config("invalid method");

  // Headers are read as ordered pairs, keeping repeated names.
  if (const nlohmann::json* headers = member(*config, "headers")) {
    auto parsed = parse_header_pairs(*headers);
    if (!parsed) return bad_config(parsed.error());
    request.headers = std::move(*parsed);
  }
  // Without `data` the body stays empty as an optional, which differs from an empty string.
  if (const nlohmann::json* data = member(*config, "data")) {
    if (!data->is_string()) return bad_config("data is not text");
    request.body = data->get<std::string>();
  }
  auto timeout = connect_timeout(member(*config, "connectTimeout"));
  // The timeout error already carries the clientConfig prefix from bad_config.
  if (!timeout) return error(timeout.error());
  request.connect_timeout_ms = *timeout;
  return request;
}

// Accepts any whole number from 0 to UINT32_MAX, 0 included; the bound keeps the narrowing cast
// exact, and 4294967296 is refused.
Result<uint32_t> resource_id_arg(const nlohmann::json& args, const char* key) {
  const nlohmann::json* value = args.is_object() && args.contains(key) ? &args[key] : nullptr;
  auto id = whole_number(value, UINT32_MAX);
  if (!id) return error("invalid args `" + std::string(key) + "`: not a resource id");
  return static_cast<uint32_t>(*id);
}

// Headers go out as two-element arrays, the shape parse_header_pairs reads, so repeated names
// survive; the body's id goes out as `rid` for later calls.
nlohmann::json response_head_json(const ResponseHead& head) {
  nlohmann::json headers = nlohmann::json::array();
  for (const auto& h : head.headers) headers.push_back({h.name, h.value});
  return {{"status", head.status},
          {"statusText", head.status_text},
          {"url", head.url},
          {"headers", std::move(headers)},
          {"rid", head.body_id}};
}

}  // namespace host::services
