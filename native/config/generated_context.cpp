#include "config/configuration_record.h"

namespace config {

ConfigurationRecord generated_context(std::unique_ptr<host::PageSource> pages) {
  ConfigurationRecord record;
  record.appSettings = app_settings();
  record.pageSource = std::move(pages);
  return record;
}

}  // namespace config
