/*
 * Checks host::parse_url, host::UrlPattern and host::check_url_scope against the configured http
 * scope. Each parameterized row is an address that the scope must either admit or refuse with the
 * exact error message. Deny entries win over allow entries, and patterns narrow by port, path and
 * query only when they give them. Bracketed hosts must be valid IPv6 addresses, otherwise
 * parse_url fails with a fixed message.
 */
#include "host/api/url_scope.h"

#include <gtest/gtest.h>

#include "config/permission_set.h"

namespace {

struct ScopeCase {
  const char* url;
  bool admitted;
};

class HttpScopeTest : public testing::TestWithParam<ScopeCase> {};

TEST_P(HttpScopeTest, AdmitsHttpAndHttpsOnly) {
  const auto& c = GetParam();
  // A refusal's message must repeat the address exactly as given.
  auto status = host::check_url_scope(config::http_url_scope(), c.url);
  EXPECT_EQ(status.ok(), c.admitted) << c.url;
  if (!status.ok()) {
    EXPECT_EQ(status.error(), std::string("url not allowed on the configured scope: ") + c.url);
  }
}

// Admitted: http and https in any case, with user info, an IPv6 host, or port 65535. Refused:
// other schemes, relative or empty addresses, a host with a space, and port 99999.
INSTANTIATE_TEST_SUITE_P(
    Addresses, HttpScopeTest,
    testing::Values(ScopeCase{"http://localhost:8000/api/v1/now", true},
                    ScopeCase{"https://api.example.com/api/v1/tasks?cursor=abc&limit=50", true},
                    ScopeCase{"https://example.com", true}, ScopeCase{"http://127.0.0.1/", true},
                    ScopeCase{"http://[::1]:3000/api/v1/capture", true},
                    ScopeCase{"HTTPS://Example.COM:443/a/b#top", true},
                    ScopeCase{"https://user:pw@example.com:65535/x", true},
                    ScopeCase{"file:///etc/passwd", false}, ScopeCase{"ftp://example.com/", false},
                    ScopeCase{"ws://example.com/api/v1/ws", false},
                    ScopeCase{"wss://example.com/api/v1/ws", false},
                    ScopeCase{"javascript:alert(1)", false}, ScopeCase{"/api/v1/now", false},
                    ScopeCase{"http://", false}, ScopeCase{"http://exa mple.com/", false},
                    ScopeCase{"http://example.com:99999/", false}, ScopeCase{"", false}));

TEST(UrlPattern, PortPathAndQueryNarrowWhenGiven) {
  auto url = [](const char* text) { return *host::parse_url(text); };
  // The host wildcard takes any subdomain, the path must begin /api/, and the query must be
  // mode=<anything>.
  auto pattern = host::UrlPattern::compile("https://*.example.com/api/*?mode=*");
  ASSERT_TRUE(pattern.ok()) << pattern.error();
  EXPECT_TRUE(pattern->matches(url("https://a.example.com/api/x?mode=1")));
  // 443 is the default https port, so writing it out still matches a pattern with no port, while
  // 8443 does not.
  EXPECT_TRUE(pattern->matches(url("https://a.example.com:443/api/x?mode=1")));
  EXPECT_FALSE(pattern->matches(url("https://a.example.com:8443/api/x?mode=1")));
  EXPECT_FALSE(pattern->matches(url("https://a.example.com/other?mode=1")));
  EXPECT_FALSE(pattern->matches(url("https://a.example.com/api/x?other=1")));
  EXPECT_FALSE(pattern->matches(url("https://example.org/api/x?mode=1")));
}

TEST(UrlScope, DenyEntryWins) {
  // A copy of the configured scope with one deny entry added; an address must match no deny entry
  // even when an allow entry covers it.
  host::CommandScope scope = config::http_url_scope();
  scope.deny.push_back({{"url", "https://blocked.example.com"}});
  EXPECT_TRUE(host::check_url_scope(scope, "https://ok.example.com/").ok());
  EXPECT_FALSE(host::check_url_scope(scope, "https://blocked.example.com/x").ok());
}

TEST(ParseUrl, ReadsTheParts) {
  // Scheme and host come back in lower case, the port as a number, and the query and fragment
  // without their '?' and '#'.
  auto url = host::parse_url("http://LocalHost:5173/app/index.html?x=1#frag");
  ASSERT_TRUE(url.ok()) << url.error();
  EXPECT_EQ(url->scheme, "http");
  EXPECT_EQ(url->host, "localhost");
  EXPECT_EQ(url->port, 5173);
  EXPECT_EQ(url->path, "/app/index.html");
  EXPECT_EQ(url->query, "x=1");
  EXPECT_EQ(url->fragment, "frag");

  // With no path the path becomes "/", while the port and the query stay empty.
  auto bare = host::parse_url("https://example.com");
  ASSERT_TRUE(bare.ok());
  EXPECT_EQ(bare->path, "/");
  EXPECT_FALSE(bare->port);
  EXPECT_FALSE(bare->query);
}

struct HostCase {
  const char* url;
  bool accepted;
};

class BracketedHost : public testing::TestWithParam<HostCase> {};

TEST_P(BracketedHost, OnlyAnIpv6AddressIsAccepted) {
  auto url = host::parse_url(GetParam().url);
  EXPECT_EQ(url.ok(), GetParam().accepted) << GetParam().url;
  if (!url.ok())
    EXPECT_EQ(url.error(),
              std::string("invalid URL \"") + GetParam().url + "\": invalid IPv6 address");
}

// Accepted: "::" alone, eight full groups, "::" standing for one group, and a dotted IPv4 tail.
// Refused: empty brackets, single or triple colons, two "::", a five-digit group, nine or seven
// groups without "::", and a lone colon at either end. Also refused: a three-part or out-of-range
// IPv4 tail, a bare IPv4 address, a port inside the brackets, and a single dot.
INSTANTIATE_TEST_SUITE_P(
    Hosts, BracketedHost,
    testing::Values(HostCase{"http://[::1]:8080/", true}, HostCase{"http://[::]/", true},
                    HostCase{"http://[2001:db8::1]/", true},
                    HostCase{"http://[2001:DB8:0:0:8:800:200C:417A]/", true},
                    HostCase{"http://[::ffff:192.0.2.1]/", true},
                    HostCase{"http://[1:2:3:4:5:6:7::]/", true}, HostCase{"http://[]/", false},
                    HostCase{"https://[:]:443/x", false}, HostCase{"http://[:::]/", false},
                    HostCase{"http://[1::2::3]/", false}, HostCase{"http://[12345::]/", false},
                    HostCase{"http://[1:2:3:4:5:6:7:8:9]/", false},
                    HostCase{"http://[1:2:3:4:5:6:7]/", false}, HostCase{"http://[:1::]/", false},
                    HostCase{"http://[1::2:]/", false}, HostCase{"http://[::1.2.3]/", false},
                    HostCase{"http://[::256.0.0.1]/", false}, HostCase{"http://[1.2.3.4]/", false},
                    HostCase{"http://[::1.2.3.4:5]/", false}, HostCase{"http://[.]/", false}));

}  // namespace
