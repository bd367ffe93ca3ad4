// URLs and scopes: the first line is a scope pattern, the rest a URL. A URL the parser refuses is
// never admitted, and the HTTP client's scope (http and https on any host and port) admits only
// http and https addresses with a host.

#include <string>

#include "fuzz_input.h"
#include "host/api/url_scope.h"

namespace {

host::CommandScope scope_of(std::vector<std::string_view> patterns) {
  host::CommandScope scope;
  for (auto pattern : patterns)
    scope.allow.push_back(nlohmann::json{{"url", std::string(pattern)}});
  return scope;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const host::CommandScope http = scope_of({"http://*:*", "https://*:*"});
  auto [pattern_text, url_text] = fuzz::split_at_newline(fuzz::text_of(data, size));

  auto url = host::parse_url(url_text);
  if (url) {
    fuzz::require(!url->scheme.empty(), "a parsed URL has a scheme");
    if (url->host.starts_with('['))
      fuzz::require(url->host.size() > 2 && url->host.ends_with(']'), "a bracketed host is whole");
  }
  const bool admitted = host::check_url_scope(http, url_text).ok();
  if (admitted) {
    fuzz::require(url.ok(), "an admitted URL parses");
    fuzz::require((url->scheme == "http" || url->scheme == "https") && !url->host.empty(),
                  "the HTTP scope admits only http and https with a host");
  }

  auto pattern = host::UrlPattern::compile(pattern_text);
  if (pattern && url) (void)pattern->matches(*url);
  const auto narrow = scope_of({pattern_text});
  if (host::check_url_scope(narrow, url_text).ok())
    fuzz::require(url.ok() && pattern.ok(), "only a parsed URL on a valid pattern is admitted");
  return 0;
}
