#include "host/platform/notifications.h"

#include <gio/gio.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/api/call_args.h"
#include "host/platform/gobject_ref.h"
#include "host/services/notification_text.h"

namespace host::platform {

namespace {

const nlohmann::json kNull = nlohmann::json(nullptr);

constexpr const char* kServerName = "org.freedesktop.Notifications";
constexpr const char* kServerPath = "/org/freedesktop/Notifications";
constexpr const char* kServerInterface = "org.freedesktop.Notifications";

// A working server answers within milliseconds, and one the bus starts on first use within a
// second or two. 5 s leaves room for that on a loaded desktop, yet a server that holds the name
// and never answers costs the page 5 s of waiting instead of the bus's default of 25 s. Nothing
// else waits meanwhile: the call runs on GDBus's own thread and answers on the main loop.
constexpr int kCallTimeoutMs = 5000;

// The catalogue's commands that have no meaning for a plain notification server.
constexpr std::array<std::string_view, 12> kUnsupported = {
    "register_action_types", "register_listener", "remove_listener",   "cancel", "get_pending",
    "remove_active",         "get_active",        "check_permissions", "batch",  "list_channels",
    "delete_channel",        "create_channel"};

bool present_and_not_null(const nlohmann::json& args, const char* key) {
  return args.is_object() && args.contains(key) && !args[key].is_null();
}

// The server's reply, or the failure's text; never both.
struct Reply {
  GVariant* value = nullptr;  // borrowed: valid while the handler runs
  std::string failure;
};

using ReplyHandler = std::function<void(const Reply&)>;

// One method call on the server: first the session bus (asynchronously, as its first connection
// may still have to be made), then the call. It refers to nothing of the service, so it may end
// after the service has gone.
struct ServerCall {
  const char* method;
  GVariant* parameters;  // a full reference
  const GVariantType* reply_type;
  GRef<GCancellable> cancellable;
  ReplyHandler done;

  ~ServerCall() { g_variant_unref(parameters); }

  void finish(GVariant* value, GError* failure) {
    Reply reply{value, {}};
    if (!value) {
      reply.failure = failure && failure->message && *failure->message
                          ? failure->message
                          : "the notification server did not answer";
    }
    done(reply);
    if (value) g_variant_unref(value);
    if (failure) g_error_free(failure);
  }
};

void on_reply(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<ServerCall> call(static_cast<ServerCall*>(data));
  GError* failure = nullptr;
  GVariant* value = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &failure);
  call->finish(value, failure);
}

void on_bus(GObject*, GAsyncResult* result, gpointer data) {
  std::unique_ptr<ServerCall> call(static_cast<ServerCall*>(data));
  GError* failure = nullptr;
  GRef<GDBusConnection> bus = adopt(g_bus_get_finish(result, &failure));
  if (!bus) return call->finish(nullptr, failure);
  // Auto-start stays allowed: a desktop may start its server on first use.
  ServerCall* pending = call.release();
  g_dbus_connection_call(bus.get(), kServerName, kServerPath, kServerInterface, pending->method,
                         pending->parameters, pending->reply_type, G_DBUS_CALL_FLAGS_NONE,
                         kCallTimeoutMs, pending->cancellable.get(), on_reply, pending);
}

void call_server(GCancellable* cancellable, const char* method, GVariant* parameters,
                 const GVariantType* reply_type, ReplyHandler done) {
  auto* call = new ServerCall{method, g_variant_ref_sink(parameters), reply_type,
                              share(cancellable), std::move(done)};
  g_bus_get(G_BUS_TYPE_SESSION, cancellable, on_bus, call);
}

// The texts of a reply of the form (as).
std::vector<std::string> strings_of(GVariant* reply) {
  GVariant* list = g_variant_get_child_value(reply, 0);
  gsize count = 0;
  const gchar** texts = g_variant_get_strv(list, &count);
  std::vector<std::string> out(texts, texts + count);
  g_free(texts);
  g_variant_unref(list);
  return out;
}

GVariant* empty_array(const char* element_type) {
  return g_variant_new_array(G_VARIANT_TYPE(element_type), nullptr, 0);
}

class Notifications final : public Service {
 public:
  std::string_view name() const override { return "notification"; }

