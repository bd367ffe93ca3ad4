// Stand-ins for the desktop's notification server and tray watcher on the session bus, for
// end-to-end tests. Every method call is appended to the log file as one JSON line:
//   {"service":"notifications"|"watcher","method":...,"sender":...,"args":[...]}
// Prints "ready" on standard output once both bus names are owned; ends on SIGTERM or SIGINT.
// With --stuck the notification server logs its calls but never answers them, like a server
// that holds the name and hangs.
//
// usage: desktop_doubles [--stuck] <log-file>

#include <gio/gio.h>
#include <glib-unix.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// Introspection data for the notification interface; the two signals are declared, but this
// program never emits them.
constexpr const char* kNotificationsXml =
    "<node><interface name='org.freedesktop.Notifications'>"
    "<method name='GetCapabilities'><arg type='as' direction='out'/></method>"
    "<method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/>"
    "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='as' direction='in'/><arg type='a{sv}' direction='in'/>"
    "<arg type='i' direction='in'/><arg type='u' direction='out'/></method>"
    "<method name='CloseNotification'><arg type='u' direction='in'/></method>"
    "<method name='GetServerInformation'><arg type='s' direction='out'/>"
    "<arg type='s' direction='out'/><arg type='s' direction='out'/>"
    "<arg type='s' direction='out'/></method>"
    "<signal name='NotificationClosed'><arg type='u'/><arg type='u'/></signal>"
    "<signal name='ActionInvoked'><arg type='u'/><arg type='s'/></signal>"
    "</interface></node>";

// Watcher interface; on_watcher_property serves its properties, and on_watcher_call emits only the
// item-registered signal.
constexpr const char* kWatcherXml =
    "<node><interface name='org.kde.StatusNotifierWatcher'>"
    "<method name='RegisterStatusNotifierItem'><arg type='s' direction='in'/></method>"
    "<method name='RegisterStatusNotifierHost'><arg type='s' direction='in'/></method>"
    "<property name='RegisteredStatusNotifierItems' type='as' access='read'/>"
    "<property name='IsStatusNotifierHostRegistered' type='b' access='read'/>"
    "<property name='ProtocolVersion' type='i' access='read'/>"
    "<signal name='StatusNotifierItemRegistered'><arg type='s'/></signal>"
    "<signal name='StatusNotifierItemUnregistered'><arg type='s'/></signal>"
    "<signal name='StatusNotifierHostRegistered'/>"
    "</interface></node>";

// State shared by every callback through the user-data pointer; one instance lives in main for the
// whole run.
struct Doubles {
  FILE* log = nullptr;
  GMainLoop* loop = nullptr;
  // Ids start at 1 and go up by one with each answered Notify call.
  guint32 next_id = 1;
  // Number of bus names acquired so far; "ready" is printed when it reaches two.
  int owned = 0;
  bool stuck = false;
  // Invocations held in stuck mode; each keeps its reference until main releases it after the loop
  // ends.
  std::vector<GDBusMethodInvocation*> unanswered;
  // Registered items as the bus name followed directly by the object path, in registration order,
  // with duplicates kept.
  std::vector<std::string> items;
};

// Converts a D-Bus value for the log. Variants are unwrapped; strings, paths and signatures become
// strings; the listed numeric types keep their value; string-keyed dictionaries become objects;
// other containers become arrays; anything else falls back to GLib's printed form. A Notify
// parameter tuple therefore logs as an array whose hints entry is an object.
nlohmann::json to_json(GVariant* value) {
  if (g_variant_is_of_type(value, G_VARIANT_TYPE_VARIANT)) {
    GVariant* inner = g_variant_get_variant(value);
    auto out = to_json(inner);
    g_variant_unref(inner);
    return out;
  }
  if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING) ||
      g_variant_is_of_type(value, G_VARIANT_TYPE_OBJECT_PATH) ||
      g_variant_is_of_type(value, G_VARIANT_TYPE_SIGNATURE))
    return g_variant_get_string(value, nullptr);
  if (g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN))
    return bool(g_variant_get_boolean(value));
  if (g_variant_is_of_type(value, G_VARIANT_TYPE_BYTE)) return g_variant_get_byte(value);
  if (g_variant_is_of_type(value, G_VARIANT_TYPE_INT32)) return g_variant_get_int32(value);
  if (g_variant_is_of_type(value, G_VARIANT_TYPE_UINT32)) return g_variant_get_uint32(value);
  if (g_variant_is_of_type(value, G_VARIANT_TYPE_INT64)) return g_variant_get_int64(value);
  if (g_variant_is_of_type(value, G_VARIANT_TYPE_UINT64)) return g_variant_get_uint64(value);
  if (g_variant_is_of_type(value, G_VARIANT_TYPE_DOUBLE)) return g_variant_get_double(value);
  // "a{s*}" matches a string-keyed dictionary of any value type. It must be tested before the
  // general container case, or hints would log as an array of pairs.
  if (g_variant_is_of_type(value, G_VARIANT_TYPE("a{s*}"))) {
    nlohmann::json object = nlohmann::json::object();
    GVariantIter iter;
    g_variant_iter_init(&iter, value);
    // The entry, key and value each hold their own reference, hence the three unrefs in each pass.
    while (GVariant* entry = g_variant_iter_next_value(&iter)) {
      GVariant* key = g_variant_get_child_value(entry, 0);
      GVariant* item = g_variant_get_child_value(entry, 1);
      object[g_variant_get_string(key, nullptr)] = to_json(item);
      g_variant_unref(key);
      g_variant_unref(item);
      g_variant_unref(entry);
    }
    return object;
  }
  if (g_variant_is_container(value)) {
    nlohmann::json list = nlohmann::json::array();
    const gsize n = g_variant_n_children(value);
    for (gsize i = 0; i < n; ++i) {
      GVariant* child = g_variant_get_child_value(value, i);
      list.push_back(to_json(child));
      g_variant_unref(child);
    }
    return list;
  }
  // Reached for types with no JSON branch above, such as 16-bit integers or file handles; the type
  // annotations keep them apart in the log.
  gchar* printed = g_variant_print(value, TRUE);
  nlohmann::json out = printed;
  g_free(printed);
  return out;
}

