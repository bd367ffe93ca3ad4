/*
 * Serves page files from constant tables. Path maps are built once at construction and point into
 * the table, and each lookup decodes that file's Brotli stream afresh in fixed 4 KiB blocks. A
 * page's policy hashes are its own script hashes followed by the shared ones. The maps hold only
 * views, so the table's data must stay alive as long as this object does.
 */
#include "src/embedded_page_table.h"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

namespace shell {

namespace {

constexpr std::size_t kBlock = 4096;

struct DecoderDeleter {
  void operator()(BrotliDecoderState* state) const { BrotliDecoderDestroyInstance(state); }
};

// Copies each hash text into an owned string tagged as a script hash.
std::vector<host::PolicyHash> script_hashes(std::span<const std::string_view> sources) {
  std::vector<host::PolicyHash> hashes;
  hashes.reserve(sources.size());
  for (auto source : sources) {
    hashes.push_back({host::PolicyHashKind::Script, std::string(source)});
  }
  return hashes;
}

}  // namespace

std::optional<std::string> decompress_brotli(std::string_view stored, std::size_t size_hint) {
  std::unique_ptr<BrotliDecoderState, DecoderDeleter> decoder(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
  if (!decoder) return std::nullopt;

  std::string plain;
  // When plain_size is right, the output fits in one allocation; a zero hint still reserves the
  // stored size.
  plain.reserve(std::max(size_hint, stored.size()));
  std::array<uint8_t, kBlock> in_block;
  std::array<uint8_t, kBlock> out_block;
  std::size_t offset = 0;
  std::size_t available_in = 0;
  const uint8_t* next_in = in_block.data();

  for (;;) {
    // The input block is refilled only after the decoder has used up the previous one, and each
    // refill copies at most 4096 bytes.
    if (available_in == 0 && offset < stored.size()) {
      available_in = std::min(kBlock, stored.size() - offset);
      std::copy_n(stored.data() + offset, available_in, in_block.data());
      offset += available_in;
      next_in = in_block.data();
    }
    std::size_t available_out = out_block.size();
    uint8_t* next_out = out_block.data();
    auto status = BrotliDecoderDecompressStream(decoder.get(), &available_in, &next_in,
                                                &available_out, &next_out, nullptr);
    // Output is appended before the status is read, because a single call can both produce bytes
    // and finish the stream.
    plain.append(reinterpret_cast<const char*>(out_block.data()), out_block.size() - available_out);
    switch (status) {
      case BROTLI_DECODER_RESULT_SUCCESS:
        return plain;
      // The output block filled up, so the loop runs again to drain it without refilling the
      // input.
      case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
        break;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:
        // The stored bytes ended before the stream did.
        if (available_in != 0 || offset == stored.size()) return std::nullopt;
        // Otherwise the next pass refills the input block from the stored bytes.
        break;
      case BROTLI_DECODER_RESULT_ERROR:
      default:
        return std::nullopt;
    }
  }
}

EmbeddedPageTable::EmbeddedPageTable(PageTableData data) : data_(data) {
  for (std::size_t i = 0; i < data_.files.size(); ++i) {
    // emplace keeps the first index when two files share a path.
    file_index_.emplace(data_.files[i].path, i);
  }
  for (std::size_t i = 0; i < data_.pages.size(); ++i) {
    page_index_.emplace(data_.pages[i].path, i);
  }
}

std::optional<std::string> EmbeddedPageTable::find_page_file(std::string_view key) const {
  auto found = file_index_.find(key);
  if (found == file_index_.end()) return std::nullopt;
  const auto& file = data_.files[found->second];
  return decompress_brotli(file.stored, file.plain_size);
}

std::vector<std::pair<std::string, std::string_view>> EmbeddedPageTable::list_page_files() const {
  std::vector<std::pair<std::string, std::string_view>> files;
  files.reserve(data_.files.size());
  // Gives the still-compressed bytes rather than decoded ones, with the path copied into an owned
  // string.
  for (const auto& file : data_.files) files.emplace_back(std::string(file.path), file.stored);
  return files;
}

std::vector<host::PolicyHash> EmbeddedPageTable::page_policy_hashes(std::string_view key) const {
  std::vector<host::PolicyHash> hashes;
  if (auto page = page_index_.find(key); page != page_index_.end()) {
    hashes = script_hashes(data_.pages[page->second].script_hashes);
  }
  // A page key that has no entry still gets the shared hashes.
  auto shared = script_hashes(data_.script_hashes);
  hashes.insert(hashes.end(), shared.begin(), shared.end());
  return hashes;
}

}  // namespace shell