  Status setup(App& app) override {
    app_name_ = app.identity().product_name;
    if (app_name_.empty()) app_name_ = "velmora";
    return ok();
  }

  // The loop has ended: calls still out are dropped, no page waits for them any more.
  void on_exit(App&) override { g_cancellable_cancel(cancellable_.get()); }

  bool handle(CommandCall& call) override {
    const std::string_view command = call.name;
    if (command == "is_permission_granted") {
      ask_server([respond = call.respond](bool answers) { respond(nlohmann::json(answers)); });
    } else if (command == "request_permission" || command == "permission_state") {
      ask_server([respond = call.respond](bool answers) {
        respond(nlohmann::json(answers ? "granted" : "denied"));
      });
    } else if (command == "notify" || command == "show") {
      show(command, call.args, call.respond);
    } else if (std::find(kUnsupported.begin(), kUnsupported.end(), command) != kUnsupported.end()) {
      call.respond(
          error("notification `" + std::string(command) + "` is not available on this desktop"));
    } else {
      return false;
    }
    return true;
  }

 private:
  // Whether a server answers on the session bus; with none there the bus says so at once.
  void ask_server(std::function<void(bool)> answer) {
    call_server(cancellable_.get(), "GetServerInformation", g_variant_new("()"),
                G_VARIANT_TYPE("(ssss)"),
                [answer = std::move(answer)](const Reply& reply) { answer(reply.value); });
  }

  void show(std::string_view command, const nlohmann::json& args, const Responder& respond) {
    const std::string* title = text_arg(args, "title");
    if (!title) return respond(invalid_argument(command, "title", "expected a text"));
    const std::string* body = text_arg(args, "body");
    if (!body && present_and_not_null(args, "body"))
      return respond(invalid_argument(command, "body", "expected a text"));
    // Held by a copyable owner: the continuation may wait for the server's capabilities.
    std::shared_ptr<GCancellable> cancellable(
        static_cast<GCancellable*>(g_object_ref(cancellable_.get())), g_object_unref);
    with_body_markup([cancellable, app_name = app_name_, title = *title,
                      body = body ? *body : std::string(), respond](Result<bool> markup) {
      if (!markup.ok()) return respond(error(markup.error()));
      const auto text = services::notification_text(title, body, *markup);
      GVariant* parameters =
          g_variant_new("(susss@as@a{sv}i)", app_name.c_str(), guint32{0}, "", text.summary.c_str(),
                        text.body.c_str(), empty_array("s"), empty_array("{sv}"), gint32{-1});
      call_server(cancellable.get(), "Notify", parameters, G_VARIANT_TYPE("(u)"),
                  [respond](const Reply& reply) {
                    if (reply.value) return respond(kNull);
                    respond(error(reply.failure));
                  });
    });
  }

  // Whether the server reads the body as markup, asked once; a notification that comes while the
  // question is out waits for the answer. A server that cannot answer it would not show the
  // notification either, so the notification fails with its error (and the next one asks again).
  void with_body_markup(std::function<void(Result<bool>)> then) {
    auto capabilities = capabilities_;
    if (capabilities->body_markup) return then(*capabilities->body_markup);
    capabilities->waiting.push_back(std::move(then));
    if (capabilities->asking) return;
    capabilities->asking = true;
    call_server(cancellable_.get(), "GetCapabilities", g_variant_new("()"), G_VARIANT_TYPE("(as)"),
                [capabilities](const Reply& reply) {
                  capabilities->asking = false;
                  Result<bool> markup = error(reply.failure);
                  if (reply.value) {
                    capabilities->body_markup =
                        services::reads_body_markup(strings_of(reply.value));
                    markup = *capabilities->body_markup;
                  }
                  auto waiting = std::move(capabilities->waiting);
                  capabilities->waiting.clear();
                  for (auto& next : waiting) next(markup);
                });
  }

  struct Capabilities {
    std::optional<bool> body_markup;
    bool asking = false;
    std::vector<std::function<void(Result<bool>)>> waiting;
  };

  std::string app_name_;
  GRef<GCancellable> cancellable_ = adopt(g_cancellable_new());
  std::shared_ptr<Capabilities> capabilities_ = std::make_shared<Capabilities>();
};

}  // namespace

std::unique_ptr<Service> make_notification_service() { return std::make_unique<Notifications>(); }

}  // namespace host::platform
