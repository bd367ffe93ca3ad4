/*
 * Checks that host::to_valid_utf8 returns well-formed bytes unchanged and replaces each maximal
 * invalid subpart of ill-formed input with one replacement sequence. A single parameterized test
 * runs every row of a table that pairs input bytes with the expected text.
 */
#include "host/api/utf8.h"

#include <gtest/gtest.h>

namespace {

struct Decoding {
  std::string bytes;
  std::string text;
};

class Utf8Lossy : public testing::TestWithParam<Decoding> {};

TEST_P(Utf8Lossy, ReplacesEachMaximalInvalidSubpart) {
  EXPECT_EQ(host::to_valid_utf8(GetParam().bytes), GetParam().text);
}

// R is the replacement sequence, expected once for each maximal invalid subpart.
const std::string R = "\xEF\xBF\xBD";

// A truncated sequence gives a single R. Overlong, surrogate and out-of-range starts give one R
// per byte. The last row sets an explicit length so that the embedded NUL is kept, because a plain
// literal would stop at it.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Utf8Lossy,
    testing::Values(Decoding{"", ""}, Decoding{"{\"a\":1}", "{\"a\":1}"},
                    Decoding{"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xF0\x9F\x91\x8B",
                             "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xF0\x9F\x91\x8B"},
                    Decoding{"a\xFF"
                             "b",
                             "a" + R + "b"},
                    Decoding{"\xC3", R},  // cut short at the end
                    Decoding{"\xE2\x82"
                             "x",
                             R + "x"},                            // one subpart of two bytes
                    Decoding{"\xF0\x9F\x91", R},                  // three of four
                    Decoding{"\xC0\xAF", R + R},                  // overlong
                    Decoding{"\xED\xA0\x80", R + R + R},          // surrogate
                    Decoding{"\xF4\x90\x80\x80", R + R + R + R},  // beyond U+10FFFF
                    Decoding{std::string("a\0b", 3), std::string("a\0b", 3)}));

}  // namespace
