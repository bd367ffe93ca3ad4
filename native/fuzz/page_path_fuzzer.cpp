// Page paths as the app scheme receives them: every path is answered with one of the files the
// page source holds (index.html when it names none), and never anything else.

#include <map>
#include <string>

#include "fuzz_input.h"
#include "host/api/asset_resolver.h"
#include "host/api/utf8.h"

namespace {

// A page source of five fixed files keyed by paths with a leading slash; it lists no files and
// reports no policy hashes, which the properties below do not need.
class FewPages : public host::PageSource {
 public:
  std::optional<std::string> find_page_file(std::string_view key) const override {
    auto it = files_.find(std::string(key));
    if (it == files_.end()) return std::nullopt;
    return it->second;
  }
  std::vector<std::pair<std::string, std::string_view>> list_page_files() const override {
    return {};
  }
  std::vector<host::PolicyHash> page_policy_hashes(std::string_view) const override { return {}; }

 private:
  // Holds "/index.html", which lets every path be answered, plus files in nested folders so that
  // keys with several parts are exercised.
  std::map<std::string, std::string> files_{
      {"/index.html", "<main>"},
      {"/widget.html", "<widget>"},
      {"/assets/hub-1a2b.js", "js"},
      {"/assets/fonts/rubik.woff2", "font"},
      {"/settings/index.html", "<settings>"},
  };
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built once and shared by all runs, since it never changes.
  static const FewPages pages;
  const std::string_view path = fuzz::text_of(data, size);

  auto asset = host::resolve_asset(pages, path);
  fuzz::require(asset.ok(), "with index.html present every path is answered");
  // The served key must name a stored file with the same body, so a fallback cannot pair one
  // file's key with another file's body.
  auto stored = pages.find_page_file(asset->key);
  fuzz::require(stored && *stored == asset->body, "the body served is the file of the key served");
  fuzz::require(!asset->content_type.empty(), "every file goes with a content type");

  // asset_key is checked separately from resolution, for the form of a key derived from any raw
  // input.
  const std::string key = host::asset_key(path);
  fuzz::require(key.front() == '/', "a key starts with /");
  fuzz::require(key.find("//") == std::string::npos, "a key has no empty part");
  fuzz::require(key.find('\\') == std::string::npos, "a key has no backslash");
  fuzz::require(host::is_valid_utf8(host::percent_decode(path)), "decoded paths are UTF-8");
  return 0;
}
