/*
 * Assembles the settings that need only constants; the window table is built from `product_name`,
 * so that field must be filled before it.
 */
#include "config/app_settings.h"

namespace config {

AppSettings app_settings() {
  AppSettings s;
  s.product_name = kProductName;
  s.version = kVersion;
  s.identifier = kIdentifier;
  s.windows = window_table(s.product_name);
  s.security = security_settings();
  s.bundle = bundle_settings();
  return s;
}

}  // namespace config
