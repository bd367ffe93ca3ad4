#pragma once
// Request headers as pages hand them to the HTTP and websocket clients. Names must be HTTP
// tokens and values free of line breaks and NUL, so that nothing a page passes can split a
// request, and the network library never has to refuse (and print) a header itself.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/api/result.h"

namespace host::services {

struct Header {
  std::string name;
  std::string value;
  bool operator==(const Header&) const = default;
};

using HeaderList = std::vector<Header>;

// RFC 9110 token: methods and header names.
bool is_token(std::string_view text);
// No CR, LF or NUL; everything else is passed on as bytes.
bool is_header_value(std::string_view text);

// [[name, value], ...] in order; repeated names stay repeated. Errors name the header, never its
// value (values carry credentials).
Result<HeaderList> parse_header_pairs(const nlohmann::json& pairs);
// {name: value, ...}.
Result<HeaderList> parse_header_map(const nlohmann::json& map);

}  // namespace host::services
