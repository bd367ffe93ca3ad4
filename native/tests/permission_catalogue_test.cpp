/*
 * Checks build_permission_catalogue, a map from service key to manifest, against
 * config::host_services(). Also checks resolve_permission, which turns a permission or default-set
 * identifier into a list of ServiceCommand. Each service must have one allow- and one deny-
 * permission per command, a default set named "<key>:default", and no groups or global scope
 * schema. Further tests fix the totals, the order in which default sets expand, and the exact
 * error text for identifiers that are not in the catalogue.
 */
#include "config/permission_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "config/host_commands.h"

namespace {

using config::build_permission_catalogue;
using config::resolve_permission;
using config::ServiceCommand;

// Flattens commands to "service|command" strings so whole lists can be compared and searched.
std::vector<std::string> commands_of(const std::vector<ServiceCommand>& resolved) {
  std::vector<std::string> out;
  for (const auto& c : resolved) out.push_back(c.service + "|" + c.command);
  return out;
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Byte order puts "core" before "core:app" because a prefix sorts first, and "core:window" before
// "global-shortcut" because 'c' < 'g'.
TEST(PermissionCatalogue, SixteenServicesInByteOrder) {
  const auto catalogue = build_permission_catalogue();
  std::vector<std::string> keys;
  for (const auto& [key, manifest] : catalogue) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "autostart", "core", "core:app", "core:event", "core:image", "core:menu",
                      "core:path", "core:resources", "core:tray", "core:webview", "core:window",
                      "global-shortcut", "http", "notification", "websocket", "window-state"}));
}

// 201 commands give 2 × 201 = 402 permissions, and core:window alone has 160, that is 80 commands.
TEST(PermissionCatalogue, EveryCommandHasOneAllowingAndOneDenyingPermission) {
  const auto catalogue = build_permission_catalogue();
  size_t commands = 0, permissions = 0, members = 0;
  for (const auto& service : config::host_services()) {
    const auto& manifest = catalogue.at(std::string(service.key));
    EXPECT_EQ(manifest.permissions.size(), service.commands.size() * 2) << service.key;
    std::set<std::string> allowed, denied;
    for (const auto& [key, p] : manifest.permissions) {
      EXPECT_EQ(key, p.identifier);
      // Each permission names exactly one command, either on its allow list or on its deny list.
      EXPECT_EQ(p.allowCommands.size() + p.denyCommands.size(), 1u) << key;
      EXPECT_FALSE(p.description || p.scope.allow || p.scope.deny || p.platforms || p.version);
      for (const auto& c : p.allowCommands) allowed.insert(c);
      for (const auto& c : p.denyCommands) denied.insert(c);
    }
    // Equal allow and deny sets, sized like the command list, mean each command appears once on
    // each side.
    EXPECT_EQ(allowed, denied) << service.key;
    EXPECT_EQ(allowed.size(), service.commands.size()) << service.key;
    ASSERT_TRUE(manifest.defaultSet) << service.key;
    EXPECT_EQ(manifest.defaultSet->identifier, std::string(service.key) + ":default");
    // The description is present but empty rather than missing.
    EXPECT_EQ(manifest.defaultSet->description, "");
    EXPECT_TRUE(manifest.groups.empty());
    EXPECT_FALSE(manifest.globalScopeSchema);
    commands += service.commands.size();
    permissions += manifest.permissions.size();
    members += manifest.defaultSet->members.size();
  }
  EXPECT_EQ(commands, 201u);
  EXPECT_EQ(permissions, 402u);
  EXPECT_EQ(members, 131u);
  EXPECT_EQ(catalogue.at("core:window").permissions.size(), 160u);
}

TEST(PermissionCatalogue, PermissionNamesFollowTheCommand) {
  const auto catalogue = build_permission_catalogue();
  const auto& p = catalogue.at("core:window").permissions.at("core:window:allow-set-focus");
  EXPECT_EQ(p.allowCommands, std::vector<std::string>{"set_focus"});
  EXPECT_TRUE(p.denyCommands.empty());
  const auto& d = catalogue.at("http").permissions.at("http:deny-fetch-read-body");
  EXPECT_EQ(d.denyCommands, std::vector<std::string>{"fetch_read_body"});
}

// The core set lists the nine sub-service defaults in this order, not in byte order. Resolving it
// gives 92 commands and starts with core:path, so expansion follows member order.
TEST(PermissionCatalogue, CombinedBuiltInDefaultSetGivesNinetyTwoCommands) {
  const auto catalogue = build_permission_catalogue();
  EXPECT_EQ(catalogue.at("core").defaultSet->members,
            (std::vector<std::string>{
                "core:path:default", "core:event:default", "core:window:default",
                "core:webview:default", "core:app:default", "core:image:default",
                "core:resources:default", "core:menu:default", "core:tray:default"}));
  auto resolved = resolve_permission(catalogue, "core:default");
  ASSERT_TRUE(resolved) << resolved.error();
  EXPECT_EQ(resolved->size(), 92u);
  EXPECT_EQ(resolved->front(), (ServiceCommand{"core:path", "resolve_directory"}));
}

TEST(PermissionCatalogue, DefaultSetsLeaveOutTheRiskyCommands) {
  const auto catalogue = build_permission_catalogue();
  // A failed resolution counts as a test failure and yields an empty list, so the checks below
  // still run.
  auto resolve = [&](const char* id) {
    auto r = resolve_permission(catalogue, id);
    EXPECT_TRUE(r) << id;
    return r ? commands_of(*r) : std::vector<std::string>{};
  };
  EXPECT_TRUE(resolve("global-shortcut:default").empty());
  EXPECT_FALSE(contains(resolve("core:app:default"), "core:app|default_window_icon"));
  EXPECT_FALSE(contains(resolve("core:webview:default"), "core:webview|create_webview_window"));
  const auto window = resolve("core:window:default");
  // Six listed window commands, including show, hide and destroy, are among those outside the 28
  // the default grants.
  EXPECT_EQ(window.size(), 28u);
  for (const char* c : {"show", "hide", "set_focus", "set_position", "set_size", "destroy"})
    EXPECT_FALSE(contains(window, std::string("core:window|") + c)) << c;
  // The http default grants all five fetch commands, in this order.
  EXPECT_EQ(resolve("http:default"),
            (std::vector<std::string>{"http|fetch", "http|fetch_cancel", "http|fetch_send",
                                      "http|fetch_read_body", "http|fetch_cancel_body"}));
}

TEST(PermissionCatalogue, UnknownServicesAndOwnCommandsHaveNoEntry) {
  const auto catalogue = build_permission_catalogue();
  // A service with no entry in the catalogue, a shell command name, and a made-up permission name
  // all fail with the same message.
  EXPECT_FALSE(catalogue.contains("single-instance"));
  for (const char* id : {"single-instance:default", "core:app:allow-open-window", "open_window",
                         "core:window:allow-nothing"}) {
    auto r = resolve_permission(catalogue, id);
    ASSERT_FALSE(r) << id;
    EXPECT_EQ(r.error(), std::string("unknown permission ") + id);
  }
}

// A deny permission resolves successfully, to an empty list rather than an error.
TEST(PermissionCatalogue, DenyingPermissionResolvesToNoCommand) {
  const auto catalogue = build_permission_catalogue();
  auto r = resolve_permission(catalogue, "core:window:deny-show");
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->empty());
}

}  // namespace