// Writes one JSON line per call. Fields in extra are merged over the standard four, so an extra
// key of the same name replaces it.
void record(Doubles& d, const char* service, const char* method, const char* sender,
            GVariant* params, nlohmann::json extra = nullptr) {
  nlohmann::json line = {{"service", service},
                         {"method", method},
                         {"sender", sender ? sender : ""},
                         {"args", params ? to_json(params) : nlohmann::json::array()}};
  if (!extra.is_null()) line.update(extra);
  // The replace handler turns invalid UTF-8 in a caller's strings into replacement characters
  // instead of throwing inside a D-Bus callback.
  std::fprintf(d.log, "%s\n",
               line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
  // Flushed after each line, so a test reading the log sees each call as soon as it is handled.
  std::fflush(d.log);
}

void on_notifications_call(GDBusConnection*, const gchar* sender, const gchar*, const gchar*,
                           const gchar* method, GVariant* params, GDBusMethodInvocation* call,
                           gpointer data) {
  auto& d = *static_cast<Doubles*>(data);
  const std::string m = method;
  // In stuck mode every method, Notify included, is logged without an id and left pending.
  if (d.stuck) {
    record(d, "notifications", method, sender, params);
    // Kept, never answered: the caller waits until its own time-out.
    d.unanswered.push_back(call);
    return;
  }
  if (m == "Notify") {
    // The id is taken before logging, so the log line and the reply carry the same number.
    const guint32 id = d.next_id++;
    record(d, "notifications", method, sender, params, {{"id", id}});
    g_dbus_method_invocation_return_value(call, g_variant_new("(u)", id));
    return;
  }
  record(d, "notifications", method, sender, params);
  if (m == "GetCapabilities") {
    // Fixed capability list; the trailing null ends the string vector that the ^as format reads.
    const gchar* caps[] = {"body", "body-markup", nullptr};
    g_dbus_method_invocation_return_value(call, g_variant_new("(^as)", caps));
  } else if (m == "GetServerInformation") {
    g_dbus_method_invocation_return_value(
        call, g_variant_new("(ssss)", "desktop-doubles", "velmora-tests", "1.0", "1.2"));
  } else {
    // CloseNotification and any other method get an empty reply.
    g_dbus_method_invocation_return_value(call, nullptr);
  }
}

void on_watcher_call(GDBusConnection* connection, const gchar* sender, const gchar* path,
                     const gchar* iface, const gchar* method, GVariant* params,
                     GDBusMethodInvocation* call, gpointer data) {
  auto& d = *static_cast<Doubles*>(data);
  // Only item registration changes state; host registration is logged and answered but not
  // remembered.
  if (std::string(method) == "RegisterStatusNotifierItem") {
    const gchar* given = nullptr;
    g_variant_get(params, "(&s)", &given);
    // An item may name its object path only; its bus name is then the caller's.
    const std::string bus = given[0] == '/' ? sender : given;
    // For example, "/tray" sent by ":1.42" is stored as ":1.42/tray", and "org.x.Item" is stored
    // as "org.x.Item/StatusNotifierItem".
    const std::string object = given[0] == '/' ? given : "/StatusNotifierItem";
    d.items.push_back(bus + object);
    record(d, "watcher", method, sender, params, {{"item", {{"bus", bus}, {"path", object}}}});
    // A null destination broadcasts the signal on the called path and interface; its argument is
    // the combined bus-and-path string.
    g_dbus_connection_emit_signal(connection, nullptr, path, iface, "StatusNotifierItemRegistered",
                                  g_variant_new("(s)", d.items.back().c_str()), nullptr);
  } else {
    record(d, "watcher", method, sender, params);
  }
  // Every watcher method gets an empty reply after it is logged.
  g_dbus_method_invocation_return_value(call, nullptr);
}

// The host is always reported as registered. Any property other than the first two gets the list
// of registered items.
GVariant* on_watcher_property(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                              const gchar* property, GError**, gpointer data) {
  auto& d = *static_cast<Doubles*>(data);
  const std::string p = property;
  if (p == "IsStatusNotifierHostRegistered") return g_variant_new_boolean(TRUE);
  if (p == "ProtocolVersion") return g_variant_new_int32(0);
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE("as"));
  for (const auto& item : d.items) g_variant_builder_add(&builder, "s", item.c_str());
  return g_variant_builder_end(&builder);
}

