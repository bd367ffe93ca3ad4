#pragma once
// The whole built-in configuration, built from constants at every start and handed to the window
// host in one move.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/app_settings.h"
#include "config/package_identity.h"
#include "config/permission_authority.h"
#include "config/permission_set.h"
#include "config/window_icon.h"
#include "host/api/image.h"
#include "host/api/page_source.h"
#include "host/api/result.h"

namespace config {

struct ConfigurationRecord {
  AppSettings appSettings;
  std::unique_ptr<host::PageSource> pageSource;
  std::optional<host::Image> windowIcon;
  std::optional<std::vector<uint8_t>> iconBytes;
  std::optional<host::Image> trayImage;
  PackageIdentity packageIdentity;
  PermissionAuthority permissionAuthority;
  std::optional<std::vector<std::string>> pageScripts;
};

// The built-in texts whose conversion can fail. Only tests pass others.
struct BuiltinTexts {
  std::string_view version = kVersion;
  std::string_view dev_url = kDevUrl;
  std::span<const std::string_view> window_labels = permitted_window_labels();
};

// Builds the record, or gives the failure's text when a built-in text does not convert (a label
// pattern, the version text, the development address). Running out of memory meanwhile ends the
// process at once. Without an icon loader, or when it fails, the record has no window icon.
host::Result<ConfigurationRecord> try_generated_context(std::unique_ptr<host::PageSource> pages,
                                                        host::IconLoader* icons = nullptr,
                                                        const BuiltinTexts& texts = {});

// The line written when the configuration cannot be built.
std::string configuration_failure_line(std::string_view error);

// As `try_generated_context`, but a failure ends the process with exit code 101 after writing
// `configuration_failure_line` to standard error.
ConfigurationRecord generated_context(std::unique_ptr<host::PageSource> pages,
                                      host::IconLoader* icons = nullptr,
                                      const BuiltinTexts& texts = {});

}  // namespace config
