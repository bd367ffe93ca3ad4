#pragma once
// Turns a request for a page path into the file the host serves from its page source.

#include <string>
#include <string_view>

#include "host/api/page_source.h"
#include "host/api/result.h"

namespace host {

struct ServedAsset {
  std::string key;  // the page source's key of the file served, e.g. "/index.html"
  std::string body;
  std::string content_type;
  bool is_page = false;  // an HTML page: it is sent with the page security policy
  // The table never changes while the program runs, so the engine may keep a file it has served
  // and share it between pages; a page is sent afresh, with its own policy.
  bool cacheable = false;
};

// `request_path` is the path of the request URI; a query or fragment on it is ignored. A path
// that names no file is answered with "/index.html"; the error arises only when that is missing.
Result<ServedAsset> resolve_asset(const PageSource& pages, std::string_view request_path);

// Percent-decodes `text`; byte sequences that are not valid UTF-8 become U+FFFD.
std::string percent_decode(std::string_view text);

// A leading "/" and the non-empty parts of `path` joined by "/"; "\" also separates parts.
std::string asset_key(std::string_view path);

// The Content-Type sent for a file, from the extension of its key.
std::string content_type_for(std::string_view key);

}  // namespace host
