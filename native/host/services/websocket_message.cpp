/*
 * Builds the JSON messages that carry websocket frames, closes and errors to a page, checks the
 * JSON a page sends back, and turns a page's address into a websocket URL. Incoming data goes
 * through frame_message, close_message or error_message and is then wrapped with a connection id
 * by delivery. Outgoing JSON goes the other way, through parse_outgoing into an OutgoingMessage
 * variant. Every text put into a message passes through to_valid_utf8 first, so frame bytes that
 * are not UTF-8 still give valid JSON text.
 */
#include "host/services/websocket_message.h"

#include "host/api/url.h"
#include "host/api/utf8.h"
#include "host/services/http_request.h"

namespace host::services {

namespace {

// Codes 0, kNoStatus and kAbnormal all mean the peer gave no status, and close_message reports
// null data for each of them.
constexpr uint16_t kNoStatus = 1005;
constexpr uint16_t kAbnormal = 1006;
// The longest close reason a page may send, counted in bytes once the reason has been read.
constexpr size_t kMaxCloseReason = 123;

const char* type_name(FrameKind kind) {
  switch (kind) {
    case FrameKind::Text:
      return "Text";
    case FrameKind::Binary:
      return "Binary";
    case FrameKind::Ping:
      return "Ping";
    case FrameKind::Pong:
      return "Pong";
  }
  // Reached only for a value outside the four enumerators; such a frame is labelled Binary.
  return "Binary";
}

// For example 1001 and 2999 are refused, while 1000, 3000 and 4999 are accepted.
bool client_may_send(uint16_t code) { return code == 1000 || (code >= 3000 && code <= 4999); }

}  // namespace

nlohmann::json frame_message(FrameKind kind, std::span<const uint8_t> data) {
  if (kind == FrameKind::Text) {
    // The frame bytes are viewed in place as characters and are converted only by to_valid_utf8.
    std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    return {{"type", "Text"}, {"data", to_valid_utf8(text)}};
  }
  nlohmann::json bytes = nlohmann::json::array();
  // Each byte becomes its own JSON number from 0 to 255, so a 3-byte frame gives an array of 3
  // numbers.
  for (uint8_t b : data) bytes.push_back(b);
  return {{"type", type_name(kind)}, {"data", std::move(bytes)}};
}

nlohmann::json close_message(uint16_t code, std::string_view reason) {
  if (code == 0 || code == kNoStatus || code == kAbnormal)
    return {{"type", "Close"}, {"data", nullptr}};
  return {{"type", "Close"}, {"data", {{"code", code}, {"reason", to_valid_utf8(reason)}}}};
}

nlohmann::json error_message(std::string_view text) {
  return {{"type", "Error"}, {"data", to_valid_utf8(text)}};
}

nlohmann::json delivery(uint32_t id, nlohmann::json message) {
  return {{"id", id}, {"message", std::move(message)}};
}

Result<OutgoingMessage> parse_outgoing(const nlohmann::json& message) {
  if (!message.is_object()) return error("invalid args `message`: not a message");
  auto type = message.find("type");
  auto data = message.find("data");
  if (type == message.end() || !type->is_string())
    return error("invalid args `message`: no message type");
  if (*type == "Text") {
    if (data == message.end() || !data->is_string())
      return error("invalid args `message`: text data is not text");
    return OutgoingMessage(OutgoingText{data->get<std::string>()});
  }
  if (*type == "Close") {
    if (data == message.end() || !data->is_object())
      return error("invalid args `message`: close data is not {code, reason}");
    auto code = data->find("code");
    auto reason = data->find("reason");
    // A missing code is passed as a null pointer. The 0xFFFF limit matches the uint16_t that the
    // number is cast to below.
    auto number = whole_number(code == data->end() ? nullptr : &*code, 0xFFFF);
    if (!number || !client_may_send(static_cast<uint16_t>(*number)))
      return error("invalid args `message`: the close code must be 1000 or 3000 to 4999");
    std::string text;
    // An absent or null reason leaves the text empty; any other non-string value is refused.
    if (reason != data->end() && !reason->is_null()) {
      if (!reason->is_string())
        return error("invalid args `message`: the close reason is not text");
      text = reason->get<std::string>();
    }
    // The limit counts bytes, not characters, so 42 three-byte characters (126 bytes) are refused.
    if (text.size() > kMaxCloseReason)
      return error("invalid args `message`: the close reason is longer than 123 bytes");
    return OutgoingMessage(OutgoingClose{static_cast<uint16_t>(*number), std::move(text)});
  }
  // Any other type, Binary included, is refused with its name in the error.
  return error("unsupported websocket message type: " + type->get<std::string>());
}

Result<std::string> websocket_url(std::string_view url) {
  auto parsed = parse_url(url);
  if (!parsed) return error("invalid websocket URL: " + parsed.error());
  const std::string& scheme = parsed->scheme;
  // A ws or wss URL is returned exactly as given, not rebuilt from the parse.
  if (scheme == "ws" || scheme == "wss") return std::string(url);
  const size_t colon = url.find(':');
  if (scheme == "http") return "ws" + std::string(url.substr(colon));
  if (scheme == "https") return "wss" + std::string(url.substr(colon));
  return error("unsupported websocket URL scheme: " + scheme);
}

}  // namespace host::services
