#pragma once
// The package information that the host reports about the application, with its parsed version.

#include <string>
#include <string_view>

#include "config/semantic_version.h"
#include "host/api/result.h"

namespace config {

struct PackageIdentity {
  std::string name;
  SemanticVersion version;
  std::string_view authors;  // empty, not absent
  std::string_view description;
  std::string_view package_name;
};

// Fails only when `version_text` is not a semantic version.
host::Result<PackageIdentity> build_package_identity(std::string_view version_text);

}  // namespace config
