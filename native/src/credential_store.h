#pragma once
// Where the device token lives between runs: one entry of the system's secret store.

#include "host/api/secret_store.h"

namespace shell {

// The entry's identity in the store.
inline constexpr const char* kTokenService = "vantic-assistant";
inline constexpr const char* kTokenUser = "device-token";

host::SecretEntry device_token_entry();

}  // namespace shell
