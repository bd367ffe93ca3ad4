/*
 * Fills fixed packaging values; the disk-image layout and the web-engine install mode keep the
 * defaults given in their struct.
 */
#include "config/bundle_settings.h"

namespace config {

BundleSettings bundle_settings() {
  BundleSettings s;
  s.icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.icns",
             "icons/icon.ico"};
  s.macos_minimum_system_version = "10.13";
  s.ios_minimum_system_version = "15.0";
  s.android_min_sdk = 24;
  s.linux_release = "1";
  s.linux_epoch = 0;
  return s;
}

}  // namespace config
