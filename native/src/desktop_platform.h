#pragma once
// The operating-system pieces behind the shell's commands, handed in so the dispatcher can be
// tried with fakes.

#include <functional>
#include <string>

#include "host/api/input_ticks.h"
#include "host/api/result.h"
#include "host/api/secret_store.h"

namespace shell {

struct DesktopPlatform {
  // Holds the device token.
  host::SecretStore& credentials;
  // Hands a URL to the system's default program without waiting for it; the system's text on
  // failure.
  std::function<host::Status(const std::string& url)> launch_url;
  // The tick of now and of the last keyboard or mouse input; fails when unreadable.
  std::function<host::Result<host::InputTicks>()> input_ticks;
};

}  // namespace shell
