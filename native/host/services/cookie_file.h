#pragma once
// The HTTP client's cookie file ".cookies": a JSON list of the stored cookies, each with its raw
// Set-Cookie text, domain, path and expiry (seconds since the epoch). The domain and path are
// kept apart from the raw text because a host-only cookie carries no Domain attribute of its
// own. Cookies without expiry live for one run and are never written.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host::services {

inline constexpr std::string_view kCookieFileName = ".cookies";

// 9999-12-31T23:59:59Z, the last second a date can hold: a later expiry in the file, up to one
// beyond the 64-bit range, reads as this far future instead of wrapping round to a past time.
inline constexpr int64_t kFarFutureExpiry = 253'402'300'799;

struct StoredCookie {
  std::string raw;
  std::string domain;
  std::string path;
  std::optional<int64_t> expires;
  bool operator==(const StoredCookie&) const = default;
};

// The cookies still valid at `now`. Text that is not such a list reads as no cookies; an entry
// that is malformed is left out and the others kept.
std::vector<StoredCookie> read_cookie_file(std::string_view text, int64_t now);

// The file's text for the cookies that outlive the run (an expiry after `now`).
std::string write_cookie_file(const std::vector<StoredCookie>& cookies, int64_t now);

}  // namespace host::services
