// A call as the call channel receives it: the first line is the ipc:// request's path, the rest
// its body. The name is read, the body checked and parsed, and the arguments handed to every
// reader the host's services use. An accepted body is never nested past the limit, so copying and
// writing it (both recurse per level) cannot exhaust the stack.

#include <string>
#include <vector>

#include "fuzz_input.h"
#include "host/api/call_args.h"
#include "host/api/call_body.h"
#include "host/api/call_route.h"
#include "host/api/url_scope.h"
#include "host/api/utf8.h"
#include "host/services/header_list.h"
#include "host/services/http_request.h"
#include "host/services/websocket_message.h"

namespace {

size_t depth_of(const nlohmann::json& root) {
  size_t deepest = 0;
  std::vector<std::pair<const nlohmann::json*, size_t>> pending{{&root, 0}};
  while (!pending.empty()) {
    auto [value, depth] = pending.back();
    pending.pop_back();
    if (!value->is_structured()) continue;
    deepest = std::max(deepest, depth + 1);
    for (const auto& child : *value) pending.emplace_back(&child, depth + 1);
  }
  return deepest;
}

void read_arguments(const nlohmann::json& args) {
  static const host::CommandScope http = [] {
    host::CommandScope scope;
    scope.allow = {nlohmann::json{{"url", "http://*:*"}}, nlohmann::json{{"url", "https://*:*"}}};
    return scope;
  }();
  for (const char* key : {"label", "url", "id", "rid", "value", "title", "event", "payload"}) {
    (void)host::text_arg(args, key);
    (void)host::number_arg(args, key);
    (void)host::bool_arg(args, key);
    (void)host::id_arg(args, key);
  }
  auto request = host::services::parse_http_request(args, http);
  if (request) {
    fuzz::require(host::check_url_scope(http, request->url).ok(), "a prepared URL is in scope");
    for (const auto& header : request->headers)
      fuzz::require(
          host::services::is_token(header.name) && host::services::is_header_value(header.value),
          "prepared headers cannot split a request");
  }
  (void)host::services::resource_id_arg(args, "rid");
  if (args.is_object()) {
    if (auto message = args.find("message"); message != args.end())
      (void)host::services::parse_outgoing(*message);
    if (auto headers = args.find("headers"); headers != args.end()) {
      (void)host::services::parse_header_pairs(*headers);
      (void)host::services::parse_header_map(*headers);
    }
    if (const std::string* url = host::text_arg(args, "url"))
      (void)host::services::websocket_url(*url);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto [path, body] = fuzz::split_at_newline(fuzz::text_of(data, size));

  if (auto name = host::command_from_path(path)) {
    fuzz::require(host::is_valid_utf8(*name), "a command name is UTF-8");
    if (auto command = host::parse_host_command(*name)) (void)host::command_not_found(*name);
  }

  auto args = host::parse_call_body(body);
  if (!args) return 0;
  fuzz::require(depth_of(*args) <= host::kMaxCallNesting, "an accepted body is within the nesting");
  const nlohmann::json copy = *args;
  (void)copy.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  read_arguments(*args);
  return 0;
}
