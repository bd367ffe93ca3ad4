/*
 * Serves the autostart commands by writing, removing or reading a desktop entry in the user's
 * autostart folder. setup must run first: it reads the executable's path and fixes the entry's
 * file path from the app's package name, and every command uses those fields.
 */
#include "host/platform/xdg_autostart.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <cerrno>
#include <filesystem>

#include "host/platform/xdg_files.h"
#include "host/services/autostart_entry.h"

namespace host::platform {

namespace {

Result<std::string> executable_path() {
  std::error_code failure;
  // /proc/self/exe links to the running executable; when it cannot be read, setup fails.
  auto path = std::filesystem::read_symlink("/proc/self/exe", failure);
  if (failure) return error("cannot find the executable's path: " + failure.message());
  return path.string();
}

class XdgAutostart final : public Service {
 public:
  std::string_view name() const override { return kAutostartService; }

  Status setup(App& app) override {
    auto path = executable_path();
    if (!path.ok()) return error(path.error());
    executable_ = std::move(*path);
    product_name_ = app.identity().product_name;
    file_ = (std::filesystem::path(user_config_folder()) / "autostart" /
             autostart_file_name(app.identity().package_name))
                .string();
    return ok();
  }

  bool handle(CommandCall& call) override {
    if (call.name == "enable")
      call.respond(enable());
    else if (call.name == "disable")
      call.respond(disable());
    else if (call.name == "is_enabled")
      call.respond(is_enabled());
    else
      return false;
    return true;
  }

 private:
  Result<nlohmann::json> enable() {
    auto entry = autostart_entry(product_name_, executable_);
    if (!entry) return error("the executable's path cannot be written in an autostart entry");
    // The whole entry is rewritten, so enabling twice leaves one file.
    if (auto s = replace_file(file_, *entry); !s.ok()) return Error{s.error()};
    return nlohmann::json(nullptr);
  }

  Result<nlohmann::json> disable() {
    // A file that is already missing counts as disabled, so disabling twice succeeds.
    if (g_unlink(file_.c_str()) != 0 && errno != ENOENT)
      return error("cannot remove " + file_ + ": " + g_strerror(errno));
    return nlohmann::json(nullptr);
  }

  Result<nlohmann::json> is_enabled() {
    // No file means off; a file that exists but cannot be read is an error rather than off.
    if (!g_file_test(file_.c_str(), G_FILE_TEST_EXISTS)) return nlohmann::json(false);
    auto text = read_file(file_);
    if (!text) return error("cannot read " + file_);
    return nlohmann::json(autostart_entry_enabled(*text));
  }

  std::string executable_;
  std::string product_name_;
  std::string file_;
};

}  // namespace

std::unique_ptr<Service> make_autostart_service() { return std::make_unique<XdgAutostart>(); }

}  // namespace host::platform
