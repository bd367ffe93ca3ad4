// ".cookies" as read at start. The first eight bytes are the clock; the rest is the file. Every
// cookie read is still valid at that time, and the cookies read are written and read back
// unchanged.

#include <cstring>

#include "fuzz_input.h"
#include "host/services/cookie_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < sizeof(int64_t)) return 0;
  int64_t now = 0;
  std::memcpy(&now, data, sizeof now);
  const std::string_view text = fuzz::text_of(data + sizeof now, size - sizeof now);

  auto cookies = host::services::read_cookie_file(text, now);
  for (const auto& cookie : cookies) {
    fuzz::require(cookie.expires && *cookie.expires > now, "cookies read outlive the clock");
    fuzz::require(*cookie.expires <= host::services::kFarFutureExpiry,
                  "no expiry beyond the far future");
  }
  auto again =
      host::services::read_cookie_file(host::services::write_cookie_file(cookies, now), now);
  fuzz::require(again == cookies, "cookies written and read back are the same cookies");
  return 0;
}
