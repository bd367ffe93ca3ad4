#pragma once
// The whole built-in configuration, handed to the window host in one move.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/app_settings.h"
#include "host/api/page_source.h"

namespace config {

struct Image {
  std::vector<uint8_t> rgba;  // rows top to bottom, no padding
  uint32_t width = 0;
  uint32_t height = 0;
};

struct ConfigurationRecord {
  AppSettings appSettings;
  std::unique_ptr<host::PageSource> pageSource;
  std::optional<Image> windowIcon;
  std::optional<std::vector<uint8_t>> iconBytes;
  std::optional<Image> trayImage;
  std::optional<std::vector<std::string>> pageScripts;
};

ConfigurationRecord generated_context(std::unique_ptr<host::PageSource> pages);

}  // namespace config
