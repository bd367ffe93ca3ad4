/*
 * Walks the bytes left to right, copying each well-formed UTF-8 sequence as it stands and writing
 * one U+FFFD for each maximal invalid subpart that sequence_at reports.
 */
#include "host/services/utf8_text.h"

namespace host::services {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed sequence at `i`, or 0 with `bad` set to the length of its maximal
// invalid subpart (at least 1).
size_t sequence_at(std::string_view s, size_t i, size_t& bad) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = b(i);
  bad = 1;
  if (lead < 0x80) return 1;
  size_t need;
  unsigned char lo = 0x80, hi = 0xBF;
  // The narrowed second-byte ranges refuse overlong forms (E0 below A0, F0 below 90), surrogates
  // (ED above 9F) and code points past U+10FFFF (F4 above 8F); leads C0, C1 and F5 to FF reach the
  // else branch.
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 2;
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 3;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  for (size_t k = 1; k <= need; ++k) {
    // A sequence cut short by the end of input is invalid, and bad covers only the bytes accepted
    // so far.
    if (i + k >= s.size()) return 0;
    const unsigned char c = b(i + k);
    const unsigned char min = k == 1 ? lo : 0x80, max = k == 1 ? hi : 0xBF;
    if (c < min || c > max) return 0;
    // Each accepted continuation byte extends the invalid part, so E2 82 followed by "A" gives one
    // U+FFFD for E2 82, and the "A" is then read fresh.
    bad = k + 1;
  }
  return need + 1;
}

}  // namespace

std::string utf8_lossy(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    size_t bad = 1;
    const size_t good = sequence_at(bytes, i, bad);
    if (good) {
      out.append(bytes.substr(i, good));
      i += good;
    } else {
      out.append(kReplacement);
      i += bad;
    }
  }
  return out;
}

}  // namespace host::services
