#pragma once
// One secret kept between runs in the system's secret store. Each operation opens the entry
// afresh and reports through its callback, possibly later on the main loop (the store may ask the
// user to unlock). A missing entry is no failure: reading answers nothing, erasing succeeds.

#include <functional>
#include <optional>
#include <string>

#include "host/api/result.h"

namespace host {

// Where the secret lives in the store; the application names it.
struct SecretEntry {
  std::string schema;   // the kind of secret, as the store files it
  std::string label;    // what a person browsing the store sees
  std::string service;  // with `user`, the entry's identity
  std::string user;
};

class SecretStore {
 public:
  using Written = std::function<void(Status)>;
  using Read = std::function<void(Result<std::optional<std::string>>)>;

  virtual ~SecretStore() = default;
  // Replaces any stored secret.
  virtual void write(const std::string& secret, Written done) = 0;
  virtual void read(Read done) = 0;
  virtual void erase(Written done) = 0;
};

}  // namespace host
