// The hand-over message a second launch sends over the socket: anything read from it is UTF-8
// text, and what was read goes back into the same message. (A launch always sends at least its
// program's name, so a hand-over without arguments is never sent; "folder|" reads as one empty
// argument.)

#include "fuzz_input.h"
#include "host/api/utf8.h"
#include "host/services/handover_message.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view message = fuzz::text_of(data, size);
  for (auto handover :
       {host::parse_handover_message(message), host::parse_handover_text(message)}) {
    if (!handover) continue;
    fuzz::require(host::is_valid_utf8(handover->working_folder), "the working folder is UTF-8");
    fuzz::require(handover->working_folder.find('|') == std::string::npos,
                  "the working folder ends at the first separator");
    for (const auto& argument : handover->arguments)
      fuzz::require(host::is_valid_utf8(argument) && argument.find('\0') == std::string::npos,
                    "arguments are UTF-8 text without zero bytes");
    if (handover->arguments.empty()) continue;
    const std::string resent =
        host::handover_message(handover->working_folder, handover->arguments);
    if (resent.size() > host::kMaxHandoverMessage) continue;
    auto again = host::parse_handover_message(resent);
    fuzz::require(again && *again == *handover, "a hand-over read back is the same hand-over");
  }
  return 0;
}
