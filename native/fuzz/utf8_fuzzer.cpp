// UTF-8 repair: any bytes come out as valid UTF-8, and valid text comes out unchanged.

#include "fuzz_input.h"
#include "host/api/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::text_of(data, size);
  const std::string repaired = host::to_valid_utf8(bytes);
  fuzz::require(host::is_valid_utf8(repaired), "repaired text is valid UTF-8");
  if (host::is_valid_utf8(bytes)) fuzz::require(repaired == bytes, "valid text is kept as it is");
  fuzz::require(host::to_valid_utf8(repaired) == repaired,
                "repair changes nothing the second time");
  return 0;
}
