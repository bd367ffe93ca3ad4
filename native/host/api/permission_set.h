#pragma once
// Which host commands each window may call: the granted commands, each with the window labels it
// is granted to and where the calling page must come from, and the scopes attached to grants. The
// host checks every call of one of its commands against such a set; what it holds is the
// application's to say.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "host/api/command_scope.h"
#include "host/api/url_scope.h"
#include "host/api/wildcard_pattern.h"

namespace host {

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

}  // namespace host
