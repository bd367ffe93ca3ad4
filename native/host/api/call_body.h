#pragma once
// A call's body as a page sends it: its arguments as JSON text of bounded size and nesting.
// Copying and serialising JSON recurses once per level of nesting, so a body nested deep enough
// would overflow the stack of whatever handles it; both limits are checked before the text is
// parsed.

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/api/result.h"

namespace host {

// Large enough for the biggest thing a page sends: a 1024 x 1024 icon as a list of bytes.
inline constexpr size_t kMaxCallBody = 32 * 1024 * 1024;
inline constexpr size_t kMaxCallNesting = 256;

// The deepest nesting of arrays and objects in `text`, brackets inside strings not counted; once
// past `limit` it stops and answers `limit` + 1.
size_t json_nesting(std::string_view text, size_t limit);

// An empty body is an empty object. A body over either limit, or that is not JSON, is refused
// with a text that says which.
Result<nlohmann::json> parse_call_body(std::string_view body);

}  // namespace host
