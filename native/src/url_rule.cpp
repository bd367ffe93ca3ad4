#include "src/url_rule.h"

namespace shell {

bool may_open_url(std::string_view url) {
  return url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:");
}

}  // namespace shell
