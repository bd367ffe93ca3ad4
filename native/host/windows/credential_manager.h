#pragma once
// A secret in the Windows Credential Manager: one generic credential of the signed-in user, kept
// on this computer.
// Needs: advapi32.

#include <cstddef>
#include <memory>

#include "host/api/secret_store.h"

namespace host::platform {

// The store's limit on a credential's secret (CRED_MAX_CREDENTIAL_BLOB_SIZE of the Windows SDK;
// mingw's headers still carry an older value). Checked here: not every store enforces it.
inline constexpr size_t kMaxCredentialSecret = 5 * 512;

// The credential's target is "<service>/<user>", its user name `user`, its comment `label`; the
// secret is stored as its bytes.
std::unique_ptr<SecretStore> make_credential_manager_store(SecretEntry entry);

}  // namespace host::platform
