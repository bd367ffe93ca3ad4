#pragma once
// The address a request is sent to. GLib's parser rewrites escapes of unreserved characters
// (%7E becomes ~, %41 becomes A); the server must see the path and query as the page built them.

#include <glib.h>

#include <string>

namespace host::platform {

// A URI with the page's path and query kept byte for byte, or null when the text is no absolute
// address. The caller owns the result (g_uri_unref).
GUri* request_uri(const std::string& url);

}  // namespace host::platform
