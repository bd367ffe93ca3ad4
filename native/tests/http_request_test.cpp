/*
 * Tests how a page's prepared HTTP request is read. parse_http_request takes the clientConfig
 * member of the call's arguments and a URL scope. It yields the method, url, ordered header pairs,
 * an optional body and an optional connect timeout, or an error naming what was wrong. Related
 * helpers are covered too: the header map for websocket handshakes, whole-number resource ids, and
 * the JSON form of a response head.
 */
#include "host/services/http_request.h"

#include <gtest/gtest.h>

#include "config/permission_set.h"
#include "host/services/header_list.h"

namespace {

using host::services::Header;
using host::services::HeaderList;
using nlohmann::json;

// Wraps a config the way a fetch call's arguments carry it, under clientConfig.
json fetch_args(json config) { return {{"clientConfig", std::move(config)}}; }

TEST(HttpRequest, ReadsThePreparedRequest) {
  auto request = host::services::parse_http_request(
      fetch_args({{"method", "POST"},
                  {"url", "http://127.0.0.1:8000/api/v1/capture?x=1"},
                  {"headers", json::array({{"Authorization", "Bearer t"},
                                           {"Content-Type", "application/json"},
                                           {"X-Twice", "a"},
                                           {"X-Twice", "b"}})},
                  {"data", "{\"text\":\"hi\"}"},
                  {"connectTimeout", 5000}}),
      config::http_url_scope());
  ASSERT_TRUE(request.ok()) << request.error();
  EXPECT_EQ(request->method, "POST");
  EXPECT_EQ(request->url, "http://127.0.0.1:8000/api/v1/capture?x=1");
  // Header pairs keep their order and duplicates; a name given twice stays two entries.
  EXPECT_EQ(request->headers, (HeaderList{{"Authorization", "Bearer t"},
                                          {"Content-Type", "application/json"},
                                          {"X-Twice", "a"},
                                          {"X-Twice", "b"}}));
  EXPECT_EQ(request->body, "{\"text\":\"hi\"}");
  EXPECT_EQ(request->connect_timeout_ms, 5000u);
}

TEST(HttpRequest, NullDataAndNoTimeoutMeanNone) {
  auto request = host::services::parse_http_request(fetch_args({{"method", "GET"},
                                                                {"url", "https://example.com/"},
                                                                {"headers", json::array()},
                                                                {"data", nullptr}}),
                                                    config::http_url_scope());
  ASSERT_TRUE(request.ok()) << request.error();
  // A null body and an absent timeout both come back as empty optionals.
  EXPECT_FALSE(request->body);
  EXPECT_FALSE(request->connect_timeout_ms);
}

TEST(HttpRequest, RefusesAddressesOutsideTheScopeByName) {
  // The http scope refuses other schemes, ws included, as well as text that is no absolute
  // address; the message repeats the url exactly as given.
  for (const char* url : {"ftp://example.com/", "ws://example.com/api/v1/ws", "file:///etc/passwd",
                          "not a url", "/api/v1/now"}) {
    auto request = host::services::parse_http_request(fetch_args({{"method", "GET"}, {"url", url}}),
                                                      config::http_url_scope());
    ASSERT_FALSE(request.ok()) << url;
    EXPECT_EQ(request.error(), std::string("url not allowed on the configured scope: ") + url);
  }
}

struct BadConfig {
  const char* what;
  json config;
};

class HttpRequestRefusal : public testing::TestWithParam<BadConfig> {};

// Each bad header carries the word secret in its value, so finding that word in the error would
// show a value leaked into the message.
TEST_P(HttpRequestRefusal, AnswersAnErrorWithoutTheHeaderValue) {
  auto request =
      host::services::parse_http_request(fetch_args(GetParam().config), config::http_url_scope());
  ASSERT_FALSE(request.ok());
  EXPECT_NE(request.error().find("invalid args `clientConfig`"), std::string::npos)
      << request.error();
  EXPECT_EQ(request.error().find("secret"), std::string::npos) << request.error();
}

// Each case breaks one rule: no url, a bad method, a bad header, headers that are not an array of
// pairs, numeric data, or a bad connect limit. The NUL case passes a length so that the byte stays
// in the string.
INSTANTIATE_TEST_SUITE_P(
    Configs, HttpRequestRefusal,
    testing::Values(
        BadConfig{"no url", {{"method", "GET"}}},
        BadConfig{"method with a space", {{"method", "GET /x"}, {"url", "http://a/"}}},
        BadConfig{"header value with a line break",
                  {{"url", "http://a/"},
                   {"headers", json::array({{"Authorization", "Bearer secret\r\nX-Evil: 1"}})}}},
        BadConfig{"header name with a colon",
                  {{"url", "http://a/"}, {"headers", json::array({{"X:Y", "secret"}})}}},
        BadConfig{"header value with NUL",
                  {{"url", "http://a/"},
                   {"headers", json::array({{"Cookie", std::string("secret\0x", 8)}})}}},
        BadConfig{"headers as an object", {{"url", "http://a/"}, {"headers", {{"A", "secret"}}}}},
        BadConfig{"a pair of three",
                  {{"url", "http://a/"}, {"headers", json::array({{"A", "b", "c"}})}}},
        BadConfig{"numeric data", {{"url", "http://a/"}, {"data", 5}}},
        BadConfig{"negative connect limit", {{"url", "http://a/"}, {"connectTimeout", -1}}},
        BadConfig{"text connect limit", {{"url", "http://a/"}, {"connectTimeout", "5000"}}}),
    [](const testing::TestParamInfo<BadConfig>& info) {
      // gtest names allow only letters, digits and underscores, so "no url" becomes "no_url". The
      // cast keeps isalnum away from negative char values, for which it is undefined.
      std::string name = info.param.what;
      for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST(HttpRequest, MissingClientConfigIsRefused) {
  // Arguments without a clientConfig member, whether an empty object or an array, are refused.
  EXPECT_FALSE(host::services::parse_http_request(json::object(), config::http_url_scope()).ok());
  EXPECT_FALSE(host::services::parse_http_request(json::array(), config::http_url_scope()).ok());
}

TEST(HeaderList, MapFormForWebsocketHandshakes) {
  // The map form takes an object mapping names to text values; a line break in a value, a value
  // that is not text, or an array in place of the object is refused.
  auto headers = host::services::parse_header_map({{"Authorization", "Bearer t"}});
  ASSERT_TRUE(headers.ok());
  EXPECT_EQ(*headers, (HeaderList{{"Authorization", "Bearer t"}}));
  EXPECT_FALSE(host::services::parse_header_map({{"Authorization", "a\nb"}}).ok());
  EXPECT_FALSE(host::services::parse_header_map({{"A", 1}}).ok());
  EXPECT_FALSE(host::services::parse_header_map(json::array()).ok());
}

TEST(ResourceId, WholeNumbersOnly) {
  EXPECT_EQ(*host::services::resource_id_arg({{"rid", 7}}, "rid"), 7u);
  EXPECT_FALSE(host::services::resource_id_arg({{"rid", -1}}, "rid").ok());
  EXPECT_FALSE(host::services::resource_id_arg({{"rid", 1.5}}, "rid").ok());
  EXPECT_FALSE(host::services::resource_id_arg({{"rid", "7"}}, "rid").ok());
  // Only a non-negative whole number is accepted; 4294967296, one past the largest 32-bit unsigned
  // value, is refused, as are text, fractions and a missing key.
  EXPECT_FALSE(host::services::resource_id_arg({{"rid", 4294967296}}, "rid").ok());
  EXPECT_FALSE(host::services::resource_id_arg(json::object(), "rid").ok());
}

TEST(ResponseHead, PairsInOrderAndTheBodyId) {
  host::services::ResponseHead head{
      201, "Created", "http://s/x", {{"Set-Cookie", "a=1"}, {"Set-Cookie", "b=2"}}, 9};
  // Headers come out as an array of two-element arrays, keeping both Set-Cookie entries in order,
  // and the last initialiser appears under rid.
  EXPECT_EQ(host::services::response_head_json(head),
            json::parse(R"({"status":201,"statusText":"Created","url":"http://s/x",
                            "headers":[["Set-Cookie","a=1"],["Set-Cookie","b=2"]],"rid":9})"));
}

}  // namespace
