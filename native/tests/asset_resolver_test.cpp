/*
 * Drives host::resolve_asset against the fixture page table and checks which stored key answers
 * each request path. It then checks the helpers that resolution leans on: content_type_for,
 * percent_decode, asset_key, and the page policy header built from a served key's script hashes.
 * Each resolve test builds a fresh page_fixture::Table and takes its table() view. The expected
 * body is read back from that same view with find_page_file, so results are compared against
 * stored bytes rather than literals. Requests that match nothing land on "/index.html", and
 * resolution fails only when the table lacks that page.
 */
#include "host/api/asset_resolver.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>

#include "config/security_policy.h"
#include "host/api/page_policy.h"
#include "no_pages.h"
#include "page_fixture.h"

namespace {

// One parameter row: the raw request as it arrives, and the normalised table key expected to serve
// it.
struct Served {
  const char* request;
  const char* key;
};

// Gives GoogleTest a readable label for each row by printing only the quoted request; a failing
// EXPECT_EQ already prints the key values it compared.
void PrintTo(const Served& served, std::ostream* out) { *out << '"' << served.request << '"'; }

class ResolveAsset : public testing::TestWithParam<Served> {};

TEST_P(ResolveAsset, ServesTheExpectedFile) {
  page_fixture::Table fixture;
  auto table = fixture.table();
  auto served = host::resolve_asset(table, GetParam().request);
  // ASSERT ends the test on failure, so the dereferences below never touch an error result; the
  // error text is added to the failure message.
  ASSERT_TRUE(served.ok()) << served.error();
  EXPECT_EQ(served->key, GetParam().key);
  // Comparing against the table's own lookup for the expected key shows the bytes really came from
  // that key, not just that the key string matched.
  EXPECT_EQ(served->body, table.find_page_file(GetParam().key));
}

// Query and fragment are cut before decoding, so "?kind=../hub.html#x" cannot steer the path.
// Trailing and doubled slashes and backslashes collapse, and percent escapes, including an encoded
// slash, are decoded before lookup. Case is kept, so "/ASSETS/app-1.js" misses and falls back to
// the main page.
INSTANTIATE_TEST_SUITE_P(
    PathRules, ResolveAsset,
    testing::Values(
        Served{"/", "/index.html"}, Served{"", "/index.html"}, Served{"/index.html", "/index.html"},
        Served{"/widget.html?kind=today", "/widget.html"},
        Served{"/widget.html?kind=../hub.html#x", "/widget.html"},
        Served{"/widget.html?", "/widget.html"},
        // a page's name alone, through the ".html" fallback
        Served{"/hub", "/hub.html"}, Served{"/hub/", "/hub.html"},
        // a folder, through the "/index.html" fallback
        Served{"/docs", "/docs/index.html"}, Served{"/docs/", "/docs/index.html"},
        Served{"/no-such-file.png", "/index.html"}, Served{"/assets/app-1.js", "/assets/app-1.js"},
        Served{"/assets/app-1.js/", "/assets/app-1.js"},
        Served{"/assets/app-1.js//", "/assets/app-1.js"},
        Served{"/assets/%61pp-1.js", "/assets/app-1.js"},
        Served{"/assets%2Fapp-1.js", "/assets/app-1.js"},
        Served{"/assets/caf%C3%A9%20menu.css", "/assets/caf\xC3\xA9 menu.css"},
        Served{"/assets\\app-1.js", "/assets/app-1.js"},
        Served{"//assets//app-1.js", "/assets/app-1.js"}, Served{"/ASSETS/app-1.js", "/index.html"},
        // a query is not part of the path, an encoded "?" is
        Served{"/assets/app-1.js%3Fv=1", "/index.html"},
        // stored bytes that do not decode fall through to the next candidate
        Served{"/assets/truncated.js", "/index.html"}, Served{"/corrupt.html", "/index.html"},
        Served{"/corrupt", "/index.html"}, Served{"/empty.js", "/index.html"}));

// Content type and is_page follow the key actually served, not the request, so a fallback is
// labelled as the page it sends.
TEST(ResolveAsset, ContentTypeAndPageFlagFollowTheServedFile) {
  page_fixture::Table fixture;
  auto table = fixture.table();
  auto page = host::resolve_asset(table, "/hub");
  ASSERT_TRUE(page.ok());
  EXPECT_EQ(page->content_type, "text/html; charset=utf-8");
  EXPECT_TRUE(page->is_page);

  auto script = host::resolve_asset(table, "/assets/app-1.js");
  ASSERT_TRUE(script.ok());
  EXPECT_EQ(script->content_type, "text/javascript; charset=utf-8");
  EXPECT_FALSE(script->is_page);

  // A missing image is answered with the main page, sent as a page.
  auto fallback = host::resolve_asset(table, "/logo.png");
  ASSERT_TRUE(fallback.ok());
  EXPECT_EQ(fallback->content_type, "text/html; charset=utf-8");
  EXPECT_TRUE(fallback->is_page);
}

// The engine may keep what the table serves, since the table never changes while the program
// runs; pages are sent afresh, each with its own policy.
TEST(ResolveAsset, EveryFileButAPageIsCacheable) {
  page_fixture::Table fixture;
  auto table = fixture.table();
  // Each row pairs a request with its expected cacheable flag. The last two rows show that a
  // missing script answered by the main page, and a folder answered by its index.html, are both
  // pages and so are never cacheable.
  const std::pair<const char*, bool> cases[] = {
      {"/assets/app-1.js", true},
      {"/assets/font.woff2", true},
      {"/assets/caf%C3%A9%20menu.css", true},
      {"/hub", false},
      {"/index.html", false},
      {"/assets/missing.js", false},
      {"/docs", false},
  };
  for (const auto& [path, cacheable] : cases) {
    auto served = host::resolve_asset(table, path);
    // The path is streamed into each failure to name the failing row, since a plain loop gives the
    // rows no test names of their own.
    ASSERT_TRUE(served.ok()) << path;
    EXPECT_EQ(served->cacheable, cacheable) << path;
  }
}

// Nothing matches in NoPages, not even the main page, so the fallback has nothing to serve; the
// error names the path after its query is dropped.
TEST(ResolveAsset, WithoutTheMainPageTheRequestFails) {
  fixture::NoPages empty;
  auto served = host::resolve_asset(empty, "/hub.html?x=1");
  ASSERT_FALSE(served.ok());
  EXPECT_EQ(served.error(), "asset not found: /hub.html");
}

// Only the last extension counts, and its case is ignored: "/a.js.map" is JSON and "/A.PNG" is an
// image. Names without a dot, even "/html", get octet-stream.
TEST(ContentTypeFor, ByExtension) {
  const std::map<std::string, std::string> cases = {
      {"/index.html", "text/html; charset=utf-8"},
      {"/a/b.js", "text/javascript; charset=utf-8"},
      {"/a.css", "text/css; charset=utf-8"},
      {"/a.woff2", "font/woff2"},
      {"/a.json", "application/json"},
      {"/a.svg", "image/svg+xml"},
      {"/a.png", "image/png"},
      {"/favicon.ico", "image/x-icon"},
      {"/robots.txt", "text/plain; charset=utf-8"},
      {"/A.PNG", "image/png"},
      {"/a.js.map", "application/json"},
      {"/Makefile", "application/octet-stream"},
      {"/html", "application/octet-stream"},
  };
  for (const auto& [key, type] : cases) EXPECT_EQ(host::content_type_for(key), type) << key;
}

// A "%" not followed by two hex digits is kept literally. Decoded bytes must form valid UTF-8: a
// truncated prefix such as "%E2%82" becomes one replacement sequence, while a surrogate or
// overlong form is replaced byte by byte. Because of this, an overlong slash cannot become a
// separator. Raw invalid bytes that were never escaped are replaced too.
TEST(PercentDecode, DecodesAndReplacesInvalidUtf8) {
  const std::map<std::string, std::string> cases = {
      {"/a%20b", "/a b"},
      {"%2f%2F", "//"},
      {"caf%C3%A9", "caf\xC3\xA9"},
      {"%E2%82%AC", "\xE2\x82\xAC"},
      {"100%", "100%"},
      {"%4", "%4"},
      {"%zz%", "%zz%"},
      {"%FFa",
       "\xEF\xBF\xBD"
       "a"},
      {"%C3", "\xEF\xBF\xBD"},
      {"%E2%82x",
       "\xEF\xBF\xBD"
       "x"},  // one broken sequence, one replacement
      {"%ED%A0%80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // an encoded surrogate
      {"%C0%AF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                 // an overlong "/" is not a separator
      {"\xC3(", "\xEF\xBF\xBD("},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(host::percent_decode(in), out) << in;
}

// Backslashes become slashes, empty segments and a trailing slash are dropped, and one leading
// slash is added, so empty input and a lone backslash both give "/".
TEST(AssetKey, JoinsThePartsUnderOneLeadingSlash) {
  const std::map<std::string, std::string> cases = {
      {"index.html", "/index.html"},
      {"assets/a.js", "/assets/a.js"},
      {"assets\\a.js", "/assets/a.js"},
      {"a//b/", "/a/b"},
      {"", "/"},
      {"\\", "/"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(host::asset_key(in), out) << in;
}

// Every page, whether asked for directly, by bare name, with a query, or through the miss
// fallback, must list both fixture hashes in its script-src directive.
TEST(PagePolicyOfServedPages, ListsEveryScriptDigestOnEveryPage) {
  page_fixture::Table fixture;
  auto table = fixture.table();
  for (const char* request : {"/", "/hub", "/widget.html?kind=focus", "/nowhere"}) {
    auto served = host::resolve_asset(table, request);
    ASSERT_TRUE(served.ok());
    ASSERT_TRUE(served->is_page);
    auto header = host::page_policy_header(config::content_security_policy(),
                                           table.page_policy_hashes(served->key));
    // Cuts the header down to the script-src directive, from its name to the next ";" or the end,
    // so a hash found only in another directive does not count.
    auto script_src = header.substr(header.find("script-src "));
    script_src = script_src.substr(0, script_src.find(';'));
    for (auto hash : {page_fixture::kHashA, page_fixture::kHashB}) {
      EXPECT_NE(script_src.find(hash), std::string::npos) << request << ": " << header;
    }
  }
}

}  // namespace
