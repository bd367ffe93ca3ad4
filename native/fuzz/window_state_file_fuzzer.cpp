// ".window-state.json" as read at start: any text reads as a map or as nothing, and a map that
// was read is written and read back unchanged.

#include "fuzz_input.h"
#include "host/services/window_state_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto windows = host::parse_window_state(fuzz::text_of(data, size));
  if (!windows) return 0;
  auto again = host::parse_window_state(host::window_state_json(*windows));
  fuzz::require(again && *again == *windows, "a state written and read back is the same state");
  return 0;
}
