/*
 * Tests the table of embedded page files. A lookup by exact path decompresses the brotli-stored
 * file, and a broken stream gives nullopt. Listing hands back views of the stored bytes
 * themselves. Policy hashes put a page's own before the shared ones. Each test builds its own
 * page_fixture::Table and takes the table from it.
 */
#include "src/embedded_page_table.h"

#include <gtest/gtest.h>

#include "page_fixture.h"

namespace {

using page_fixture::kHashA;
using page_fixture::kHashB;
using page_fixture::kHashOwn;

// Reduces hashes to their source strings, and fails the test for any hash that is not a script
// hash.
std::vector<std::string> sources(const std::vector<host::PolicyHash>& hashes) {
  std::vector<std::string> out;
  for (const auto& hash : hashes) {
    EXPECT_EQ(hash.kind, host::PolicyHashKind::Script);
    out.push_back(hash.source);
  }
  return out;
}

TEST(EmbeddedPageTable, DecompressesFilesAcrossManyBlocks) {
  page_fixture::Table fixture;
  auto table = fixture.table();
  // More than four 4096-byte blocks, so the lookup has to carry decompression across block
  // boundaries.
  ASSERT_GT(fixture.large.size(), 4u * 4096u);
  EXPECT_EQ(table.find_page_file("/assets/large.js"), fixture.large);
  EXPECT_EQ(table.find_page_file("/index.html"), "<!doctype html><title>main</title>");
  // Binary content must come back byte for byte, not just text.
  EXPECT_EQ(table.find_page_file("/assets/font.woff2"), page_fixture::noisy_bytes(300));
}

TEST(EmbeddedPageTable, KeysMatchExactly) {
  page_fixture::Table fixture;
  auto table = fixture.table();
  // Expected misses: a key without the leading slash, different case, a trailing or doubled slash,
  // a missing extension, a directory prefix and the empty key.
  for (const char* key :
       {"index.html", "/INDEX.html", "/index.html/", "//index.html", "/index", "/assets", ""}) {
    EXPECT_EQ(table.find_page_file(key), std::nullopt) << key;
  }
}

TEST(EmbeddedPageTable, BrokenStreamsGiveNothing) {
  page_fixture::Table fixture;
  auto table = fixture.table();
  for (const char* key : {"/assets/truncated.js", "/corrupt.html", "/empty.js"}) {
    EXPECT_EQ(table.find_page_file(key), std::nullopt) << key;
  }
}

TEST(EmbeddedPageTable, EveryCutOfAStreamIsRefused) {
  // 6000 noisy bytes followed by 3000 repeated 'a' bytes, 9000 bytes of plain text in all.
  std::string plain = page_fixture::noisy_bytes(6000) + std::string(3000, 'a');
  std::string stored = page_fixture::brotli(plain);
  ASSERT_EQ(shell::decompress_brotli(stored, 0), plain);
  // Each 97th cut, starting from the empty stream, must be refused even with the full expected
  // size given. The last check shows that a stream one byte short is refused with 0 as the second
  // argument too.
  for (std::size_t cut = 0; cut < stored.size(); cut += 97) {
    EXPECT_EQ(shell::decompress_brotli(stored.substr(0, cut), plain.size()), std::nullopt) << cut;
  }
  EXPECT_EQ(shell::decompress_brotli(stored.substr(0, stored.size() - 1), 0), std::nullopt);
}

TEST(EmbeddedPageTable, RepeatedLookupsGiveIdenticalBytes) {
  page_fixture::Table fixture;
  auto table = fixture.table();
  auto first = table.find_page_file("/assets/large.js");
  ASSERT_TRUE(first);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(table.find_page_file("/assets/large.js"), first);
}

TEST(EmbeddedPageTable, ListsStoredBytesInTableOrder) {
  page_fixture::Table fixture;
  auto table = fixture.table();
  auto listed = table.list_page_files();
  auto data = fixture.data();
  ASSERT_EQ(listed.size(), data.files.size());
  for (std::size_t i = 0; i < listed.size(); ++i) {
    EXPECT_EQ(listed[i].first, data.files[i].path);
    // Equal data pointers show that the listing points into the stored bytes rather than holding
    // copies.
    EXPECT_EQ(listed[i].second.data(), data.files[i].stored.data());
    EXPECT_EQ(listed[i].second.size(), data.files[i].stored.size());
  }
}

TEST(EmbeddedPageTable, PolicyHashesAreThePagesOwnThenTheShared) {
  page_fixture::Table fixture;
  auto table = fixture.table();
  using List = std::vector<std::string>;
  // A page with its own hash gets it first, then the two shared hashes in fixture order.
  EXPECT_EQ(sources(table.page_policy_hashes("/hub.html")),
            (List{std::string(kHashOwn), std::string(kHashA), std::string(kHashB)}));
  EXPECT_EQ(sources(table.page_policy_hashes("/index.html")),
            (List{std::string(kHashA), std::string(kHashB)}));
  // Not a page: the shared hashes alone.
  EXPECT_EQ(sources(table.page_policy_hashes("/assets/app-1.js")),
            (List{std::string(kHashA), std::string(kHashB)}));
  EXPECT_EQ(sources(table.page_policy_hashes("/nothing")),
            (List{std::string(kHashA), std::string(kHashB)}));
}

}  // namespace
