#include "host/platform/request_uri.h"

#include <libsoup/soup.h>

#include <optional>
#include <string>

#include "host/api/url.h"
#include "host/services/request_target.h"

namespace host::platform {

GUri* request_uri(const std::string& url) {
  const auto flags = static_cast<GUriFlags>(SOUP_HTTP_URI_FLAGS);
  GUri* parsed = g_uri_parse(url.c_str(), flags, nullptr);
  if (!parsed) return nullptr;
  auto written = parse_url(url);
  if (!written.ok()) {
    g_uri_unref(parsed);
    return nullptr;
  }
  // Built, not parsed, so nothing is normalised; libsoup keeps a URI that carries its own flags
  // and puts its path and query on the request line as they are.
  const std::string path = services::encode_request_target(written->path);
  const std::optional<std::string> query =
      written->query ? std::optional(services::encode_request_target(*written->query))
                     : std::nullopt;
  GUri* exact = g_uri_build_with_user(flags, g_uri_get_scheme(parsed), g_uri_get_user(parsed),
                                      g_uri_get_password(parsed), g_uri_get_auth_params(parsed),
                                      g_uri_get_host(parsed), g_uri_get_port(parsed), path.c_str(),
                                      query ? query->c_str() : nullptr, nullptr);
  g_uri_unref(parsed);
  return exact;
}

}  // namespace host::platform
