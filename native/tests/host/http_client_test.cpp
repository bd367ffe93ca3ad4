// The HTTP client service as the host runs it, without a display: what a page may prepare.
#include "host/platform/http_client.h"

#include <gtest/gtest.h>

#include <optional>

#include "../fake_app.h"

namespace {

// Members are initialised in declaration order, so app must stay above hub, which is a reference
// into it.
struct Prepared {
  std::unique_ptr<host::Service> service = host::platform::make_http_client_service();
  fake::App app;
  fake::Window& hub = app.add_window("hub", {200, 100});

  host::Result<nlohmann::json> fetch(const std::string& url, const host::CommandScope* scope) {
    const nlohmann::json args = {{"clientConfig", {{"method", "GET"}, {"url", url}}}};
    // The handler answers through the callback; value() throws if it gave no answer before handle
    // returned, which fails the test instead of reading an empty result.
    std::optional<host::Result<nlohmann::json>> answer;
    host::CommandCall call{"fetch",
                           args,
                           hub,
                           app,
                           [&](host::Result<nlohmann::json> r) { answer.emplace(std::move(r)); },
                           scope};
    EXPECT_TRUE(service->handle(call));
    return answer.value();
  }
};

// Builds a scope with a single allowed url pattern; only addresses matching it may be fetched.
host::CommandScope only(const char* pattern) {
  host::CommandScope scope;
  scope.allow.push_back({{"url", pattern}});
  return scope;
}

TEST(HttpClient, AddressesAreCheckedAgainstTheScopeThatComesWithTheCall) {
  Prepared client;
  const host::CommandScope narrow = only("https://api.example.com/*");
  EXPECT_TRUE(client.fetch("https://api.example.com/api/v1/tasks", &narrow).ok());
  auto refused = client.fetch("http://example.com/", &narrow);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), "url not allowed on the configured scope: http://example.com/");
}

TEST(HttpClient, ACallWithoutAScopeReachesNoAddress) {
  Prepared client;
  // A null scope refuses with the same message as a scope that does not match.
  auto refused = client.fetch("https://api.example.com/", nullptr);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), "url not allowed on the configured scope: https://api.example.com/");
}

}  // namespace
