/*
 * Turns a fixed grant list into the host's permission set. Each grant is resolved through the
 * catalogue to service commands, each command becomes a host command id, and each id gets a single
 * grant for the window label patterns in a local context. Commands from the HTTP grant also
 * receive a numbered scope each, and one HTTP URL scope is registered per number. A command
 * reached by two grants makes the build fail instead of being merged.
 */
#include "config/permission_set.h"

#include <algorithm>

#include "config/host_commands.h"

namespace config {

namespace {

// Kept in ascending byte order, as the header promises; "widget" sorts before "widget-braindump"
// because it is a prefix of it.
constexpr std::string_view kWindowLabels[] = {"alert",
                                              "capture",
                                              "hub",
                                              "main",
                                              "widget",
                                              "widget-braindump",
                                              "widget-capture",
                                              "widget-checkin",
                                              "widget-focus",
                                              "widget-reminder",
                                              "widget-today"};

struct Grant {
  std::string_view permission;
  bool http_scope = false;  // each command of the set gets a scope of its own
};

// What the windows are granted: every built-in service's default set, the window changes the
// pages make (widgets, popups, click-through), and the default sets of the added services except
// the global hotkey, which only the shell's native code uses.
constexpr Grant kGrants[] = {
    {"core:default"},
    {"core:app:allow-default-window-icon"},
    {"core:webview:allow-create-webview-window"},
    {"core:window:allow-destroy"},
    {"core:window:allow-hide"},
    {"core:window:allow-show"},
    {"core:window:allow-set-focus"},
    {"core:window:allow-set-position"},
    {"core:window:allow-set-size"},
    {"core:window:allow-set-always-on-top"},
    {"core:window:allow-set-always-on-bottom"},
    {"core:window:allow-set-ignore-cursor-events"},
    {"core:window:allow-set-opacity"},
    {"core:window:allow-start-dragging"},
    {"autostart:default"},
    {"http:default", true},
    {"notification:default"},
    {"websocket:default"},
    {"window-state:default"},
};

// One granted host command before it becomes a grant; scope_id is set only for commands from an
// http_scope grant.
struct Resolved {
  std::string id;
  std::optional<uint64_t> scope_id;
};

host::Result<std::vector<host::WildcardPattern>> compile_labels(
    std::span<const std::string_view> labels) {
  std::vector<host::WildcardPattern> patterns;
  patterns.reserve(labels.size());
  for (std::string_view label : labels) {
    auto pattern = host::WildcardPattern::compile(label);
    // The first label that fails to compile fails the whole list.
    if (!pattern) return host::error(pattern.error());
    patterns.push_back(std::move(*pattern));
  }
  return patterns;
}

}  // namespace

std::span<const std::string_view> permitted_window_labels() { return kWindowLabels; }

host::CommandScope http_url_scope() {
  host::CommandScope scope;
  // Two allow entries, one per scheme, each with any host and any port; this same scope is
  // registered under every numbered id.
  scope.allow = {nlohmann::json{{"url", "http://*:*"}}, nlohmann::json{{"url", "https://*:*"}}};
  return scope;
}

host::Result<host::PermissionSet> build_permission_set(
    const PermissionCatalogue& catalogue, std::span<const std::string_view> window_labels) {
  std::vector<Resolved> resolved;
  resolved.reserve(160);
  // Scope ids start at 1, so after the loop next_scope - 1 is the count handed out: 3 HTTP
  // commands get ids 1 to 3 and leave next_scope at 4.
  uint64_t next_scope = 1;
  for (const Grant& grant : kGrants) {
    auto commands = resolve_permission(catalogue, grant.permission);
    // A grant the catalogue does not hold fails the build with the resolver's error.
    if (!commands) return host::error(commands.error());
    for (const ServiceCommand& c : *commands) {
      Resolved r{host_command_id(c.service, c.command), std::nullopt};
      // Scope ids follow the default set's member order, not the identifiers' order.
      if (grant.http_scope) r.scope_id = next_scope++;
      resolved.push_back(std::move(r));
    }
  }
  // Sorting by id puts duplicates next to each other for adjacent_find and feeds the ids to the
  // map in ascending order.
  std::sort(resolved.begin(), resolved.end(),
            [](const Resolved& a, const Resolved& b) { return a.id < b.id; });

  auto twice =
      std::adjacent_find(resolved.begin(), resolved.end(),
                         [](const Resolved& a, const Resolved& b) { return a.id == b.id; });
  // A command granted twice, for example alone and again through a default set, is refused rather
  // than merged; only the first duplicate is named.
  if (twice != resolved.end()) return host::error("host command " + twice->id + " granted twice");

  host::PermissionSet set;
  for (Resolved& r : resolved) {
    // Compiled anew for each command so that each grant owns its own patterns; a bad label fails
    // on the first command.
    auto patterns = compile_labels(window_labels);
    if (!patterns) return host::error(patterns.error());
    std::vector<host::CommandGrant> grants(1);
    grants[0].scopeId = r.scope_id;
    grants[0].windowPatterns = std::move(*patterns);
    grants[0].context = host::LocalContext{};
    // Ids arrive ascending and unique, which suits the end hint.
    set.grantedCommands.emplace_hint(set.grantedCommands.end(), std::move(r.id), std::move(grants));
  }
  // One identical URL scope per id handed out; with no HTTP commands the loop adds none.
  for (uint64_t id = 1; id < next_scope; ++id) set.commandScopes.emplace(id, http_url_scope());
  set.checkAppCommands = false;
  return set;
}

// Uses the eleven built-in window labels.
host::Result<host::PermissionSet> build_permission_set(const PermissionCatalogue& catalogue) {
  return build_permission_set(catalogue, permitted_window_labels());
}

}  // namespace config
