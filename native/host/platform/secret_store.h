#pragma once
// A secret in the Secret Service (libsecret), default collection.
// Needs: libsecret-1.

#include <memory>

#include "host/api/secret_store.h"

namespace host::platform {

std::unique_ptr<SecretStore> make_secret_service_store(SecretEntry entry);

}  // namespace host::platform
