#include "host/platform/secret_store.h"

#include <libsecret/secret.h>

namespace host::platform {

namespace {

const SecretSchema* token_schema() {
  static const SecretSchema schema = [] {
    SecretSchema s{};
    s.name = "com.velmora.DeviceToken";
    s.flags = SECRET_SCHEMA_NONE;
    s.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
    s.attributes[1] = {"user", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return s;
  }();
  return &schema;
}

constexpr const char* kLabel = "Velmora device token";

std::string take_message(GError* error) {
  std::string text = error && error->message ? error->message : "the secret service failed";
  if (error) g_error_free(error);
  return text;
}

// The asynchronous calls keep the main loop running while the store works or asks the user to
// unlock it; each callback owns its continuation.
template <class Done>
Done* hold(Done done) {
  return new Done(std::move(done));
}

class SecretServiceStore final : public shell::CredentialStore {
 public:
  void write(const std::string& secret, Written done) override {
    secret_password_store(
        token_schema(), SECRET_COLLECTION_DEFAULT, kLabel, secret.c_str(), nullptr,
        [](GObject*, GAsyncResult* result, gpointer data) {
          auto* done = static_cast<Written*>(data);
          GError* error = nullptr;
          gboolean stored = secret_password_store_finish(result, &error);
          if (stored && !error)
            (*done)(ok());
          else
            (*done)(host::error(take_message(error)));
          delete done;
        },
        hold(std::move(done)), "service", shell::kTokenService, "user", shell::kTokenUser, nullptr);
  }

  void read(Read done) override {
    secret_password_lookup(
        token_schema(), nullptr,
        [](GObject*, GAsyncResult* result, gpointer data) {
          auto* done = static_cast<Read*>(data);
          GError* error = nullptr;
          gchar* secret = secret_password_lookup_finish(result, &error);
          if (error) {
            if (secret) secret_password_free(secret);
            (*done)(host::error(take_message(error)));
          } else if (!secret) {
            (*done)(std::optional<std::string>());
          } else {
            std::optional<std::string> found{std::string(secret)};
            secret_password_free(secret);
            (*done)(std::move(found));
          }
          delete done;
        },
        hold(std::move(done)), "service", shell::kTokenService, "user", shell::kTokenUser, nullptr);
  }

  void erase(Written done) override {
    secret_password_clear(
        token_schema(), nullptr,
        [](GObject*, GAsyncResult* result, gpointer data) {
          auto* done = static_cast<Written*>(data);
          GError* error = nullptr;
          // False without an error means nothing was stored: not a failure.
          secret_password_clear_finish(result, &error);
          if (error)
            (*done)(host::error(take_message(error)));
          else
            (*done)(ok());
          delete done;
        },
        hold(std::move(done)), "service", shell::kTokenService, "user", shell::kTokenUser, nullptr);
  }
};

}  // namespace

std::unique_ptr<shell::CredentialStore> make_secret_service_store() {
  return std::make_unique<SecretServiceStore>();
}

}  // namespace host::platform
