#pragma once
// Settings of the development and build tooling. The running program reads none of them, but the
// development address must parse.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/api/result.h"
#include "host/api/url.h"

namespace config {

struct BuildSettings {
  host::Url dev_url;
  std::filesystem::path frontend_dist;  // the built pages that become the embedded pages
  std::optional<std::string> before_dev_command;
  std::optional<std::string> before_build_command;
  std::optional<std::string> before_bundle_command;
  std::optional<std::string> runner;
  std::optional<std::vector<std::string>> features;
  std::vector<std::filesystem::path> additional_watch_folders;
};

// Fails only when `dev_url` is not an absolute URL.
host::Result<BuildSettings> build_settings(std::string_view dev_url);

}  // namespace config
