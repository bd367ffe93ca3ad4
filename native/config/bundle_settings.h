/*
 * The packaging settings are a plain struct of fixed values filled by `bundle_settings()`, with a
 * nested disk-image layout whose numbers are defaults in the struct itself.
 */
#pragma once
// Packaging settings, used only when installers and packages are made.

#include <cstdint>
#include <string>
#include <vector>

namespace config {

// Window size and the positions of the application icon and the applications link; both sit at a y
// of 170, side by side.
struct DiskImageLayout {
  uint32_t window_width = 660;
  uint32_t window_height = 400;
  int32_t app_x = 180;
  int32_t app_y = 170;
  int32_t applications_link_x = 480;
  int32_t applications_link_y = 170;
};

// The only install mode, so it is also the default.
enum class WebEngineInstall { DownloadBootstrapperSilently };

struct BundleSettings {
  std::vector<std::string> icons;
  WebEngineInstall web_engine_install = WebEngineInstall::DownloadBootstrapperSilently;
  std::string macos_minimum_system_version;
  DiskImageLayout macos_disk_image;
  std::string ios_minimum_system_version;
  uint32_t android_min_sdk = 0;
  std::string linux_release;
  uint32_t linux_epoch = 0;
};

BundleSettings bundle_settings();

}  // namespace config
