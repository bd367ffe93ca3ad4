#pragma once
// The device token in the Secret Service (libsecret), default collection.
// Needs: libsecret-1.

#include <memory>

#include "src/credential_store.h"

namespace host::platform {

std::unique_ptr<shell::CredentialStore> make_secret_service_store();

}  // namespace host::platform
