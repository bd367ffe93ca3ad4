/*
 * Builds the pages' content security policy, which allows connections only through the ipc scheme
 * and the host's IPC origin. It returns security settings in which only that policy is set.
 */
#include "config/security_policy.h"

#include "host/api/origins.h"

namespace config {

std::string content_security_policy() {
  return std::string(
             "default-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data:; "
             "connect-src ipc: ") +
         host::kIpcOrigin;
}

SecuritySettings security_settings() {
  SecuritySettings s;
  s.csp = content_security_policy();
  return s;
}

}  // namespace config
