#include "host/platform/notifications.h"

#include <libnotify/notify.h>

#include <algorithm>
#include <array>
#include <string>

#include "host/services/markup_text.h"

namespace host::platform {

namespace {

const nlohmann::json kNull = nlohmann::json(nullptr);

// The catalogue's commands that have no meaning for a plain notification server.
constexpr std::array<std::string_view, 12> kUnsupported = {
    "register_action_types", "register_listener", "remove_listener",   "cancel", "get_pending",
    "remove_active",         "get_active",        "check_permissions", "batch",  "list_channels",
    "delete_channel",        "create_channel"};

const std::string* text_arg(const nlohmann::json& args, const char* key) {
  if (!args.is_object()) return nullptr;
  auto it = args.find(key);
  return it != args.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

bool present_and_not_null(const nlohmann::json& args, const char* key) {
  return args.is_object() && args.contains(key) && !args[key].is_null();
}

Error bad_argument(std::string_view command, const char* key) {
  return error("invalid args `" + std::string(key) + "` for command `" + std::string(command) +
               "`: expected a text");
}

class Notifications final : public Service {
 public:
  std::string_view name() const override { return "notification"; }

  Status setup(App& app) override {
    app_name_ = app.settings().product_name;
    return ok();
  }

  void on_exit(App&) override {
    if (notify_is_initted()) notify_uninit();
  }

  bool handle(CommandCall& call) override {
    const std::string_view command = call.name;
    if (command == "is_permission_granted") {
      call.respond(nlohmann::json(server_answers()));
    } else if (command == "request_permission" || command == "permission_state") {
      call.respond(nlohmann::json(server_answers() ? "granted" : "denied"));
    } else if (command == "notify" || command == "show") {
      call.respond(show(command, call.args));
    } else if (std::find(kUnsupported.begin(), kUnsupported.end(), command) != kUnsupported.end()) {
      call.respond(
          error("notification `" + std::string(command) + "` is not available on this desktop"));
    } else {
      return false;
    }
    return true;
  }

 private:
  bool ensure_init() {
    if (notify_is_initted()) return true;
    return notify_init(app_name_.empty() ? "velmora" : app_name_.c_str());
  }

  // With no server on the bus the question fails quickly rather than hanging.
  bool server_answers() {
    if (!ensure_init()) return false;
    char *name = nullptr, *vendor = nullptr, *version = nullptr, *spec = nullptr;
    const bool answered = notify_get_server_info(&name, &vendor, &version, &spec);
    g_free(name);
    g_free(vendor);
    g_free(version);
    g_free(spec);
    return answered;
  }

  Result<nlohmann::json> show(std::string_view command, const nlohmann::json& args) {
    const std::string* title = text_arg(args, "title");
    if (!title) return bad_argument(command, "title");
    const std::string* body = text_arg(args, "body");
    if (!body && present_and_not_null(args, "body")) return bad_argument(command, "body");
    if (!ensure_init()) return error("notifications could not be initialised");
    // Server text is shown as written: daemons would otherwise read it as markup.
    const std::string summary = services::escape_markup(*title);
    const std::string text = body ? services::escape_markup(*body) : std::string();
    NotifyNotification* n =
        notify_notification_new(summary.c_str(), body ? text.c_str() : nullptr, nullptr);
    GError* failure = nullptr;
    const bool shown = notify_notification_show(n, &failure);
    g_object_unref(n);
    if (shown) return kNull;
    std::string message =
        failure && failure->message ? failure->message : "the notification was not shown";
    if (failure) g_error_free(failure);
    return error(std::move(message));
  }

  std::string app_name_;
};

}  // namespace

std::unique_ptr<Service> make_notification_service() { return std::make_unique<Notifications>(); }

}  // namespace host::platform
