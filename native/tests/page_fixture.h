/*
 * Builds a small page table in memory for the tests: each entry pairs a path with
 * Brotli-compressed bytes and the plain size they should expand to. Most entries are compressed
 * here from fixed text or from repeatable pseudo-random bytes. Table owns every string in a deque,
 * so the string_views held in files_, shared_, own_ and pages_ keep pointing at live text. Copying
 * is deleted because a copy's views would still point into the original. data() and table() hand
 * out those views, so neither result may outlive its Table.
 */
#pragma once
// A small page table made in the test: plain files compressed here with Brotli, plus entries whose
// stored bytes are deliberately broken.

#include <brotli/encode.h>

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "src/embedded_page_table.h"
#include "src/page_table_data.h"

namespace page_fixture {

// Returns the compressed stream, or an empty string when BrotliEncoderCompress reports failure.
inline std::string brotli(std::string_view plain) {
  std::size_t size = BrotliEncoderMaxCompressedSize(plain.size());
  // BrotliEncoderMaxCompressedSize gives 0 when the input is too large for it to bound, so a plain
  // guess of input size plus 1024 stands in.
  if (size == 0) size = plain.size() + 1024;
  std::string out(size, '\0');
  bool ok =
      BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_DEFAULT_MODE,
                            plain.size(), reinterpret_cast<const uint8_t*>(plain.data()), &size,
                            reinterpret_cast<uint8_t*>(out.data()));
  // size goes in as the buffer's capacity and comes back as the stream's real length, so the
  // resize trims the spare tail.
  out.resize(ok ? size : 0);
  return out;
}

// Bytes that neither compress well nor repeat within a 4096-byte block.
inline std::string noisy_bytes(std::size_t size) {
  std::string bytes(size, '\0');
  // A fixed seed makes the bytes identical on every run, so sizes and hashes built from them stay
  // stable.
  uint32_t state = 12345;
  for (auto& byte : bytes) {
    state = state * 1103515245u + 12345u;
    // Only the top byte of the state is kept, because the low bits of this kind of generator
    // repeat after short cycles.
    byte = static_cast<char>(state >> 24);
  }
  return bytes;
}

// Three made-up hash sources: A and B go into the shared list, and the third goes only to
// /hub.html.
inline constexpr std::string_view kHashA = "'sha256-AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA='";
inline constexpr std::string_view kHashB = "'sha256-BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB='";
inline constexpr std::string_view kHashOwn =
    "'sha256-CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC='";

class Table {
 public:
  Table() {
    add("/index.html", "<!doctype html><title>main</title>");
    add("/hub.html", "<!doctype html><title>hub</title>");
    add("/widget.html", "<!doctype html><title>widget</title>");
    add("/docs/index.html", "<!doctype html><title>docs</title>");
    add("/assets/app-1.js", "export const app = 1;\n");
    add("/assets/caf\xC3\xA9 menu.css", "body { color: red }\n");
    add("/assets/font.woff2", noisy_bytes(300));
    // 9000 + 20000 + 5000 = 34000 plain bytes: the run of 'x' compresses well, and the noisy ends
    // do not. The field is public so tests can compare decompressed output against it.
    large = noisy_bytes(9000) + std::string(20000, 'x') + noisy_bytes(5000);
    add("/assets/large.js", large);

    std::string truncated = brotli(large);
    // Half of a valid stream ends partway through, yet the recorded plain size stays the full
    // 34000.
    truncated.resize(truncated.size() / 2);
    add_stored("/assets/truncated.js", truncated, large.size());
    add_stored("/corrupt.html", "\xFF\xFF\xFF\xFF not a Brotli stream", 64);
    add_stored("/empty.js", "", 0);

    shared_ = {kHashA, kHashB};
    own_ = {kHashOwn};
    // /index.html and /widget.html get empty hash lists, and /hub.html lists kHashOwn.
    pages_ = {{"/index.html", {}}, {"/hub.html", own_}, {"/widget.html", {}}};
  }
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  shell::PageTableData data() const { return {files_, shared_, pages_}; }
  shell::EmbeddedPageTable table() const { return shell::EmbeddedPageTable(data()); }

  std::string large;

 private:
  void add(std::string_view path, std::string_view plain) {
    add_stored(path, brotli(plain), plain.size());
  }
  void add_stored(std::string_view path, std::string stored, std::size_t plain_size) {
    // The references returned by deque::emplace_back stay valid when later elements are added,
    // which a vector's would not, so the views pushed into files_ remain usable.
    const auto& key = strings_.emplace_back(path);
    const auto& bytes = strings_.emplace_back(std::move(stored));
    files_.push_back({key, bytes, plain_size});
  }

  std::deque<std::string> strings_;  // stable addresses for the views below
  std::vector<shell::PageFileData> files_;
  std::vector<std::string_view> shared_;
  std::vector<std::string_view> own_;
  std::vector<shell::PagePolicyData> pages_;
};

}  // namespace page_fixture
