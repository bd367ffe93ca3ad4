#pragma once
// This application's configured windows.

#include <string>
#include <vector>

#include "host/api/window_config.h"

namespace config {

// The four configured windows, in creation order.
std::vector<host::WindowConfig> window_table(const std::string& product_name);

}  // namespace config
