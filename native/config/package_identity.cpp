/*
 * Combines constant package fields with the parsed version; only the version parse can fail, and
 * its error is passed back unchanged.
 */
#include "config/package_identity.h"

#include "config/app_settings.h"

namespace config {

host::Result<PackageIdentity> build_package_identity(std::string_view version_text) {
  PackageIdentity identity;
  identity.name = kProductName;
  auto version = parse_semantic_version(version_text);
  if (!version) return host::error(version.error());
  identity.version = std::move(*version);
  identity.authors = "";
  identity.description = kDescription;
  identity.package_name = kPackageName;
  return identity;
}

}  // namespace config
