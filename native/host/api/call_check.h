#pragma once
// The check the host makes before it runs a command that a page called. Host commands run only
// when the permission set grants them to the calling window; the application's own commands run
// for every page the application serves. A page from an outside address may call nothing that
// is not granted to a remote context, and nothing is.

#include <string>
#include <string_view>

#include "host/api/command_scope.h"
#include "host/api/permission_set.h"
#include "host/api/result.h"

namespace host {

enum class PageOrigin {
  Local,   // served by the application itself (app://localhost)
  Remote,  // loaded from any other address
};

// Who is calling, as the host knows it (never as the page claims it).
struct CallContext {
  std::string_view window;   // label of the calling window
  std::string_view webview;  // label of the calling web view
  PageOrigin origin = PageOrigin::Remote;
  std::string_view page_url;  // the page's address; read only for remote pages
};

// A granted call: the scope its service must apply, when the grant carries one.
struct GrantedCall {
  const CommandGrant* grant = nullptr;
  const CommandScope* scope = nullptr;
};

// "Command <command> not allowed by ACL".
std::string command_not_allowed(std::string_view command);

// For a host command identifier ("host:<service>|<command>") exactly as the page sent it: one
// lookup, then the labels of the matching grant.
Result<GrantedCall> check_host_command(const PermissionSet& permissions, const CallContext& caller,
                                       std::string_view command);

// For the application's own commands (quit, open_url, ...): allowed for pages the application
// serves; from any other page they go through the grants, which hold none of them.
Status check_app_command(const PermissionSet& permissions, const CallContext& caller,
                         std::string_view command);

}  // namespace host
