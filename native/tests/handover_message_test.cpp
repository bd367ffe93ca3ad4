/*
 * Checks the message a launch hands to a running instance and how it is read back. The message is
 * a four-byte tag, then the working folder and each argument joined by '|', then one zero byte.
 * handover_message puts the tag in front of what handover_text builds. After checking the tag and
 * size, parse_handover_message reads the text the way parse_handover_text does. The file also
 * covers UTF-8 repair and the validity check, and the names derived for the single-instance lock
 * and socket.
 */
#include <gtest/gtest.h>

#include "host/api/utf8.h"
#include "host/services/handover_message.h"

namespace {

using host::Handover;

// Writes the tag as four bytes, most significant first, in front of the text; 1542 becomes 00 00
// 06 06.
std::string tagged(uint32_t tag, std::string_view text) {
  std::string out;
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((tag >> shift) & 0xFF);
  return out + std::string(text);
}

TEST(HandoverMessage, StartsWithTheTagAndEndsWithOneZeroByte) {
  const std::string message = host::handover_message("/home/dana", {"/usr/bin/velmora", "--x"});
  EXPECT_EQ(message, tagged(1542, std::string("/home/dana|/usr/bin/velmora|--x") + '\0'));
}

TEST(HandoverMessage, UnreadableOrNonUtf8WorkingFolderIsSentEmpty) {
  // A missing working folder and one that is not valid UTF-8 are both sent as empty text before
  // the first bar.
  EXPECT_EQ(host::handover_text(std::nullopt, {"velmora"}), std::string("|velmora") + '\0');
  EXPECT_EQ(host::handover_text(std::string("/tmp/\xff\xfe"), {"velmora"}),
            std::string("|velmora") + '\0');
}

TEST(HandoverMessage, RoundTripSplitsAnArgumentThatHoldsABar) {
  auto parsed =
      host::parse_handover_message(host::handover_message("/work", {"velmora", "a|b", "c"}));
  ASSERT_TRUE(parsed);
  // Bars are not escaped, so an argument holding one comes back split: "a|b" turns into "a" and
  // "b".
  EXPECT_EQ(*parsed, (Handover{"/work", {"velmora", "a", "b", "c"}}));
}

TEST(HandoverMessage, EmptyWorkingFolderRoundTrips) {
  auto parsed = host::parse_handover_message(host::handover_message(std::nullopt, {"velmora"}));
  ASSERT_TRUE(parsed);
  EXPECT_EQ(*parsed, (Handover{"", {"velmora"}}));
}

TEST(HandoverMessage, TextEndsAtTheFirstZeroByte) {
  // The explicit length 10 keeps the embedded zero byte, which the plain literal constructor would
  // stop at; everything from that byte on is ignored.
  auto parsed = host::parse_handover_message(tagged(1542, std::string("/w|a\0|junk", 10)));
  ASSERT_TRUE(parsed);
  EXPECT_EQ(*parsed, (Handover{"/w", {"a"}}));
}

TEST(HandoverMessage, InvalidUtf8IsReplaced) {
  auto parsed = host::parse_handover_message(tagged(1542, std::string("/w|a\xff", 6) + '\0'));
  ASSERT_TRUE(parsed);
  // The stray byte after "a" becomes the three-byte replacement sequence instead of failing the
  // parse.
  EXPECT_EQ(parsed->arguments, std::vector<std::string>{"a\xEF\xBF\xBD"});
}

TEST(HandoverMessage, TextWithoutTagParsesAsTheTaggedMessageDoes) {
  const std::string text = host::handover_text("C:\\work", {"velmora.exe", "a|b"});
  EXPECT_EQ(host::parse_handover_text(text), host::parse_handover_message(tagged(1542, text)));
  EXPECT_EQ(host::parse_handover_text(std::string("C:\\w|x\0|junk", 11)),
            (Handover{"C:\\w", {"x"}}));
  EXPECT_FALSE(host::parse_handover_text(std::string(host::kMaxHandoverText + 1, 'a')));
}

std::string repeated(std::string_view piece, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// A command line and a working folder each of the most UTF-16 units, each unit "€" (3 bytes, the
// most UTF-8 one unit can become).
TEST(HandoverText, TheLongestAWindowsLaunchCanSendArrivesWholeAndOneByteMoreIsDropped) {
  const std::string longest_text = repeated("\xE2\x82\xAC", host::kMaxWindowsTextUnits);
  const std::string longest = host::handover_text(longest_text, {longest_text});
  // Two texts of three bytes per unit, one bar and the zero byte exactly fill the limit, so
  // kMaxHandoverText must equal 6 * kMaxWindowsTextUnits + 2.
  EXPECT_EQ(longest.size(), host::kMaxHandoverText);
  EXPECT_EQ(host::parse_handover_text(longest), (Handover{longest_text, {longest_text}}));
  EXPECT_FALSE(host::parse_handover_text(longest + 'a'));
}

TEST(HandoverMessage, WrongTagShortOrOversizedMessagesAreDropped) {
  EXPECT_FALSE(host::parse_handover_message(tagged(1543, std::string("/w|a") + '\0')));
  EXPECT_FALSE(host::parse_handover_message(std::string("\0\0\x06", 3)));
  // A message of exactly kMaxHandoverMessage bytes, tag included, is accepted even without a
  // closing zero byte; one whose text alone is that long is dropped.
  EXPECT_FALSE(
      host::parse_handover_message(tagged(1542, std::string(host::kMaxHandoverMessage, 'a'))));
  EXPECT_TRUE(
      host::parse_handover_message(tagged(1542, std::string(host::kMaxHandoverMessage - 4, 'a'))));
}

TEST(SingleInstanceNames, FollowTheIdentifier) {
  EXPECT_EQ(host::single_instance_lock_name("app.velmora.desktop"), "app.velmora.desktop-sim");
  EXPECT_EQ(host::single_instance_socket_name("app.velmora.desktop"), "app.velmora.desktop-siw");
}

struct Utf8Case {
  std::string input;
  std::string expected;
};

class Utf8Repair : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Repair, ReplacesEachMaximalBadSubsequence) {
  EXPECT_EQ(host::to_valid_utf8(GetParam().input), GetParam().expected);
  // is_valid_utf8 must hold exactly when repair leaves the input unchanged.
  EXPECT_EQ(host::is_valid_utf8(GetParam().input), GetParam().input == GetParam().expected);
}

const std::string kBad = "\xEF\xBF\xBD";

// A sequence cut short, as in the truncated and end cases, gives one replacement; a byte that
// cannot continue what came before it gets its own replacement, as in the overlong, surrogate and
// above-range cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Repair,
    testing::Values(Utf8Case{"plain", "plain"},
                    Utf8Case{"\xD7\xA8\xD7\x99", "\xD7\xA8\xD7\x99"},         // Hebrew
                    Utf8Case{"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},         // emoji
                    Utf8Case{"a\x80z", "a" + kBad + "z"},                     // lone continuation
                    Utf8Case{"a\xE2\x82z", "a" + kBad + "z"},                 // truncated
                    Utf8Case{"\xC0\xAF", kBad + kBad},                        // overlong
                    Utf8Case{"\xED\xA0\x80", kBad + kBad + kBad},             // surrogate
                    Utf8Case{"\xF4\x90\x80\x80", kBad + kBad + kBad + kBad},  // above U+10FFFF
                    Utf8Case{"\xF0\x9F\x98", kBad}));                         // cut at the end

}  // namespace
