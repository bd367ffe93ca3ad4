#pragma once
// The content security policy of every page and the host's optional security features.

#include <optional>
#include <string>
#include <vector>

namespace config {

struct SecuritySettings {
  std::optional<std::string> csp;
  std::optional<std::string> dev_csp;
  bool freeze_prototype = false;
  bool host_may_extend_csp = true;
  bool asset_protocol_enabled = false;
  std::vector<std::string> asset_protocol_scope;
  bool isolation = false;
  std::vector<std::string> capabilities;
  std::optional<std::vector<std::pair<std::string, std::string>>> headers;
};

std::string content_security_policy();
SecuritySettings security_settings();

}  // namespace config
