#pragma once
// Where the host takes the pages from: files looked up by exact path key, decompressed on request.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

enum class PolicyHashKind { Script, Style };

struct PolicyHash {
  PolicyHashKind kind = PolicyHashKind::Script;
  std::string source;  // 'sha256-<base64>' with its quotes
};

class PageSource {
 public:
  virtual ~PageSource() = default;
  virtual void prepare_page_table() const {}
  // The plain bytes of the file, or nothing when the key names no file or it cannot be decoded.
  virtual std::optional<std::string> find_page_file(std::string_view key) const = 0;
  virtual std::vector<std::pair<std::string, std::string_view>> list_page_files() const = 0;
  // The page's own hashes followed by the shared ones.
  virtual std::vector<PolicyHash> page_policy_hashes(std::string_view key) const = 0;
};

}  // namespace host
