/*
 * Checks the cookie file as a round trip: write_cookie_file turns stored cookies into text at one
 * time, and read_cookie_file parses that text back at the same or a later time. Both calls take
 * the current time, so expiry is checked once on writing and again on reading. The tests expect
 * unreadable text to give no cookies at all, and a malformed entry to be dropped while its
 * neighbours are kept.
 */
#include "host/services/cookie_file.h"

#include <gtest/gtest.h>

namespace {

using host::services::read_cookie_file;
using host::services::StoredCookie;
using host::services::write_cookie_file;

// Fixed current time in seconds; every expiry below is an offset from it.
constexpr int64_t kNow = 1'800'000'000;

TEST(CookieFile, WhatIsWrittenReadsBack) {
  const std::vector<StoredCookie> cookies = {
      {"sid=abc; expires=Fri, 01 Jan 2027 00:00:00 GMT; path=/; HttpOnly", "127.0.0.1", "/",
       kNow + 3600},
      {"lang=he; domain=.example.com; path=/app; Secure; SameSite=Lax", ".example.com", "/app",
       kNow + 60},
  };
  // The raw text carries its own attributes, which need not match the stored domain, path or
  // expiry; what is read back must still compare equal to what was written.
  EXPECT_EQ(read_cookie_file(write_cookie_file(cookies, kNow), kNow), cookies);
}

TEST(CookieFile, SessionAndExpiredCookiesAreNotWritten) {
  // Expected: a cookie without an expiry is not written, one expiring exactly at kNow is dropped,
  // and kNow + 1 is kept, so a cookie lives only while its expiry is later than now.
  const std::vector<StoredCookie> cookies = {
      {"session=1", "a.test", "/", std::nullopt},
      {"old=1", "a.test", "/", kNow},
      {"kept=1", "a.test", "/", kNow + 1},
  };
  auto back = read_cookie_file(write_cookie_file(cookies, kNow), kNow);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].raw, "kept=1");
}

TEST(CookieFile, CookiesThatExpiredSinceTheyWereWrittenAreNotLoaded) {
  // Written at kNow with an expiry of kNow + 10: at kNow + 5 it still loads, and at kNow + 10 it
  // is already gone.
  const std::string text = write_cookie_file({{"a=1", "a.test", "/", kNow + 10}}, kNow);
  EXPECT_EQ(read_cookie_file(text, kNow + 5).size(), 1u);
  EXPECT_TRUE(read_cookie_file(text, kNow + 10).empty());
}

class UnreadableCookieFile : public testing::TestWithParam<std::string> {};

TEST_P(UnreadableCookieFile, ReadsAsNoCookies) {
  EXPECT_TRUE(read_cookie_file(GetParam(), kNow).empty());
}

// Empty text, non-JSON, a lone object instead of an array, a truncated array, and a text
// cookie-file header are all expected to give no cookies.
INSTANTIATE_TEST_SUITE_P(Texts, UnreadableCookieFile,
                         testing::Values("", "not json", "{\"raw\":\"a=1\"}", "[1, 2",
                                         "# Netscape HTTP Cookie File\n"));

TEST(CookieFile, MalformedEntriesAreLeftOutAndTheRestKept) {
  // Only the first entry is complete; an empty raw, an empty domain, a missing path, a text
  // expiry, a null expiry and a bare string are each expected to be dropped.
  const std::string text = R"([
    {"raw": "good=1", "domain": "a.test", "path": "/", "expires": 1900000000},
    {"raw": "", "domain": "a.test", "path": "/", "expires": 1900000000},
    {"raw": "nodomain=1", "domain": "", "path": "/", "expires": 1900000000},
    {"raw": "nopath=1", "domain": "a.test", "expires": 1900000000},
    {"raw": "textexpiry=1", "domain": "a.test", "path": "/", "expires": "soon"},
    {"raw": "noexpiry=1", "domain": "a.test", "path": "/", "expires": null},
    "a=1"
  ])";
  auto cookies = read_cookie_file(text, kNow);
  ASSERT_EQ(cookies.size(), 1u);
  EXPECT_EQ(cookies[0].raw, "good=1");
}

class FarExpiry : public testing::TestWithParam<const char*> {};

// Beyond what a date can hold: the far future, never a wrapped past.
TEST_P(FarExpiry, ReadsAsTheFarFuture) {
  const std::string text =
      std::string(R"([{"raw": "far=1", "domain": "a.test", "path": "/", "expires": )") +
      GetParam() + "}]";
  auto cookies = read_cookie_file(text, kNow);
  ASSERT_EQ(cookies.size(), 1u) << GetParam();
  EXPECT_EQ(cookies[0].expires, host::services::kFarFutureExpiry);
}

// Values above the 64-bit unsigned range, at the signed maximum, in exponent form, and a plain
// integer that fits in 64 bits are all expected to load as kFarFutureExpiry.
INSTANTIATE_TEST_SUITE_P(Numbers, FarExpiry,
                         testing::Values("18446744073709551615", "9223372036854775807",
                                         "99999999999999999999", "1e30", "253402300800"));

}  // namespace
