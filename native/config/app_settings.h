#pragma once
// The configuration proper: identity, application switches, the configured windows, the pages'
// security settings, build and packaging settings. The host creates no tray icon by itself (the
// hub page makes one), so the settings hold none.

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "config/build_settings.h"
#include "config/bundle_settings.h"
#include "config/security_policy.h"
#include "config/window_table.h"

namespace config {

inline constexpr const char* kProductName = "Velmora";
inline constexpr const char* kVersion = "0.1.0";
inline constexpr const char* kIdentifier = "app.velmora.desktop";
inline constexpr const char* kPackageName = "vantic-desktop";
inline constexpr const char* kDescription =
    "Velmora, a desktop assistant that keeps your tasks, reminders and focus in view";
// The page project's development server.
inline constexpr const char* kDevUrl = "http://localhost:5173/";

struct AppSettings {
  std::string product_name;
  std::string version;
  std::string identifier;
  std::optional<std::string> schema;
  std::optional<std::string> main_binary_name;
  std::vector<host::WindowConfig> windows;
  SecuritySettings security;
  bool with_global_host_api = false;
  bool macos_private_api = true;
  bool gtk_application_id = false;
  BuildSettings build;
  BundleSettings bundle;
  std::map<std::string, nlohmann::json> plugins;  // per-service settings: none
};

// Everything made from constants alone. `build` is left for the assembly, which parses the
// development address into it (the one part that can fail).
AppSettings app_settings();

}  // namespace config
