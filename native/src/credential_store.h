#pragma once
// Where the device token lives between runs. Each operation opens the entry afresh and reports
// through its callback, possibly later on the main loop (the store may ask the user to unlock).
// A missing entry is no failure: reading answers nothing, erasing succeeds.

#include <functional>
#include <optional>
#include <string>

#include "host/api/result.h"

namespace shell {

// The entry's identity in the store.
inline constexpr const char* kTokenService = "vantic-assistant";
inline constexpr const char* kTokenUser = "device-token";

class CredentialStore {
 public:
  using Written = std::function<void(host::Status)>;
  using Read = std::function<void(host::Result<std::optional<std::string>>)>;

  virtual ~CredentialStore() = default;
  // Replaces any stored secret.
  virtual void write(const std::string& secret, Written done) = 0;
  virtual void read(Read done) = 0;
  virtual void erase(Written done) = 0;
};

}  // namespace shell
