#pragma once
// How a command name from the call channel is read: a host-service command
// ("host:<service>|<command>") or a name for the application's own dispatcher.

#include <optional>
#include <string>
#include <string_view>

namespace host {

inline constexpr std::string_view kHostCommandPrefix = "host:";

struct HostCommandName {
  std::string_view service;
  std::string_view command;
};

// Nothing when the name is not a host-service command.
std::optional<HostCommandName> parse_host_command(std::string_view name);

std::string command_not_found(std::string_view name);

// The command name from the path of an ipc:// request ("/<percent-encoded name>"); nothing when
// the path holds no name or decodes to something that is not UTF-8 text.
std::optional<std::string> command_from_path(std::string_view path);

}  // namespace host
