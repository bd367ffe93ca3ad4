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

// The hand-over text alone, as a message that carries its tag apart from the text brings it.
std::optional<Handover> parse_handover_text(std::string_view text);

}  // namespace host
