#pragma once
// Websocket messages between the client and its pages: what reaches the connecting window as
// `websocket:message` {id, message}, what a page may send, and which addresses it may open.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "host/api/result.h"

namespace host::services {

inline constexpr std::string_view kWebsocketMessageEvent = "websocket:message";

enum class FrameKind { Text, Binary, Ping, Pong };

// {type: "Text", data: text} or {type: "Binary" | "Ping" | "Pong", data: [bytes]}. A text frame's
// bytes are read as UTF-8 with invalid bytes replaced.
nlohmann::json frame_message(FrameKind kind, std::span<const uint8_t> data);

// {type: "Close", data: {code, reason}}; data is null when the peer gave no status (no close
// frame, or one without a code).
nlohmann::json close_message(uint16_t code, std::string_view reason);

// {type: "Error", data: text}
nlohmann::json error_message(std::string_view text);

// The event payload {id, message}.
nlohmann::json delivery(uint32_t id, nlohmann::json message);

struct OutgoingText {
  std::string data;
};
struct OutgoingClose {
  uint16_t code;
  std::string reason;
};
using OutgoingMessage = std::variant<OutgoingText, OutgoingClose>;

// {type: "Text", data} or {type: "Close", data: {code, reason}}. A close code must be
// 1000 or 3000 to 4999 and the reason at most 123 bytes, as the protocol allows a client.
Result<OutgoingMessage> parse_outgoing(const nlohmann::json& message);

// ws and wss addresses as given; http and https turned into ws and wss. Anything else is refused.
Result<std::string> websocket_url(std::string_view url);

}  // namespace host::services
