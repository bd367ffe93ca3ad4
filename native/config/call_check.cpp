/*
 * Checks a page's call of a host command against the permission authority in a fixed order: a
 * denial for the caller's context, then a grant whose context and label patterns match, then the
 * grant's scope. Every refusal gives the same "not allowed by ACL" text, whatever the reason.
 * `check_app_command` reuses the host check but skips it for local pages when the authority does
 * not check application commands.
 */
#include "config/call_check.h"

namespace config {

namespace {

// A local context admits only local pages; otherwise only remote pages whose URL parses and
// matches the pattern are admitted, so an unparsable page URL never matches.
bool context_matches(const ExecutionContext& context, const CallContext& caller) {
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
    // Either label suffices: a grant applies when the caller's webview or window label matches one
    // of its patterns, and the first such grant in order wins.
    if (any_matches(grant.webviewPatterns, caller.webview) ||
        any_matches(grant.windowPatterns, caller.window))
      return &grant;
  }
  return nullptr;
}

bool denied(const PermissionAuthority& authority, const CallContext& caller,
            std::string_view command) {
  // An empty deny map skips the lookup. A denial needs only a matching context, not matching
  // labels, so it beats any grant for that caller.
  if (authority.deniedCommands.empty()) return false;
  auto it = authority.deniedCommands.find(command);
  if (it == authority.deniedCommands.end()) return false;
  for (const CommandGrant& grant : it->second)
    if (context_matches(grant.context, caller)) return true;
  return false;
}

}  // namespace

std::string command_not_allowed(std::string_view command) {
  return "Command " + std::string(command) + " not allowed by ACL";
}

host::Result<GrantedCall> check_host_command(const PermissionAuthority& authority,
                                             const CallContext& caller, std::string_view command) {
  if (denied(authority, caller, command)) return host::error(command_not_allowed(command));
  auto it = authority.grantedCommands.find(command);
  if (it == authority.grantedCommands.end()) return host::error(command_not_allowed(command));
  const CommandGrant* grant = matching_grant(it->second, caller);
  if (!grant) return host::error(command_not_allowed(command));

  GrantedCall call{grant, nullptr};
  if (grant->scopeId) {
    // A grant naming a scope that is not there must not run unscoped.
    auto scope = authority.commandScopes.find(*grant->scopeId);
    if (scope == authority.commandScopes.end()) return host::error(command_not_allowed(command));
    call.scope = &scope->second;
  }
  return call;
}

host::Status check_app_command(const PermissionAuthority& authority, const CallContext& caller,
                               std::string_view command) {
  // Remote pages are always checked; local pages only when `checkAppCommands` is set.
  if (caller.origin == PageOrigin::Local && !authority.checkAppCommands) return host::ok();
  auto granted = check_host_command(authority, caller, command);
  if (!granted) return host::error(granted.error());
  return host::ok();
}

}  // namespace config
