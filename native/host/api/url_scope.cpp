/*
 * Matches parsed URLs against URL patterns and checks them against a command scope.
 * UrlPattern::compile cuts a pattern text into scheme, host, port, path, query and fragment, and
 * compiles each as a WildcardPattern. It leaves path, query and fragment unset when they place no
 * limit. matches tests a Url from parse_url part by part. check_url_scope parses the address and
 * applies the scope's deny entries before its allow entries.
 */
#include "host/api/url_scope.h"

#include <cctype>

namespace host {

namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// An empty part or "/" leaves that part of the address free.
Result<std::optional<WildcardPattern>> optional_part(std::string_view text,
                                                     std::string_view free_form) {
  // An unset part matches every value: the path given as "" or "/", or an empty query or fragment.
  if (text.empty() || text == free_form) return std::optional<WildcardPattern>{};
  auto compiled = WildcardPattern::compile(text);
  if (!compiled) return error(compiled.error());
  return std::optional<WildcardPattern>(std::move(*compiled));
}

bool any_entry_matches(const std::vector<nlohmann::json>& entries, const Url& url) {
  for (const auto& entry : entries) {
    // Entries that are not objects with a string "url", or whose pattern fails to compile, are
    // skipped instead of failing the check.
    if (!entry.is_object()) continue;
    auto it = entry.find("url");
    if (it == entry.end() || !it->is_string()) continue;
    auto pattern = UrlPattern::compile(it->get_ref<const std::string&>());
    if (pattern && pattern->matches(url)) return true;
  }
  return false;
}

}  // namespace

Result<UrlPattern> UrlPattern::compile(std::string_view text) {
  const size_t sep = text.find("://");
  if (sep == std::string_view::npos || sep == 0)
    return error("invalid URL pattern \"" + std::string(text) + "\": no scheme");
  std::string_view rest = text.substr(sep + 3);
  const size_t end = std::min(rest.find_first_of("/?#"), rest.size());
  std::string_view authority = rest.substr(0, end);
  rest.remove_prefix(end);

  std::string_view host = authority;
  std::optional<std::string_view> port;
  // A ':' counts as the port separator only after any ']', so the colons inside a bracketed IPv6
  // host stay part of the host.
  const size_t bracket = authority.rfind(']');
  const size_t colon = authority.rfind(':');
  if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
  }

  // Scheme and host are lower-cased, as parse_url does. Port, path, query and fragment are
  // compiled as written.
  auto scheme_pattern = WildcardPattern::compile(lower(text.substr(0, sep)));
  if (!scheme_pattern) return error(scheme_pattern.error());
  auto host_pattern = WildcardPattern::compile(lower(host));
  if (!host_pattern) return error(host_pattern.error());
  UrlPattern pattern(std::move(*scheme_pattern), std::move(*host_pattern));

  if (port) {
    auto port_pattern = WildcardPattern::compile(*port);
    if (!port_pattern) return error(port_pattern.error());
    pattern.port_ = std::move(*port_pattern);
  }

  std::string_view fragment, query;
  if (auto hash = rest.find('#'); hash != std::string_view::npos) {
    fragment = rest.substr(hash + 1);
    rest = rest.substr(0, hash);
  }
  if (auto question = rest.find('?'); question != std::string_view::npos) {
    query = rest.substr(question + 1);
    rest = rest.substr(0, question);
  }
  auto path = optional_part(rest, "/");
  auto query_part = optional_part(query, "");
  auto fragment_part = optional_part(fragment, "");
  // All three parts are compiled before any error is returned. The first failure, in path, query,
  // fragment order, is reported.
  if (!path) return error(path.error());
  if (!query_part) return error(query_part.error());
  if (!fragment_part) return error(fragment_part.error());
  pattern.path_ = std::move(*path);
  pattern.query_ = std::move(*query_part);
  pattern.fragment_ = std::move(*fragment_part);
  return pattern;
}

bool UrlPattern::matches(const Url& url) const {
  if (!scheme_.matches(url.scheme) || !host_.matches(url.host)) return false;
  const std::optional<uint16_t> standard = default_port(url.scheme);
  const std::optional<uint16_t> effective = url.port ? url.port : standard;
  if (port_) {
    if (!port_->matches(effective ? std::to_string(*effective) : std::string())) return false;
  } else if (effective != standard) {
    return false;
  }
  if (path_ && !path_->matches(url.path)) return false;
  if (query_ && !query_->matches(url.query.value_or(""))) return false;
  if (fragment_ && !fragment_->matches(url.fragment.value_or(""))) return false;
  return true;
}

std::string url_not_allowed_error(std::string_view url) {
  return "url not allowed on the configured scope: " + std::string(url);
}

Status check_url_scope(const CommandScope& scope, std::string_view url) {
  auto parsed = parse_url(url);
  // Deny wins over allow, and an address that does not parse is refused. An empty allow list
  // refuses every address.
  if (!parsed || any_entry_matches(scope.deny, *parsed) || !any_entry_matches(scope.allow, *parsed))
    return error(url_not_allowed_error(url));
  return ok();
}

}  // namespace host
