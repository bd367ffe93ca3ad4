/*
 * Bounds a call body before it is parsed. The size is checked first, then the nesting with a flat
 * scan that never recurses. Only then is the text parsed, without exceptions.
 */
#include "host/api/call_body.h"

#include <string>

namespace host {

size_t json_nesting(std::string_view text, size_t limit) {
  size_t depth = 0, deepest = 0;
  bool in_string = false, escaped = false;
  for (char c : text) {
    if (in_string) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      // With limit 256, the 257th unclosed "[" makes the scan stop early and answer 257.
      if (++depth > deepest && (deepest = depth) > limit) return limit + 1;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // The `depth > 0` test keeps a stray closer from wrapping the unsigned counter.
      --depth;
    }
  }
  return deepest;
}

Result<nlohmann::json> parse_call_body(std::string_view body) {
  if (body.empty()) return nlohmann::json::object();
  if (body.size() > kMaxCallBody)
    return error("the call's arguments are larger than " + std::to_string(kMaxCallBody) + " bytes");
  if (json_nesting(body, kMaxCallNesting) > kMaxCallNesting)
    return error("the call's arguments are nested deeper than " + std::to_string(kMaxCallNesting) +
                 " levels");
  // Passing false makes parse return a discarded value instead of throwing on bad JSON.
  nlohmann::json args = nlohmann::json::parse(body, nullptr, false);
  if (args.is_discarded()) return error("the call's arguments are not JSON");
  return args;
}

}  // namespace host
