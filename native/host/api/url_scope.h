#pragma once
// The HTTP client's URL scope: which addresses a page may send requests to. A scope entry is
// {"url": <pattern>}; a pattern is scheme://host:port/path?query#fragment with wildcards in
// each part. A pattern without a port matches only the scheme's default port; one without a path
// (or with "/") matches every path; one without a query or fragment (or an empty one) matches
// every query or fragment.

#include <optional>
#include <string>
#include <string_view>

#include "host/api/command_scope.h"
#include "host/api/result.h"
#include "host/api/url.h"
#include "host/api/wildcard_pattern.h"

namespace host {

class UrlPattern {
 public:
  static Result<UrlPattern> compile(std::string_view text);
  bool matches(const Url& url) const;

 private:
  UrlPattern(WildcardPattern scheme, WildcardPattern host) : scheme_(scheme), host_(host) {}

  WildcardPattern scheme_;
  WildcardPattern host_;
  std::optional<WildcardPattern> port_;
  std::optional<WildcardPattern> path_;
  std::optional<WildcardPattern> query_;
  std::optional<WildcardPattern> fragment_;
};

std::string url_not_allowed_error(std::string_view url);

// Admits `url` when an allow entry matches it and no deny entry does; otherwise the error
// "url not allowed on the configured scope: <url>". An address that does not parse is refused.
Status check_url_scope(const CommandScope& scope, std::string_view url);

}  // namespace host