// Parses the XML and registers its first interface at path, with the shared Doubles as user data.
// On either failure it prints GLib's message and returns false.
bool export_object(GDBusConnection* connection, const char* xml, const char* path,
                   const GDBusInterfaceVTable* table, Doubles& d) {
  GError* failure = nullptr;
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(xml, &failure);
  if (!node) {
    std::fprintf(stderr, "desktop_doubles: %s\n", failure->message);
    g_error_free(failure);
    return false;
  }
  const guint id = g_dbus_connection_register_object(connection, path, node->interfaces[0], table,
                                                     &d, nullptr, &failure);
  // The node info can be released right after registration, because registration keeps its own
  // reference to the interface info.
  g_dbus_node_info_unref(node);
  if (!id) {
    std::fprintf(stderr, "desktop_doubles: %s\n", failure->message);
    g_error_free(failure);
    return false;
  }
  return true;
}

void on_name_acquired(GDBusConnection*, const gchar*, gpointer data) {
  auto& d = *static_cast<Doubles*>(data);
  // Called once per name; the second call, whichever name it is for, prints ready.
  if (++d.owned == 2) {
    std::printf("ready\n");
    std::fflush(stdout);
  }
}

// Losing a name, or failing to get it, ends the main loop, so the process stops rather than
// serving only one of the two services.
void on_name_lost(GDBusConnection*, const gchar* name, gpointer data) {
  std::fprintf(stderr, "desktop_doubles: lost the bus name %s\n", name);
  g_main_loop_quit(static_cast<Doubles*>(data)->loop);
}

// Returning G_SOURCE_REMOVE drops the signal source after it first fires.
gboolean on_signal(gpointer data) {
  g_main_loop_quit(static_cast<Doubles*>(data)->loop);
  return G_SOURCE_REMOVE;
}

}  // namespace

int main(int argc, char** argv) {
  // --stuck is recognised only as the first of exactly two arguments; the log file is always the
  // last argument.
  const bool stuck = argc == 3 && std::string(argv[1]) == "--stuck";
  if (argc != 2 && !stuck) {
    std::fprintf(stderr, "usage: %s [--stuck] <log-file>\n", argv[0]);
    return 2;
  }
  const char* log_file = argv[argc - 1];
  Doubles d;
  d.stuck = stuck;
  // Opened for appending, so repeated runs add to the same log.
  d.log = std::fopen(log_file, "a");
  if (!d.log) {
    std::perror(log_file);
    return 1;
  }
  GError* failure = nullptr;
  GDBusConnection* connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &failure);
  if (!connection) {
    std::fprintf(stderr, "desktop_doubles: no session bus: %s\n", failure->message);
    g_error_free(failure);
    return 1;
  }
  static const GDBusInterfaceVTable notifications = {on_notifications_call, nullptr, nullptr, {}};
  static const GDBusInterfaceVTable watcher = {on_watcher_call, on_watcher_property, nullptr, {}};
  // Objects are exported before the names are requested, so a caller that sees a name already
  // owned finds both objects in place.
  if (!export_object(connection, kNotificationsXml, "/org/freedesktop/Notifications",
                     &notifications, d) ||
      !export_object(connection, kWatcherXml, "/StatusNotifierWatcher", &watcher, d))
    return 1;
  d.loop = g_main_loop_new(nullptr, FALSE);
  // The handlers are added before the loop runs, so SIGTERM or SIGINT from here on ends the loop
  // and leads to the cleanup below.
  g_unix_signal_add(SIGTERM, on_signal, &d);
  g_unix_signal_add(SIGINT, on_signal, &d);
  const guint a = g_bus_own_name_on_connection(connection, "org.freedesktop.Notifications",
                                               G_BUS_NAME_OWNER_FLAGS_NONE, on_name_acquired,
                                               on_name_lost, &d, nullptr);
  const guint b = g_bus_own_name_on_connection(connection, "org.kde.StatusNotifierWatcher",
                                               G_BUS_NAME_OWNER_FLAGS_NONE, on_name_acquired,
                                               on_name_lost, &d, nullptr);
  g_main_loop_run(d.loop);
  g_bus_unown_name(a);
  g_bus_unown_name(b);
  // Stuck invocations were never answered, so their references are dropped only here.
  for (auto* call : d.unanswered) g_object_unref(call);
  g_main_loop_unref(d.loop);
  g_object_unref(connection);
  std::fclose(d.log);
  return 0;
}
