/*
 * Builds and parses the hand-over message between launches. handover_message puts four tag bytes
 * before the text from handover_text; parse_handover_message checks size and tag and passes the
 * rest to parse_handover_text, which cuts at the zero and splits on bars.
 */
#include "host/services/handover_message.h"

#include "host/api/utf8.h"

namespace host {

std::string single_instance_lock_name(std::string_view identifier) {
  return std::string(identifier) + "-sim";
}

std::string single_instance_socket_name(std::string_view identifier) {
  return std::string(identifier) + "-siw";
}

std::string handover_text(const std::optional<std::string>& working_folder,
                          const std::vector<std::string>& arguments) {
  std::string text;
  if (working_folder && is_valid_utf8(*working_folder)) text = *working_folder;
  text += '|';
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) text += '|';
    text += to_valid_utf8(arguments[i]);
  }
  // The closing zero is part of the text; the parser cuts at the first zero.
  text += '\0';
  return text;
}

std::string handover_message(const std::optional<std::string>& working_folder,
                             const std::vector<std::string>& arguments) {
  std::string message;
  // Most significant byte first, with shifts 24, 16, 8 and 0.
  for (int shift = 24; shift >= 0; shift -= 8)
    message += static_cast<char>((kHandoverTag >> shift) & 0xFF);
  return message + handover_text(working_folder, arguments);
}

std::optional<Handover> parse_handover_message(std::string_view message) {
  if (message.size() < 4 || message.size() > kMaxHandoverMessage) return std::nullopt;
  uint32_t tag = 0;
  for (size_t i = 0; i < 4; ++i) tag = (tag << 8) | static_cast<uint8_t>(message[i]);
  if (tag != kHandoverTag) return std::nullopt;
  return parse_handover_text(message.substr(4));
}

std::optional<Handover> parse_handover_text(std::string_view raw) {
  if (raw.size() > kMaxHandoverText) return std::nullopt;
  // Without a zero byte find returns npos and the whole text is kept.
  raw = raw.substr(0, raw.find('\0'));
  const std::string text = to_valid_utf8(raw);

  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    const size_t bar = text.find('|', start);
    pieces.push_back(text.substr(start, bar == std::string::npos ? bar : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  Handover handover;
  // Splitting always yields at least one piece, so front is safe; "/home|a|b" gives folder "/home"
  // and arguments a and b.
  handover.working_folder = std::move(pieces.front());
  handover.arguments.assign(std::make_move_iterator(pieces.begin() + 1),
                            std::make_move_iterator(pieces.end()));
  return handover;
}

}  // namespace host
