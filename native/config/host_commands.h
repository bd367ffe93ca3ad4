#pragma once
// The commands that the window host's services offer to pages, service by service, and how their
// call-channel and permission identifiers are formed. This table is the one source of the
// permission catalogue and of the permission set.

#include <span>
#include <string>
#include <string_view>

namespace config {

struct HostService {
  std::string_view key;  // the host's name of the service
  std::span<const std::string_view> commands;
  // Members of the service's default set: command names, or for the entry that stands for the
  // built-in services together, the keys of the services whose default sets it holds.
  std::span<const std::string_view> default_set;
  bool combined = false;
};

// The sixteen services in ascending byte order of their keys.
std::span<const HostService> host_services();

// "host:<service>|<command>": how a page names a host command on the call channel.
std::string host_command_id(std::string_view service, std::string_view command);
// "<service>:allow-<command>" and "<service>:deny-<command>", with '_' in the command turned to
// '-'.
std::string allow_permission_id(std::string_view service, std::string_view command);
std::string deny_permission_id(std::string_view service, std::string_view command);
// "<service>:default".
std::string default_set_id(std::string_view service);

}  // namespace config
