#pragma once
// Answers to requests on the host's own schemes. Content-Type must stand in the headers: once
// headers are set, WebKit takes the MIME type from them alone.

#include <string>
#include <utility>
#include <vector>

#include <webkit2/webkit2.h>

namespace host::core {

using Headers = std::vector<std::pair<std::string, std::string>>;

void finish_request(WebKitURISchemeRequest* request, unsigned status,
                    const std::string& content_type, std::string body, const Headers& headers);

void fail_request(WebKitURISchemeRequest* request, const std::string& message);

}  // namespace host::core
