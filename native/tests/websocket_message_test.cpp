/*
 * Tests the conversion between websocket frames and JSON messages in both directions, and the
 * checking of websocket addresses. An incoming frame becomes an object with a type and data. Text
 * data is a string repaired to valid UTF-8, and other payloads are byte arrays. A close message
 * carries a code and reason only when the peer sent a status. parse_outgoing turns an outgoing
 * message into an OutgoingText or OutgoingClose variant and refuses anything else as an error.
 * websocket_url keeps ws and wss addresses and maps http and https onto them.
 */
#include "host/services/websocket_message.h"

#include <gtest/gtest.h>

namespace {

using namespace host::services;
using nlohmann::json;

TEST(WebsocketMessage, FramesByType) {
  const uint8_t hello[] = {'h', 'i'};
  const uint8_t bytes[] = {0, 255, 7};
  EXPECT_EQ(frame_message(FrameKind::Text, hello), json::parse(R"({"type":"Text","data":"hi"})"));
  EXPECT_EQ(frame_message(FrameKind::Binary, bytes),
            json::parse(R"({"type":"Binary","data":[0,255,7]})"));
  // An empty payload still yields an empty array, not null.
  EXPECT_EQ(frame_message(FrameKind::Pong, {}), json::parse(R"({"type":"Pong","data":[]})"));
  const uint8_t broken[] = {'a', 0xFF};
  // Invalid bytes in a text frame are replaced rather than causing the frame to be refused.
  EXPECT_EQ(frame_message(FrameKind::Text, broken)["data"], "a\xEF\xBF\xBD");
}

TEST(WebsocketMessage, CloseCarriesTheStatusOnlyWhenThePeerGaveOne) {
  EXPECT_EQ(close_message(1000, "bye"),
            json::parse(R"({"type":"Close","data":{"code":1000,"reason":"bye"}})"));
  EXPECT_EQ(close_message(4001, ""),
            json::parse(R"({"type":"Close","data":{"code":4001,"reason":""}})"));
  // Codes 0, 1005 and 1006 all count as no status from the peer, so data becomes null. By
  // contrast, 4001 with an empty reason keeps the object. A failing code is printed with its
  // failure.
  for (uint16_t none : {0, 1005, 1006})
    EXPECT_EQ(close_message(none, ""), json::parse(R"({"type":"Close","data":null})")) << none;
}

TEST(WebsocketMessage, ErrorsAndTheEventPayload) {
  // delivery puts the message under "message" with the numeric id beside it.
  EXPECT_EQ(delivery(4, error_message("reset")),
            json::parse(R"({"id":4,"message":{"type":"Error","data":"reset"}})"));
}

TEST(OutgoingMessage, TextAndClose) {
  auto text = parse_outgoing({{"type", "Text"}, {"data", "{\"type\":\"ping\"}"}});
  ASSERT_TRUE(text.ok());
  EXPECT_EQ(std::get<OutgoingText>(*text).data, "{\"type\":\"ping\"}");
  auto close = parse_outgoing(
      {{"type", "Close"}, {"data", {{"code", 1000}, {"reason", "Disconnected by client"}}}});
  ASSERT_TRUE(close.ok());
  EXPECT_EQ(std::get<OutgoingClose>(*close).code, 1000);
  EXPECT_EQ(std::get<OutgoingClose>(*close).reason, "Disconnected by client");
}

class OutgoingRefusal : public testing::TestWithParam<json> {};

TEST_P(OutgoingRefusal, IsAnErrorNotAFrame) { EXPECT_FALSE(parse_outgoing(GetParam()).ok()); }

// Each of these is refused: a non-object, text with data that is missing or not a string, any
// Binary or Ping, a Close without data, close code 1006, codes 2999 and 5000, and a 124-byte
// reason.
INSTANTIATE_TEST_SUITE_P(
    Messages, OutgoingRefusal,
    testing::Values(json(nullptr), json::parse(R"({"type":"Text"})"),
                    json::parse(R"({"type":"Text","data":[1]})"),
                    json::parse(R"({"type":"Binary","data":[1]})"),
                    json::parse(R"({"type":"Ping","data":[]})"), json::parse(R"({"type":"Close"})"),
                    json::parse(R"({"type":"Close","data":{"code":1006,"reason":""}})"),
                    json::parse(R"({"type":"Close","data":{"code":2999,"reason":""}})"),
                    json::parse(R"({"type":"Close","data":{"code":5000,"reason":""}})"),
                    json{{"type", "Close"},
                         {"data", {{"code", 1000}, {"reason", std::string(124, 'x')}}}}));

struct UrlCase {
  const char* given;
  const char* opened;  // null: refused
};

class WebsocketUrl : public testing::TestWithParam<UrlCase> {};

TEST_P(WebsocketUrl, WsAsGivenAndHttpMapped) {
  auto url = websocket_url(GetParam().given);
  // A null expectation means only failure is checked, whatever the error text is.
  if (!GetParam().opened) {
    EXPECT_FALSE(url.ok()) << GetParam().given;
    return;
  }
  ASSERT_TRUE(url.ok()) << url.error();
  EXPECT_EQ(*url, GetParam().opened);
}

// Only the scheme is rewritten, matched regardless of case. Host, path and query pass through
// unchanged. An address with no host is refused, as are other schemes.
INSTANTIATE_TEST_SUITE_P(
    Addresses, WebsocketUrl,
    testing::Values(UrlCase{"ws://127.0.0.1:8000/api/v1/ws", "ws://127.0.0.1:8000/api/v1/ws"},
                    UrlCase{"wss://s.example/api/v1/ws", "wss://s.example/api/v1/ws"},
                    UrlCase{"http://s.example/api/v1/ws", "ws://s.example/api/v1/ws"},
                    UrlCase{"HTTPS://s.example/ws?x=1", "wss://s.example/ws?x=1"},
                    UrlCase{"ftp://s.example/", nullptr}, UrlCase{"file:///tmp/x", nullptr},
                    UrlCase{"ws://", nullptr}, UrlCase{"not a url", nullptr}));

}  // namespace
