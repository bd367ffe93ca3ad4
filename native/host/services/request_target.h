#pragma once
// The path and query of an address as they go onto a request line. HTTP/1.1 takes them in the
// URI grammar only, and strict servers refuse anything else; the network library sends what it
// is given, so the bytes a page may write but the grammar does not allow are escaped here.

#include <string>
#include <string_view>

namespace host::services {

// `text` (a path or a query) with every byte the URI grammar does not let stand raw in one
// written as %XX: bytes above 0x7F, control characters, space, " < > [ ] \ ^ ` { | } and a "%"
// that starts no escape. Escapes already written stay exactly as written (%2F stays %2F, %7e
// stays %7e), so nothing is encoded twice and nothing decoded.
std::string encode_request_target(std::string_view text);

}  // namespace host::services
