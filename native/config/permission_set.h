#pragma once
// Which host commands each window may call: the granted commands, each with the window labels it
// is granted to and where the calling page must come from, and the scopes attached to grants.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "config/command_scope.h"
#include "config/permission_catalogue.h"
#include "config/url_scope.h"
#include "config/wildcard_pattern.h"
#include "host/api/result.h"

namespace config {

// A page that the application serves itself.
struct LocalContext {};
// A page loaded from an outside address matching the pattern.
struct RemoteContext {
  UrlPattern url;
};
using ExecutionContext = std::variant<LocalContext, RemoteContext>;

struct CommandGrant {
  std::optional<uint64_t> scopeId;
  std::vector<WildcardPattern> windowPatterns;
  std::vector<WildcardPattern> webviewPatterns;
  ExecutionContext context;
};

// Host command identifier ("host:<service>|<command>") to its grants.
using CommandGrants = std::map<std::string, std::vector<CommandGrant>, std::less<>>;
using CommandScopes = std::map<uint64_t, CommandScope>;
using ServiceScopes = std::map<std::string, CommandScope, std::less<>>;

struct PermissionSet {
  CommandGrants grantedCommands;
  CommandGrants deniedCommands;
  CommandScopes commandScopes;
  ServiceScopes globalScopes;
  // When on, the application's own commands are checked like host commands.
  bool checkAppCommands = false;
};

// The labels of the windows that may call host commands: the four configured windows and the
// seven widget windows, in ascending byte order.
std::span<const std::string_view> permitted_window_labels();

// The set that the built-in grant list resolves to over `catalogue`, every grant with its own
// freshly compiled patterns of `window_labels`. Fails when a label pattern does not compile or a
// granted permission is not in the catalogue.
host::Result<PermissionSet> build_permission_set(const PermissionCatalogue& catalogue,
                                                 std::span<const std::string_view> window_labels);
host::Result<PermissionSet> build_permission_set(const PermissionCatalogue& catalogue);

// The scope of the HTTP client's commands: any http or https address.
CommandScope http_url_scope();

}  // namespace config
