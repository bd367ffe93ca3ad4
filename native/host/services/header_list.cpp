/*
 * Validates request headers that arrive as JSON, either a list of [name, value] pairs or an
 * object, into a HeaderList. Both forms run each header through the same name and value checks,
 * and the first bad header fails the whole list.
 */
#include "host/services/header_list.h"

namespace host::services {

namespace {

bool is_tchar(unsigned char c) {
  if (c >= '0' && c <= '9') return true;
  // OR with 0x20 lowers an ASCII capital, so one range covers both cases.
  if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

Result<Header> checked(const nlohmann::json& name, const nlohmann::json& value) {
  if (!name.is_string()) return error("a header name is not text");
  const auto& n = name.get_ref<const std::string&>();
  if (!is_token(n)) return error("invalid header name: \"" + n + "\"");
  if (!value.is_string()) return error("the value of header \"" + n + "\" is not text");
  const auto& v = value.get_ref<const std::string&>();
  if (!is_header_value(v)) return error("invalid value for header \"" + n + "\"");
  return Header{n, v};
}

}  // namespace

bool is_token(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!is_tchar(static_cast<unsigned char>(c))) return false;
  return true;
}

bool is_header_value(std::string_view text) {
  // The length 3 keeps the zero byte in the set; the literal alone would end before it.
  return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

Result<HeaderList> parse_header_pairs(const nlohmann::json& pairs) {
  if (!pairs.is_array()) return error("headers are not a list of [name, value] pairs");
  // Pairs keep their order, and repeated names are kept.
  HeaderList out;
  out.reserve(pairs.size());
  for (const auto& pair : pairs) {
    if (!pair.is_array() || pair.size() != 2)
      return error("headers are not a list of [name, value] pairs");
    auto header = checked(pair[0], pair[1]);
    if (!header) return error(header.error());
    out.push_back(std::move(*header));
  }
  return out;
}

Result<HeaderList> parse_header_map(const nlohmann::json& map) {
  if (!map.is_object()) return error("headers are not an object of names and values");
  HeaderList out;
  out.reserve(map.size());
  // An object cannot hold a name twice, and nlohmann::json yields its names in sorted order, not
  // as written.
  for (const auto& [name, value] : map.items()) {
    auto header = checked(nlohmann::json(name), value);
    if (!header) return error(header.error());
    out.push_back(std::move(*header));
  }
  return out;
}

}  // namespace host::services
