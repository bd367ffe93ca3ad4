#pragma once
// The page files built into the executable, each a Brotli stream of its own, found by exact path
// key and decompressed on every request.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/api/page_source.h"
#include "src/page_table_data.h"

namespace shell {

class EmbeddedPageTable final : public host::PageSource {
 public:
  // The data must outlive the table; the generated table is static.
  explicit EmbeddedPageTable(PageTableData data);

  void prepare_page_table() const override {}
  std::optional<std::string> find_page_file(std::string_view key) const override;
  std::vector<std::pair<std::string, std::string_view>> list_page_files() const override;
  std::vector<host::PolicyHash> page_policy_hashes(std::string_view key) const override;

 private:
  PageTableData data_;
  std::unordered_map<std::string_view, std::size_t> file_index_;
  std::unordered_map<std::string_view, std::size_t> page_index_;
};

// One whole Brotli stream decoded; nothing when the data is corrupt or ends before the stream.
std::optional<std::string> decompress_brotli(std::string_view stored, std::size_t size_hint);

}  // namespace shell
