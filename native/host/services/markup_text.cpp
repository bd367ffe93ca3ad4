#include "host/services/markup_text.h"

#include <cstdio>

namespace host::services {

namespace {

void append_reference(std::string& out, unsigned code) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "&#x%x;", code);
  out += buffer;
}

// Control characters are not allowed raw in markup; tab, line feed and carriage return are.
bool is_restricted_control(unsigned code) {
  return (code >= 0x1 && code <= 0x8) || code == 0xb || code == 0xc ||
         (code >= 0xe && code <= 0x1f) || code == 0x7f;
}

}  // namespace

std::string escape_markup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    switch (byte) {
      case '&':
        out += "&amp;";
        continue;
      case '<':
        out += "&lt;";
        continue;
      case '>':
        out += "&gt;";
        continue;
      case '\'':
        out += "&apos;";
        continue;
      case '"':
        out += "&quot;";
        continue;
      default:
        break;
    }
    if (is_restricted_control(byte)) {
      append_reference(out, byte);
      continue;
    }
    // U+0080 to U+009F (C1 controls) arrive as 0xC2 0x80..0x9F in UTF-8.
    if (byte == 0xc2 && i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next <= 0x9f) {
        append_reference(out, next);
        ++i;
        continue;
      }
    }
    out += static_cast<char>(byte);
  }
  return out;
}

}  // namespace host::services
