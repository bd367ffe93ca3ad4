/*
 * Builds the secret-store entry for the device token from fixed texts.
 */
#include "src/credential_store.h"

namespace shell {

host::SecretEntry device_token_entry() {
  return {"com.velmora.DeviceToken", "Velmora device token", kTokenService, kTokenUser};
}

}  // namespace shell
