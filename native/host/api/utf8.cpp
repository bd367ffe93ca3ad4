/*
 * Checks and repairs UTF-8 by walking the bytes one sequence at a time with sequence_at. A
 * positive result is a well-formed sequence to keep and step over; a negative result is an
 * ill-formed run whose length is stepped over. is_valid_utf8 stops at the first negative result,
 * while to_valid_utf8 copies good sequences unchanged and writes kReplacement once for each bad
 * run, so a bad run of two bytes still yields one replacement.
 */
#include "host/api/utf8.h"

#include <cstddef>
#include <cstdint>

namespace host {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed sequence that starts at `i`, or minus the length of the maximal
// ill-formed subsequence there.
int sequence_at(std::string_view s, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  const uint8_t lead = byte(i);
  if (lead < 0x80) return 1;
  int length = 0;
  uint8_t low = 0x80, high = 0xBF;
  // Only the second byte's range narrows: after lead 0xE0 it must be at least 0xA0 and after 0xF0
  // at least 0x90, which refuses overlong forms. Later bytes are always 0x80..0xBF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return -1;
  }
  for (int k = 1; k < length; ++k) {
    // The bytes checked so far form the ill-formed run. For example, E2 82 41 fails at the third
    // byte and returns -2, so 41 is then read as a sequence of its own.
    if (i + k >= s.size()) return -k;
    const uint8_t b = byte(i + k);
    if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF)) return -k;
  }
  return length;
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const int n = sequence_at(bytes, i);
    if (n < 0) return false;
    i += static_cast<size_t>(n);
  }
  return true;
}

std::string to_valid_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    const int n = sequence_at(bytes, i);
    if (n > 0) {
      out.append(bytes.substr(i, static_cast<size_t>(n)));
      i += static_cast<size_t>(n);
    } else {
      out.append(kReplacement);
      i += static_cast<size_t>(-n);
    }
  }
  return out;
}

}  // namespace host
