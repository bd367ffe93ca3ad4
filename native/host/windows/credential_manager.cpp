/*
 * Keeps one secret as a generic credential in the Windows Credential Manager, addressed by a
 * target built once from the entry's service and user. Each operation calls the system
 * synchronously and calls its callback on every path, so the callback has run by the time the
 * method returns. Reading copies the bytes out, wipes and frees the system's copy, and only then
 * checks that the bytes form UTF-8 text.
 */
#include "host/windows/credential_manager.h"

#include <windows.h>

#include <wincred.h>

#include <string>

#include "host/api/utf8.h"
#include "host/windows/wide_text.h"

namespace host::platform {

namespace {

class CredentialManagerStore final : public SecretStore {
 public:
  // Service "app" and user "me" give the target "app/me". The wide strings live as long as the
  // store, so the pointers that write puts into CREDENTIALW stay valid during the call.
  explicit CredentialManagerStore(const SecretEntry& entry)
      : target_(to_wide(entry.service + "/" + entry.user)),
        user_(to_wide(entry.user)),
        label_(to_wide(entry.label)) {}

  void write(const std::string& secret, Written done) override {
    // Refused before the store is touched, so the stored token stays as it was.
    if (secret.size() > kMaxCredentialSecret) {
      done(host::error("the secret is longer than the credential store's limit of " +
                       std::to_string(kMaxCredentialSecret) + " bytes"));
      return;
    }
    CREDENTIALW credential{};
    credential.Type = CRED_TYPE_GENERIC;
    credential.TargetName = target_.data();
    credential.UserName = user_.data();
    credential.Comment = label_.data();
    // The struct's blob field is non-const, hence the casts. The secret's bytes go in as they are,
    // without a terminating zero, and their count is the blob size.
    credential.CredentialBlob = reinterpret_cast<BYTE*>(const_cast<char*>(secret.data()));
    credential.CredentialBlobSize = static_cast<DWORD>(secret.size());
    // This computer's token: it does not roam with the user's profile.
    credential.Persist = CRED_PERSIST_LOCAL_MACHINE;
    if (!CredWriteW(&credential, 0)) {
      done(host::error(system_error_text(GetLastError())));
      return;
    }
    done(ok());
  }

  void read(Read done) override {
    PCREDENTIALW found = nullptr;
    if (!CredReadW(target_.c_str(), CRED_TYPE_GENERIC, 0, &found)) {
      const DWORD code = GetLastError();
      // A missing credential is not an error: it answers an empty optional, so callers can tell
      // "nothing stored" from a failure.
      if (code == ERROR_NOT_FOUND)
        done(std::optional<std::string>());
      else
        done(host::error(system_error_text(code)));
      return;
    }
    std::string secret(reinterpret_cast<const char*>(found->CredentialBlob),
                       found->CredentialBlobSize);
    SecureZeroMemory(found->CredentialBlob, found->CredentialBlobSize);
    CredFree(found);
    if (!is_valid_utf8(secret)) {
      done(host::error("the stored secret is not valid UTF-8 text"));
      return;
    }
    done(std::optional<std::string>(std::move(secret)));
  }

  void erase(Written done) override {
    if (!CredDeleteW(target_.c_str(), CRED_TYPE_GENERIC, 0)) {
      const DWORD code = GetLastError();
      // Deleting a credential that is not there counts as done, so erase can be repeated.
      if (code != ERROR_NOT_FOUND) {
        done(host::error(system_error_text(code)));
        return;
      }
    }
    done(ok());
  }

 private:
  std::wstring target_;
  std::wstring user_;
  std::wstring label_;
};

}  // namespace

std::unique_ptr<SecretStore> make_credential_manager_store(SecretEntry entry) {
  return std::make_unique<CredentialManagerStore>(entry);
}

}  // namespace host::platform
