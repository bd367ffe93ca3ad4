/*
 * Holds constant tables of command names for each host service and the functions that turn a
 * service and a command into call-channel and permission identifiers. Each service names its full
 * command list and its default set; where the default set is a prefix of the list, it is a span
 * over the first entries of the same array, so the order inside those arrays decides what is
 * default. The `core` entry has no commands of its own and is marked combined, its default set
 * naming other services. Everything is constexpr, and `host_services` hands out a view of static
 * storage that stays valid for the program's life.
 */
#include "config/host_commands.h"

#include <array>

#include "host/api/call_route.h"

namespace config {

namespace {

using Names = std::string_view;

constexpr Names kAutostart[] = {"enable", "disable", "is_enabled"};

// Service keys, not command names: this is the default set of the combined `core` entry.
constexpr Names kCoreDefault[] = {"core:path",      "core:event", "core:window",
                                  "core:webview",   "core:app",   "core:image",
                                  "core:resources", "core:menu",  "core:tray"};

constexpr Names kApp[] = {"version",
                          "name",
                          "host_version",
                          "identifier",
                          "bundle_type",
                          "register_listener",
                          "remove_listener",
                          "supports_multiple_windows",
                          "app_hide",
                          "app_show",
                          "default_window_icon",
                          "exit",
                          "list_data_stores",
                          "remove_data_store",
                          "set_app_theme",
                          "set_dock_visibility"};
// The default set is the first eight names, `version` through `supports_multiple_windows`;
// inserting a name before that point changes what the default set holds.
constexpr std::span<const Names> kAppDefault{kApp, 8};

constexpr Names kEvent[] = {"listen", "unlisten", "emit", "emit_to"};

constexpr Names kImage[] = {"from_pixels", "from_bytes", "from_path", "rgba", "size"};

constexpr Names kMenu[] = {"new",
                           "append",
                           "prepend",
                           "insert",
                           "remove",
                           "remove_at",
                           "items",
                           "get",
                           "popup",
                           "create_default",
                           "set_as_app_menu",
                           "set_as_window_menu",
                           "text",
                           "set_text",
                           "is_enabled",
                           "set_enabled",
                           "set_accelerator",
                           "set_as_windows_menu",
                           "set_as_help_menu",
                           "is_checked",
                           "set_checked",
                           "set_icon"};

constexpr Names kPath[] = {"resolve_directory", "resolve", "normalize", "join",
                           "dirname",           "extname", "basename",  "is_absolute"};

constexpr Names kResources[] = {"close"};

constexpr Names kTray[] = {"new",
                           "get_by_id",
                           "remove_by_id",
                           "set_icon",
                           "set_menu",
                           "set_tooltip",
                           "set_title",
                           "set_visible",
                           "set_temp_dir_path",
                           "set_icon_as_template",
                           "set_image_as_template",
                           "set_show_menu_on_left_click"};

constexpr Names kWebview[] = {"get_all_webviews",
                              "webview_position",
                              "webview_size",
                              "internal_toggle_devtools",
                              "clear_all_browsing_data",
                              "create_webview",
                              "create_webview_window",
                              "print",
                              "reparent",
                              "set_webview_auto_resize",
                              "set_webview_background_color",
                              "set_webview_focus",
                              "set_webview_position",
                              "set_webview_size",
                              "set_webview_zoom",
                              "webview_close",
                              "webview_hide",
                              "webview_show"};
// The first four, `get_all_webviews` through `internal_toggle_devtools`, are the default set;
// creating, closing and setting commands lie outside it.
constexpr std::span<const Names> kWebviewDefault{kWebview, 4};

constexpr Names kWindow[] = {
    // The default set.
    "get_all_windows", "scale_factor", "inner_position", "outer_position", "inner_size",
    "outer_size", "is_fullscreen", "is_minimized", "is_maximized", "is_focused", "is_decorated",
    "is_resizable", "is_maximizable", "is_minimizable", "is_closable", "is_visible", "is_enabled",
    "title", "current_monitor", "primary_monitor", "monitor_from_point", "available_monitors",
    "cursor_position", "theme", "is_always_on_top", "activity_name", "scene_identifier",
    "internal_toggle_maximize",
    // Outside the default set.
    "center", "close", "create", "destroy", "hide", "maximize", "minimize",
    "request_user_attention", "set_always_on_bottom", "set_always_on_top", "set_background_color",
    "set_badge_count", "set_badge_label", "set_closable", "set_content_protected",
    "set_cursor_grab", "set_cursor_icon", "set_cursor_position", "set_cursor_visible",
    "set_decorations", "set_effects", "set_enabled", "set_focus", "set_focusable", "set_fullscreen",
    "set_fullscreen_on_monitor", "set_icon", "set_ignore_cursor_events", "set_max_size",
    "set_maximizable", "set_min_size", "set_minimizable", "set_opacity", "set_overlay_icon",
    "set_position", "set_progress_bar", "set_resizable", "set_shadow", "set_simple_fullscreen",
    "set_size", "set_size_constraints", "set_skip_taskbar", "set_theme", "set_title",
    "set_title_bar_style", "set_visible_on_all_workspaces", "show", "start_dragging",
    "start_resize_dragging", "toggle_maximize", "unmaximize", "unminimize"};
// Must equal the number of names under the default-set marker in `kWindow`, `get_all_windows`
// through `internal_toggle_maximize`; a wrong count silently moves commands into or out of the
// default set.
constexpr std::span<const Names> kWindowDefault{kWindow, 28};

constexpr Names kGlobalShortcut[] = {"is_registered", "register", "register_all", "unregister",
                                     "unregister_all"};

constexpr Names kHttp[] = {"fetch", "fetch_cancel", "fetch_send", "fetch_read_body",
                           "fetch_cancel_body"};

constexpr Names kNotification[] = {"is_permission_granted",
                                   "request_permission",
                                   "notify",
                                   "register_action_types",
                                   "register_listener",
                                   "remove_listener",
                                   "cancel",
                                   "get_pending",
                                   "remove_active",
                                   "get_active",
                                   "check_permissions",
                                   "show",
                                   "batch",
                                   "list_channels",
                                   "delete_channel",
                                   "create_channel",
                                   "permission_state"};

constexpr Names kWebsocket[] = {"connect", "send"};

constexpr Names kWindowState[] = {"filename", "restore_state", "save_window_state"};

// Kept in ascending byte order of keys: "core" sorts before "core:app" as its prefix,
// "core:webview" before "core:window" and "websocket" before "window-state" because 'e' precedes
// 'i'. Entries that pass the full array twice have every command in the default set, while
// `global-shortcut` has an empty default set.
constexpr std::array kServices = {
    HostService{"autostart", kAutostart, kAutostart},
    HostService{"core", {}, kCoreDefault, true},
    HostService{"core:app", kApp, kAppDefault},
    HostService{"core:event", kEvent, kEvent},
    HostService{"core:image", kImage, kImage},
    HostService{"core:menu", kMenu, kMenu},
    HostService{"core:path", kPath, kPath},
    HostService{"core:resources", kResources, kResources},
    HostService{"core:tray", kTray, kTray},
    HostService{"core:webview", kWebview, kWebviewDefault},
    HostService{"core:window", kWindow, kWindowDefault},
    HostService{"global-shortcut", kGlobalShortcut, {}},
    HostService{"http", kHttp, kHttp},
    HostService{"notification", kNotification, kNotification},
    HostService{"websocket", kWebsocket, kWebsocket},
    HostService{"window-state", kWindowState, kWindowState},
};

// The verb carries its own trailing '-', and only the command has '_' mapped to '-': core:window
// with set_position gives "core:window:allow-set-position". The reserve counts the one ':' added.
std::string permission_id(std::string_view service, std::string_view verb,
                          std::string_view command) {
  std::string id;
  id.reserve(service.size() + verb.size() + command.size() + 1);
  id.append(service).append(":").append(verb);
  for (char c : command) id.push_back(c == '_' ? '-' : c);
  return id;
}

}  // namespace

std::span<const HostService> host_services() { return kServices; }

// Unlike permission ids, the command keeps its underscores: core:window with set_position gives
// the prefix followed by "core:window|set_position"; the reserve counts the '|'.
std::string host_command_id(std::string_view service, std::string_view command) {
  std::string id;
  id.reserve(host::kHostCommandPrefix.size() + service.size() + command.size() + 1);
  id.append(host::kHostCommandPrefix).append(service).append("|").append(command);
  return id;
}

std::string allow_permission_id(std::string_view service, std::string_view command) {
  return permission_id(service, "allow-", command);
}

std::string deny_permission_id(std::string_view service, std::string_view command) {
  return permission_id(service, "deny-", command);
}

// For the combined entry this gives "core:default".
std::string default_set_id(std::string_view service) { return std::string(service) + ":default"; }

}  // namespace config
