#pragma once
// Everything the host is given to run an application: who the application is, the windows it
// creates at start, the pages it serves and their policy, the default window icon, and the
// permission set every call of a host command is checked against. The application fills it and
// hands it over once; the host owns it from then on.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/api/image.h"
#include "host/api/page_source.h"
#include "host/api/permission_set.h"
#include "host/api/window_config.h"

namespace host {

// What the services name the application by: folders, the single-instance lock, notifications,
// the start-at-login entry, the application information the pages read.
struct AppIdentity {
  std::string product_name;
  std::string version;
  std::string identifier;
  // Names the start-at-login entry.
  std::string package_name;
};

struct HostConfig {
  AppIdentity app;
  // Created hidden or shown as each says, in this order, when the event loop starts.
  std::vector<WindowConfig> windows;
  std::unique_ptr<PageSource> pages;
  // The content security policy sent with every page; none when absent.
  std::optional<std::string> page_policy;
  // Adds the pages' script and style hashes to the policy.
  bool extend_page_policy = true;
  std::optional<Image> window_icon;
  PermissionSet permissions;
};

}  // namespace host
