#pragma once
// The operating-system pieces behind the shell's commands, handed in so the dispatcher can be
// tried with fakes.

#include <functional>
#include <string>

#include "host/api/result.h"
#include "src/credential_store.h"
#include "src/idle_time.h"

namespace shell {

struct DesktopPlatform {
  // Holds the device token.
  CredentialStore& credentials;
  // Hands a URL to the system's default program without waiting for it; the system's text on
  // failure.
  std::function<host::Status(const std::string& url)> launch_url;
  // The tick of now and of the last keyboard or mouse input; fails when unreadable.
  std::function<host::Result<InputTicks>()> input_ticks;
};

}  // namespace shell
