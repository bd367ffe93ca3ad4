#pragma once
// Bytes from the network read as UTF-8 text for the pages: every ill-formed sequence becomes one
// U+FFFD per maximal invalid subpart, as browsers decode.

#include <string>
#include <string_view>

namespace host::services {

std::string utf8_lossy(std::string_view bytes);

}  // namespace host::services
