// Checks the page table generated from the built pages, as the executable embeds it.

#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "config/security_policy.h"
#include "host/api/asset_resolver.h"
#include "host/api/page_policy.h"
#include "src/embedded_page_table.h"
#include "src/page_table_data.h"

namespace {

// False whenever the suffix is longer than the text, so substr is never given an offset past the
// end.
bool ends_with(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Produces the source form 'sha256-<base64>' from a SHA-256 digest of the bytes, computed with
// GLib.
std::string sha256_source(const std::string& bytes) {
  GChecksum* checksum = g_checksum_new(G_CHECKSUM_SHA256);
  g_checksum_update(checksum, reinterpret_cast<const guchar*>(bytes.data()),
                    static_cast<gssize>(bytes.size()));
  guint8 digest[32];
  // length goes in as the buffer size and comes back as the digest length; GLib requires the
  // buffer to hold the whole 32-byte digest.
  gsize length = sizeof digest;
  g_checksum_get_digest(checksum, digest, &length);
  g_checksum_free(checksum);
  gchar* base64 = g_base64_encode(digest, length);
  std::string source = std::string("'sha256-") + base64 + "'";
  g_free(base64);
  return source;
}

// The page list must match the set of .html files exactly, no page may carry its own script
// hashes, and all five shell pages must be present.
TEST(GeneratedPageTable, HoldsTheFivePageShells) {
  auto data = shell::generated_page_table();
  std::set<std::string> pages;
  for (const auto& page : data.pages) {
    EXPECT_TRUE(page.script_hashes.empty()) << page.path;
    pages.emplace(page.path);
  }
  std::set<std::string> html;
  for (const auto& file : data.files) {
    if (ends_with(file.path, ".html")) html.emplace(file.path);
  }
  EXPECT_EQ(pages, html);
  for (const char* shell_page :
       {"/index.html", "/hub.html", "/capture.html", "/alert.html", "/widget.html"}) {
    EXPECT_TRUE(pages.count(shell_page)) << shell_page;
  }
}

// Each file's path starts with '/', and looking it up through the table must yield exactly
// plain_size decompressed bytes.
TEST(GeneratedPageTable, EveryFileDecompressesToItsPlainSize) {
  auto data = shell::generated_page_table();
  shell::EmbeddedPageTable table(data);
  ASSERT_FALSE(data.files.empty());
  for (const auto& file : data.files) {
    EXPECT_EQ(file.path.front(), '/');
    auto plain = table.find_page_file(file.path);
    ASSERT_TRUE(plain) << file.path;
    EXPECT_EQ(plain->size(), file.plain_size) << file.path;
  }
}

// The table's script_hashes must equal the sorted hashes of every .js file's decompressed bytes.
// Each page, served through resolve_asset, must then get a header naming every one of them.
TEST(GeneratedPageTable, EveryScriptHasItsHashInEveryPagePolicy) {
  auto data = shell::generated_page_table();
  shell::EmbeddedPageTable table(data);

  std::vector<std::string> expected;
  for (const auto& file : data.files) {
    if (ends_with(file.path, ".js"))
      expected.push_back(sha256_source(*table.find_page_file(file.path)));
  }
  // The listed hashes are compared as a vector, so this sort also requires the table to store them
  // in sorted order.
  std::sort(expected.begin(), expected.end());
  std::vector<std::string> listed(data.script_hashes.begin(), data.script_hashes.end());
  EXPECT_EQ(listed, expected);

  for (const auto& page : data.pages) {
    auto served = host::resolve_asset(table, page.path);
    ASSERT_TRUE(served.ok()) << page.path;
    EXPECT_TRUE(served->is_page);
    auto header = host::page_policy_header(config::content_security_policy(),
                                           table.page_policy_hashes(served->key));
    for (const auto& hash : expected) {
      // The leading space requires each hash to appear as a separate source after another token.
      EXPECT_NE(header.find(" " + hash), std::string::npos) << page.path;
    }
  }
}

}  // namespace
