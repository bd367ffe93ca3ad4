/*
 * Checks build_permission_set, which turns the catalogue into granted commands keyed
 * "host:<service>|<command>". Each key has a single grant, whose window patterns are the eleven
 * labels in order. The grant has no webview patterns, runs in a local context, and carries an
 * optional scope id that must exist in commandScopes. Further tests fix the per-service counts,
 * the numbering of the http scopes, and the error when a label pattern does not compile.
 */
#include "config/permission_set.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using config::build_permission_catalogue;
using config::build_permission_set;

// Listed in byte order; each grant's window patterns must come back in exactly this order.
const std::vector<std::string> kLabels = {"alert",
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

// Of the 135 grants, five carry a scope id, and each of those ids must be present in
// commandScopes.
TEST(PermissionSet, GrantsOneHundredThirtyFiveCommandsToTheElevenLabels) {
  const auto catalogue = build_permission_catalogue();
  auto set = build_permission_set(catalogue);
  ASSERT_TRUE(set) << set.error();
  EXPECT_EQ(set->grantedCommands.size(), 135u);
  EXPECT_TRUE(set->deniedCommands.empty());
  EXPECT_TRUE(set->globalScopes.empty());
  EXPECT_FALSE(set->checkAppCommands);
  size_t scoped = 0;
  for (const auto& [id, grants] : set->grantedCommands) {
    ASSERT_EQ(grants.size(), 1u) << id;
    const auto& grant = grants[0];
    std::vector<std::string> labels;
    for (const auto& p : grant.windowPatterns) labels.push_back(p.text());
    EXPECT_EQ(labels, kLabels) << id;
    EXPECT_TRUE(grant.webviewPatterns.empty());
    EXPECT_TRUE(std::holds_alternative<host::LocalContext>(grant.context));
    if (grant.scopeId) {
      ++scoped;
      EXPECT_TRUE(set->commandScopes.contains(*grant.scopeId));
    }
  }
  EXPECT_EQ(scoped, 5u);
}

TEST(PermissionSet, GrantCountsPerService) {
  auto set = build_permission_set(build_permission_catalogue());
  ASSERT_TRUE(set);
  std::map<std::string, int> per_service;
  // substr(5, ...) skips the five-character "host:" prefix and stops at '|':
  // "host:core:window|show" counts toward "core:window".
  for (const auto& [id, grants] : set->grantedCommands)
    ++per_service[id.substr(5, id.find('|') - 5)];
  // The counts add up to the 135 grants; core and global-shortcut have no entries.
  EXPECT_EQ(per_service, (std::map<std::string, int>{{"autostart", 3},
                                                     {"core:app", 9},
                                                     {"core:event", 4},
                                                     {"core:image", 5},
                                                     {"core:menu", 22},
                                                     {"core:path", 8},
                                                     {"core:resources", 1},
                                                     {"core:tray", 12},
                                                     {"core:webview", 5},
                                                     {"core:window", 39},
                                                     {"http", 5},
                                                     {"notification", 17},
                                                     {"websocket", 2},
                                                     {"window-state", 3}}));
}

// Scope ids 1 to 5 follow the order of the http default set, not byte order. commandScopes
// iterates by ascending id, and each scope allows any http or https host and port.
TEST(PermissionSet, HttpScopesFollowTheDefaultSetOrder) {
  auto set = build_permission_set(build_permission_catalogue());
  ASSERT_TRUE(set);
  const std::pair<const char*, uint64_t> expected[] = {{"host:http|fetch", 1},
                                                       {"host:http|fetch_cancel", 2},
                                                       {"host:http|fetch_send", 3},
                                                       {"host:http|fetch_read_body", 4},
                                                       {"host:http|fetch_cancel_body", 5}};
  for (const auto& [id, scope] : expected)
    EXPECT_EQ(set->grantedCommands.at(id)[0].scopeId, scope) << id;

  ASSERT_EQ(set->commandScopes.size(), 5u);
  uint64_t want = 1;
  for (const auto& [id, scope] : set->commandScopes) {
    EXPECT_EQ(id, want++);
    EXPECT_EQ(scope.allow,
              (std::vector<nlohmann::json>{{{"url", "http://*:*"}}, {{"url", "https://*:*"}}}));
    EXPECT_TRUE(scope.deny.empty());
  }
}

// The second argument replaces the default labels. Position 7 is the '[' in "widget-[focus",
// counting from 0.
TEST(PermissionSet, LabelPatternThatDoesNotCompileFailsTheBuild) {
  const std::string_view labels[] = {"main", "widget-[focus"};
  auto set = build_permission_set(build_permission_catalogue(), labels);
  ASSERT_FALSE(set);
  EXPECT_EQ(set.error(), "invalid pattern \"widget-[focus\": unclosed character set at position 7");
}

}  // namespace
