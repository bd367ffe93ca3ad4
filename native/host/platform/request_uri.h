#pragma once
// The address a request is sent to. GLib's parser rewrites escapes of unreserved characters
// (%7E becomes ~, %41 becomes A); the server must see the path and query as the page built them,
// with only the bytes a request line may not carry raw escaped.

#include <glib.h>

#include <string>

namespace host::platform {

// A URI with the page's path and query kept byte for byte but for those bytes, or null when the
// text is no absolute address or holds a "%" that starts no escape. The caller owns the result
// (g_uri_unref).
GUri* request_uri(const std::string& url);

}  // namespace host::platform
