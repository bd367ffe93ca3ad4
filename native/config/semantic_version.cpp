/*
 * Parses version text by peeling suffixes from the end: build metadata after the first '+', then a
 * pre-release after the first '-' of what remains, then exactly three dot-separated numbers. Each
 * piece is checked as it is split off. The first failure returns an error quoting the whole text
 * and the reason.
 */
#include "config/semantic_version.h"

#include <cctype>
#include <limits>

namespace config {

namespace {

host::Error invalid(std::string_view text, std::string_view reason) {
  return host::error("invalid version \"" + std::string(text) + "\": " + std::string(reason));
}

// Empty text counts as not digits, so an empty major, minor or patch is reported as not a number.
bool is_digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Dot-separated, non-empty identifiers of ASCII letters, digits and '-'. Numeric identifiers of
// a pre-release carry no leading zero.
bool valid_identifiers(std::string_view s, bool numeric_without_leading_zero) {
  size_t start = 0;
  while (true) {
    const size_t dot = s.find('.', start);
    // A substr length of npos takes the rest, so "rc.1" yields "rc" and then "1".
    std::string_view part = s.substr(start, dot == std::string_view::npos ? s.npos : dot - start);
    // An empty part rejects a leading, trailing or doubled dot, as well as an empty string.
    if (part.empty()) return false;
    for (char c : part)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
    if (numeric_without_leading_zero && is_digits(part) && part.size() > 1 && part[0] == '0')
      return false;
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

host::Result<uint64_t> number(std::string_view text, std::string_view part, const char* name) {
  if (!is_digits(part)) return invalid(text, std::string(name) + " is not a number");
  if (part.size() > 1 && part[0] == '0')
    return invalid(text, std::string(name) + " has a leading zero");
  uint64_t value = 0;
  for (char c : part) {
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    // The check comes before multiplying so that value * 10 + digit stays within uint64_t:
    // "18446744073709551615" passes, "18446744073709551616" fails.
    if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10)
      return invalid(text, std::string(name) + " is too large");
    value = value * 10 + digit;
  }
  return value;
}

}  // namespace

host::Result<SemanticVersion> parse_semantic_version(std::string_view text) {
  SemanticVersion version;
  std::string_view core = text;
  // The '+' is split off first so that a '-' inside build metadata, as in "1.0.0+build-7", is not
  // taken for a pre-release.
  if (auto plus = core.find('+'); plus != std::string_view::npos) {
    version.build_metadata = std::string(core.substr(plus + 1));
    if (!valid_identifiers(version.build_metadata, false))
      return invalid(text, "malformed build metadata");
    core = core.substr(0, plus);
  }
  // The first '-' begins the pre-release, so "1.0.0-rc-1" has the pre-release "rc-1".
  if (auto minus = core.find('-'); minus != std::string_view::npos) {
    version.pre_release = std::string(core.substr(minus + 1));
    if (!valid_identifiers(version.pre_release, true))
      return invalid(text, "malformed pre-release");
    core = core.substr(0, minus);
  }

  const size_t first = core.find('.');
  // Without a first dot, second stays npos and the check below rejects the text.
  const size_t second = first == std::string_view::npos ? first : core.find('.', first + 1);
  if (second == std::string_view::npos || core.find('.', second + 1) != std::string_view::npos)
    return invalid(text, "expected three dot-separated numbers");
  auto major = number(text, core.substr(0, first), "major");
  if (!major) return host::error(major.error());
  auto minor = number(text, core.substr(first + 1, second - first - 1), "minor");
  if (!minor) return host::error(minor.error());
  auto patch = number(text, core.substr(second + 1), "patch");
  if (!patch) return host::error(patch.error());
  version.major = *major;
  version.minor = *minor;
  version.patch = *patch;
  return version;
}

}  // namespace config
