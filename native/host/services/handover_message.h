#pragma once
// The one message a second launch sends to the running instance: a 32-bit tag (big-endian), then
// the hand-over text: working folder, "|", the arguments joined by "|", one zero byte.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

inline constexpr uint32_t kHandoverTag = 1542;
// Larger messages are dropped unread; a real command line is far smaller.
inline constexpr size_t kMaxHandoverMessage = 64 * 1024;

// The longest text a Windows launch can send: its command line and its working folder each hold
// at most 32,767 UTF-16 units with the closing zero (the folder as a long path). One unit becomes
// at most 3 bytes of UTF-8 (a surrogate pair, 4 for two), and each bar between arguments stands
// where the command line has at least one separating unit. Then one bar and one zero byte.
inline constexpr size_t kMaxWindowsTextUnits = 32'767 - 1;
inline constexpr size_t kMaxUtf8BytesPerUtf16Unit = 3;
inline constexpr size_t kMaxWindowsTextBytes = kMaxWindowsTextUnits * kMaxUtf8BytesPerUtf16Unit;
inline constexpr size_t kMaxHandoverText = kMaxWindowsTextBytes + 1 + kMaxWindowsTextBytes + 1;

// The lock held by the running instance and the socket it listens on, named after the
// application identifier.
std::string single_instance_lock_name(std::string_view identifier);
std::string single_instance_socket_name(std::string_view identifier);

// A working folder that could not be read (nullopt) or is not UTF-8 is sent as empty text.
// Arguments that are not UTF-8 are sent with their bad bytes replaced.
std::string handover_text(const std::optional<std::string>& working_folder,
                          const std::vector<std::string>& arguments);

std::string handover_message(const std::optional<std::string>& working_folder,
                             const std::vector<std::string>& arguments);

struct Handover {
  std::string working_folder;
  std::vector<std::string> arguments;
  bool operator==(const Handover&) const = default;
};

// Nullopt for a message with another tag, too short or too large. The text ends at its first
// zero byte; bad UTF-8 is replaced. An argument that held "|" arrives as several arguments.
std::optional<Handover> parse_handover_message(std::string_view message);

// The hand-over text alone, as a message that carries its tag apart from the text brings it;
// nullopt when longer than kMaxHandoverText.
std::optional<Handover> parse_handover_text(std::string_view text);

}  // namespace host
