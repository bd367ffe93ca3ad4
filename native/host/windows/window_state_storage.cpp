/*
 * Keeps the window-state file in the roaming application-data folder for the given identifier, and
 * hands that storage to the shared window-state service. Read and write both rebuild the path on
 * every call. A folder lookup that fails reads as no saved state, but makes a write fail with the
 * lookup's error.
 */
#include "host/windows/window_state_storage.h"

#include "host/services/window_state_file.h"
#include "host/services/window_state_service.h"
#include "host/windows/app_data_files.h"
#include "host/windows/wide_text.h"

namespace host::platform {

namespace {

class RoamingFolderStorage final : public WindowStateStorage {
 public:
  std::optional<std::string> read(const std::string& identifier) override {
    auto file = path(identifier);
    if (!file) return std::nullopt;
    return read_file(*file);
  }
  Status write(const std::string& identifier, const std::string& text) override {
    auto file = path(identifier);
    if (!file) return Error{file.error()};
    return replace_file(*file, text);
  }

 private:
  static Result<std::wstring> path(const std::string& identifier) {
    auto folder = app_data_folder(AppDataFolder::Roaming, identifier);
    if (!folder) return folder;
    // The file sits directly in that folder: the folder, one backslash, then the fixed file name
    // widened to UTF-16.
    return *folder + L"\\" + to_wide(kWindowStateFileName);
  }
};

}  // namespace

std::unique_ptr<Service> make_window_position_memory() {
  return make_window_state_service(std::make_unique<RoamingFolderStorage>());
}

}  // namespace host::platform
