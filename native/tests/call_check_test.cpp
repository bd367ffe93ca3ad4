/*
 * Checks the command gate. check_host_command decides whether a window may call a named host
 * command, and check_app_command decides the same for the application's own commands. Both take a
 * permission authority and a CallContext holding the window label and whether the page is local or
 * remote. Most tests share one authority built from the built-in catalogue and set. Others build
 * their own from an edited set to show how denials and the checkAppCommands switch change the
 * outcome. Refusals shown all use the same "Command ... not allowed by ACL" text.
 */
#include "host/api/call_check.h"

#include <gtest/gtest.h>

#include "config/host_commands.h"
#include "config/permission_authority.h"
#include "config/permission_set.h"

namespace {

using host::CallContext;
using host::PageOrigin;

// A function-local static builds the shared authority once, on first use, and every test after
// that reads the same instance.
const config::PermissionAuthority& authority() {
  static const config::PermissionAuthority built = [] {
    auto catalogue = config::build_permission_catalogue();
    auto set = config::build_permission_set(catalogue);
    return config::make_permission_authority(std::move(catalogue), std::move(*set));
  }();
  return built;
}

// The label fills both of the first two fields; a local page carries no URL.
CallContext local(std::string_view label) { return {label, label, PageOrigin::Local, {}}; }
// The label stays the same as in local, so only the origin and the page URL differ between the two
// contexts.
CallContext remote(std::string_view label) {
  return {label, label, PageOrigin::Remote, "https://example.com/page.html"};
}

// One row: window label, full command id, and whether the built-in grants allow that pair.
struct HostCall {
  const char* label;
  const char* command;
  bool allowed;
};

class HostCallTest : public testing::TestWithParam<HostCall> {};

TEST_P(HostCallTest, FromALocalPage) {
  const auto& c = GetParam();
  auto result = host::check_host_command(authority(), local(c.label), c.command);
  EXPECT_EQ(result.ok(), c.allowed) << c.label << " " << c.command;
  if (!result.ok()) {
    EXPECT_EQ(result.error(), std::string("Command ") + c.command + " not allowed by ACL");
  }
}

// "widget-focus", "widget-today" and "widget" pass while "widget-x" and "widget-focus2" fail, so
// the window patterns match whole labels, not prefixes. Command ids are compared exactly,
// including case and the "host:" prefix.
INSTANTIATE_TEST_SUITE_P(
    Grants, HostCallTest,
    testing::Values(HostCall{"widget-focus", "host:core:webview|create_webview_window", true},
                    HostCall{"widget-focus", "host:core:window|set_position", true},
                    HostCall{"widget-focus", "host:core:window|set_size", true},
                    HostCall{"widget-focus", "host:core:window|show", true},
                    HostCall{"widget-focus", "host:core:window|hide", true},
                    HostCall{"widget-focus", "host:notification|notify", true},
                    HostCall{"hub", "host:core:app|default_window_icon", true},
                    HostCall{"main", "host:core:window|internal_toggle_maximize", true},
                    HostCall{"alert", "host:core:window|set_focus", true},
                    HostCall{"widget", "host:core:window|set_ignore_cursor_events", true},
                    HostCall{"widget-today", "host:core:window|set_opacity", true},
                    HostCall{"capture", "host:http|fetch", true},
                    HostCall{"widget-today", "host:websocket|connect", true},
                    HostCall{"main", "host:autostart|enable", true},
                    HostCall{"main", "host:window-state|save_window_state", true},
                    // Refused to every window.
                    HostCall{"main", "host:core:window|close", false},
                    HostCall{"main", "host:core:window|minimize", false},
                    HostCall{"main", "host:core:window|set_title", false},
                    HostCall{"main", "host:core:window|create", false},
                    HostCall{"main", "host:core:app|exit", false},
                    HostCall{"main", "host:core:webview|create_webview", false},
                    HostCall{"hub", "host:global-shortcut|register", false},
                    HostCall{"hub", "host:global-shortcut|unregister_all", false},
                    HostCall{"main", "host:core:window|no_such_command", false},
                    HostCall{"main", "host:core:window|Show", false},
                    HostCall{"main", "core:window|show", false}, HostCall{"main", "quit", false},
                    // Labels are compared exactly.
                    HostCall{"Main", "host:core:window|show", false},
                    HostCall{" main", "host:core:window|show", false},
                    HostCall{"main ", "host:core:window|show", false},
                    HostCall{"widget-x", "host:core:window|show", false},
                    HostCall{"widget-focus2", "host:core:window|show", false},
                    HostCall{"", "host:core:window|show", false}));

// Walks every granted command and shows that none passes from a remote page, even under "main", a
// label the local rows accept.
TEST(CallCheck, RemotePageIsRefusedEveryHostCommand) {
  for (const auto& [id, grants] : authority().grantedCommands) {
    auto result = host::check_host_command(authority(), remote("main"), id);
    ASSERT_FALSE(result.ok()) << id;
    EXPECT_EQ(result.error(), "Command " + id + " not allowed by ACL");
  }
}

// These commands pass for any label, even one no grant names, as long as the page is local; from a
// remote page they are refused like host commands.
TEST(CallCheck, NativeCommandsAreExemptOnlyForLocalPages) {
  for (const char* name : {"quit", "open_url", "token_set", "token_get", "token_delete",
                           "open_window", "idle_seconds"}) {
    EXPECT_TRUE(host::check_app_command(authority(), local("main"), name).ok()) << name;
    EXPECT_TRUE(host::check_app_command(authority(), local("unknown-window"), name).ok());
    auto refused = host::check_app_command(authority(), remote("main"), name);
    ASSERT_FALSE(refused.ok()) << name;
    EXPECT_EQ(refused.error(), std::string("Command ") + name + " not allowed by ACL");
  }
}

// A grant can point at a scope. fetch_send's grant names scope 3, whose allow list holds two
// entries, while a grant without a scope yields a null scope pointer.
TEST(CallCheck, GrantedHttpCommandCarriesItsScope) {
  auto granted = host::check_host_command(authority(), local("hub"), "host:http|fetch_send");
  ASSERT_TRUE(granted.ok());
  ASSERT_NE(granted->scope, nullptr);
  EXPECT_EQ(granted->grant->scopeId, 3u);
  EXPECT_EQ(granted->scope->allow.size(), 2u);

  auto unscoped = host::check_host_command(authority(), local("hub"), "host:core:window|show");
  ASSERT_TRUE(unscoped.ok());
  EXPECT_EQ(unscoped->scope, nullptr);
}

// Copying show's grant into deniedCommands makes show refused while hide, which has no denial,
// still passes, so a denial outranks a matching grant.
TEST(CallCheck, DeniedCommandWinsOverItsGrant) {
  auto catalogue = config::build_permission_catalogue();
  auto set = config::build_permission_set(catalogue);
  ASSERT_TRUE(set.ok());
  auto denied = set->grantedCommands.at("host:core:window|show");
  set->deniedCommands.emplace("host:core:window|show", std::move(denied));
  auto with_deny = config::make_permission_authority(std::move(catalogue), std::move(*set));
  EXPECT_FALSE(host::check_host_command(with_deny, local("main"), "host:core:window|show").ok());
  EXPECT_TRUE(host::check_host_command(with_deny, local("main"), "host:core:window|hide").ok());
}

// With checkAppCommands set, app commands go through the grants as well, and "quit" is then
// refused even from a local page.
TEST(CallCheck, CheckedAppCommandsNeedAGrantEvenFromLocalPages) {
  auto catalogue = config::build_permission_catalogue();
  auto set = config::build_permission_set(catalogue);
  ASSERT_TRUE(set.ok());
  set->checkAppCommands = true;
  auto checked = config::make_permission_authority(std::move(catalogue), std::move(*set));
  EXPECT_FALSE(host::check_app_command(checked, local("main"), "quit").ok());
}

// Collects every id the service table can produce with host_command_id and checks that each
// granted id is among them.
TEST(CallCheck, EveryGrantedCommandIsAHostCommandOfTheTable) {
  std::set<std::string> known;
  for (const auto& service : config::host_services())
    for (auto command : service.commands)
      known.insert(config::host_command_id(service.key, command));
  for (const auto& [id, grants] : authority().grantedCommands)
    EXPECT_TRUE(known.contains(id)) << id;
}

}  // namespace
