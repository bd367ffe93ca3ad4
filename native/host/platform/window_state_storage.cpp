/*
 * Gives the window-state service a storage that keeps each identifier's state file in its own
 * folder under the user's config folder, read whole and replaced in one step through the XDG file
 * helpers.
 */
#include "host/platform/window_state_storage.h"

#include <filesystem>

#include "host/platform/xdg_files.h"
#include "host/services/window_state_file.h"
#include "host/services/window_state_service.h"

namespace host::platform {

namespace {

class ConfigFolderStorage final : public WindowStateStorage {
 public:
  std::optional<std::string> read(const std::string& identifier) override {
    return read_file(path(identifier));
  }
  Status write(const std::string& identifier, const std::string& text) override {
    return replace_file(path(identifier), text);
  }

 private:
  // Identifier "app" gives <config>/app/ plus the state file name; replace_file creates that
  // folder on the first write.
  static std::string path(const std::string& identifier) {
    return (std::filesystem::path(user_config_folder()) / identifier / kWindowStateFileName)
        .string();
  }
};

}  // namespace

std::unique_ptr<Service> make_window_position_memory() {
  return make_window_state_service(std::make_unique<ConfigFolderStorage>());
}

}  // namespace host::platform
