/*
 * Parses the development address into build settings and passes a parse failure back unchanged;
 * the fields not set here keep their defaults.
 */
#include "config/build_settings.h"

namespace config {

host::Result<BuildSettings> build_settings(std::string_view dev_url) {
  auto url = host::parse_url(dev_url);
  if (!url) return host::error(url.error());
  BuildSettings s;
  s.dev_url = std::move(*url);
  s.frontend_dist = "../dist";
  return s;
}

}  // namespace config
