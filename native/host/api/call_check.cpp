/*
 * Decides whether a page's call may run. check_host_command first looks for a deny entry whose
 * context matches, then for a grant whose context and one of its label patterns match. It then
 * resolves that grant's scope id. check_app_command lets local pages through unless the set asks
 * for app commands to be checked; in every other case it applies the host check.
 */
#include "host/api/call_check.h"

namespace host {

namespace {

bool context_matches(const ExecutionContext& context, const CallContext& caller) {
  // A local grant matches only local pages. A remote grant needs a remote caller whose page URL
  // parses and matches the grant's pattern, so a URL that does not parse matches nothing.
  if (std::holds_alternative<LocalContext>(context)) return caller.origin == PageOrigin::Local;
  if (caller.origin != PageOrigin::Remote) return false;
  auto url = parse_url(caller.page_url);
  return url && std::get<RemoteContext>(context).url.matches(*url);
}

bool any_matches(const std::vector<WildcardPattern>& patterns, std::string_view label) {
  for (const auto& pattern : patterns)
    if (pattern.matches(label)) return true;
  return false;
}

const CommandGrant* matching_grant(const std::vector<CommandGrant>& grants,
                                   const CallContext& caller) {
  for (const CommandGrant& grant : grants) {
    if (!context_matches(grant.context, caller)) continue;
    // A match on either the web view label or the window label is enough. The first grant in list
    // order that matches wins, and so does its scope.
    if (any_matches(grant.webviewPatterns, caller.webview) ||
        any_matches(grant.windowPatterns, caller.window))
      return &grant;
  }
  return nullptr;
}

bool denied(const PermissionSet& permissions, const CallContext& caller, std::string_view command) {
  if (permissions.deniedCommands.empty()) return false;
  auto it = permissions.deniedCommands.find(command);
  if (it == permissions.deniedCommands.end()) return false;
  // A deny entry matches on its context alone; its label patterns are not consulted.
  for (const CommandGrant& grant : it->second)
    if (context_matches(grant.context, caller)) return true;
  return false;
}

}  // namespace

std::string command_not_allowed(std::string_view command) {
  return "Command " + std::string(command) + " not allowed by ACL";
}

Result<GrantedCall> check_host_command(const PermissionSet& permissions, const CallContext& caller,
                                       std::string_view command) {
  // Denies are checked before grants, so a command that is both granted and denied is refused.
  if (denied(permissions, caller, command)) return error(command_not_allowed(command));
  auto it = permissions.grantedCommands.find(command);
  if (it == permissions.grantedCommands.end()) return error(command_not_allowed(command));
  const CommandGrant* grant = matching_grant(it->second, caller);
  if (!grant) return error(command_not_allowed(command));

  GrantedCall call{grant, nullptr};
  if (grant->scopeId) {
    // A grant naming a scope that is not there must not run unscoped.
    auto scope = permissions.commandScopes.find(*grant->scopeId);
    if (scope == permissions.commandScopes.end()) return error(command_not_allowed(command));
    call.scope = &scope->second;
  }
  return call;
}

Status check_app_command(const PermissionSet& permissions, const CallContext& caller,
                         std::string_view command) {
  if (caller.origin == PageOrigin::Local && !permissions.checkAppCommands) return ok();
  auto granted = check_host_command(permissions, caller, command);
  if (!granted) return error(granted.error());
  return ok();
}

}  // namespace host
