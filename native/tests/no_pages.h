#pragma once
// A page source that holds no file at all.

#include "host/api/page_source.h"

namespace fixture {

class NoPages : public host::PageSource {
 public:
  std::optional<std::string> find_page_file(std::string_view) const override {
    return std::nullopt;
  }
  std::vector<std::pair<std::string, std::string_view>> list_page_files() const override {
    return {};
  }
  std::vector<host::PolicyHash> page_policy_hashes(std::string_view) const override { return {}; }
};

}  // namespace fixture
