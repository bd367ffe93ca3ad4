#pragma once
// The embedded page files as constant data. The build generates one such table from the page
// bundle; tests build small ones of their own.

#include <cstddef>
#include <span>
#include <string_view>

namespace shell {

struct PageFileData {
  std::string_view path;    // key: begins with "/", parts separated by "/"
  std::string_view stored;  // one Brotli stream
  std::size_t plain_size = 0;
};

struct PagePolicyData {
  std::string_view path;
  std::span<const std::string_view> script_hashes;  // this page's own, in policy source form
};

struct PageTableData {
  std::span<const PageFileData> files;
  std::span<const std::string_view> script_hashes;  // shared by every page
  std::span<const PagePolicyData> pages;
};

// The table made from the built pages; defined by the generated source of the page library.
PageTableData generated_page_table();

}  // namespace shell
