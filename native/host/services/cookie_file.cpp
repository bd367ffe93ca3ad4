/*
 * Reads and writes the cookie file as JSON with nlohmann::json. Reading parses without exceptions
 * and keeps each well-formed entry that still outlives now; writing drops cookies without expiry
 * or already expired and emits the rest as objects.
 */
#include "host/services/cookie_file.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace host::services {

namespace {

// No expiry counts as not outliving, so session cookies are dropped on reading and on writing.
bool outlives(const std::optional<int64_t>& expires, int64_t now) {
  return expires && *expires > now;
}

// Seconds since the epoch as a whole number; one beyond what a date holds, the far future. A
// number too large for 64 bits arrives as a floating-point one.
std::optional<int64_t> expiry_of(const nlohmann::json& value) {
  // Examples: 2^64-1 arrives unsigned and is clamped to kFarFutureExpiry; -5 is kept and later
  // fails outlives; 1.5, or any float below 2^63, is rejected.
  if (value.is_number_unsigned())
    return static_cast<int64_t>(std::min<uint64_t>(value.get<uint64_t>(), kFarFutureExpiry));
  if (value.is_number_integer()) return std::min(value.get<int64_t>(), kFarFutureExpiry);
  if (value.is_number_float() && value.get<double>() >= 0x1p63) return kFarFutureExpiry;
  return std::nullopt;
}

std::optional<StoredCookie> entry_of(const nlohmann::json& entry) {
  if (!entry.is_object()) return std::nullopt;
  auto text = [&](const char* key) -> const std::string* {
    auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
  };
  const std::string* raw = text("raw");
  const std::string* domain = text("domain");
  const std::string* path = text("path");
  auto expires = entry.find("expires");
  // The three texts must be non-empty strings and expires must be present; otherwise only this
  // entry is left out.
  if (!raw || raw->empty() || !domain || domain->empty() || !path || expires == entry.end())
    return std::nullopt;
  auto when = expiry_of(*expires);
  if (!when) return std::nullopt;
  return StoredCookie{*raw, *domain, *path, *when};
}

}  // namespace

std::vector<StoredCookie> read_cookie_file(std::string_view text, int64_t now) {
  std::vector<StoredCookie> out;
  auto parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_array()) return out;
  for (const auto& entry : parsed) {
    auto cookie = entry_of(entry);
    if (cookie && outlives(cookie->expires, now)) out.push_back(std::move(*cookie));
  }
  return out;
}

std::string write_cookie_file(const std::vector<StoredCookie>& cookies, int64_t now) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& c : cookies) {
    if (!outlives(c.expires, now)) continue;
    list.push_back(
        {{"raw", c.raw}, {"domain", c.domain}, {"path", c.path}, {"expires", *c.expires}});
  }
  // Indented by two; invalid UTF-8 in a cookie's text is replaced rather than making dump throw,
  // and a newline ends the file.
  return list.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace host::services
