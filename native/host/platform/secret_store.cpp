/*
 * Stores, reads and clears one secret in the Secret Service's default collection through
 * libsecret's asynchronous password calls. Each store builds one schema from the entry's schema
 * name with two string attributes. Every call matches on the entry's service and user values, so
 * an entry names one secret. Each call moves its completion callback onto the heap with hold and
 * passes that pointer to libsecret. The C callback reports the outcome through it and then deletes
 * it.
 */
#include "host/platform/secret_store.h"

#include <libsecret/secret.h>

namespace host::platform {

namespace {

// Takes ownership of the error and frees it. A null error, or one without text, gives a fixed
// message.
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

class SecretServiceStore final : public SecretStore {
 public:
  explicit SecretServiceStore(SecretEntry entry)
      : entry_(std::move(entry)),
        schema_(secret_schema_new(entry_.schema.c_str(), SECRET_SCHEMA_NONE, "service",
                                  SECRET_SCHEMA_ATTRIBUTE_STRING, "user",
                                  SECRET_SCHEMA_ATTRIBUTE_STRING, nullptr)) {}
  // The destructor unrefs the schema, so copying is deleted; two copies would unref the same
  // schema twice.
  ~SecretServiceStore() override { secret_schema_unref(schema_); }
  SecretServiceStore(const SecretServiceStore&) = delete;
  SecretServiceStore& operator=(const SecretServiceStore&) = delete;

  void write(const std::string& secret, Written done) override {
    secret_password_store(
        schema_, SECRET_COLLECTION_DEFAULT, entry_.label.c_str(), secret.c_str(), nullptr,
        [](GObject*, GAsyncResult* result, gpointer data) {
          auto* done = static_cast<Written*>(data);
          GError* error = nullptr;
          // Only a true result with no error counts as stored.
          gboolean stored = secret_password_store_finish(result, &error);
          if (stored && !error)
            (*done)(ok());
          else
            (*done)(host::error(take_message(error)));
          delete done;
        },
        hold(std::move(done)), "service", entry_.service.c_str(), "user", entry_.user.c_str(),
        nullptr);
  }

  void read(Read done) override {
    secret_password_lookup(
        schema_, nullptr,
        [](GObject*, GAsyncResult* result, gpointer data) {
          auto* done = static_cast<Read*>(data);
          GError* error = nullptr;
          gchar* secret = secret_password_lookup_finish(result, &error);
          // An error takes precedence even if a value also came back; that value is still freed.
          if (error) {
            if (secret) secret_password_free(secret);
            (*done)(host::error(take_message(error)));
          } else if (!secret) {
            (*done)(std::optional<std::string>());
          } else {
            // The text is copied before secret_password_free clears and frees libsecret's buffer.
            std::optional<std::string> found{std::string(secret)};
            secret_password_free(secret);
            (*done)(std::move(found));
          }
          delete done;
        },
        hold(std::move(done)), "service", entry_.service.c_str(), "user", entry_.user.c_str(),
        nullptr);
  }

  void erase(Written done) override {
    secret_password_clear(
        schema_, nullptr,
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
        hold(std::move(done)), "service", entry_.service.c_str(), "user", entry_.user.c_str(),
        nullptr);
  }

 private:
  SecretEntry entry_;
  SecretSchema* schema_;
};

}  // namespace

std::unique_ptr<SecretStore> make_secret_service_store(SecretEntry entry) {
  return std::make_unique<SecretServiceStore>(std::move(entry));
}

}  // namespace host::platform
