#pragma once
// Semantic versions: MAJOR.MINOR.PATCH, then an optional pre-release after '-' and optional build
// metadata after '+'.

#include <cstdint>
#include <string>
#include <string_view>

#include "host/api/result.h"

namespace config {

struct SemanticVersion {
  uint64_t major = 0;
  uint64_t minor = 0;
  uint64_t patch = 0;
  std::string pre_release;
  std::string build_metadata;
  bool operator==(const SemanticVersion&) const = default;
};

host::Result<SemanticVersion> parse_semantic_version(std::string_view text);

}  // namespace config
