#pragma once
// The configuration proper: identity, the configured windows, the pages' security settings.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/security_policy.h"
#include "config/window_config.h"

namespace config {

inline constexpr const char* kProductName = "Velmora";
inline constexpr const char* kVersion = "0.1.0";
inline constexpr const char* kIdentifier = "app.velmora.desktop";
inline constexpr const char* kPackageName = "vantic-desktop";

struct AppSettings {
  std::string product_name;
  std::string version;
  std::string identifier;
  std::vector<WindowConfig> windows;
  SecuritySettings security;
  bool with_global_host_api = false;
  std::string dev_url;
  std::string frontend_dist;
  std::map<std::string, nlohmann::json> plugins;  // per-service settings: none
};

AppSettings app_settings();

}  // namespace config
