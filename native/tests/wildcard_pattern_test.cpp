/*
 * Tests host::WildcardPattern. compile turns a glob-style pattern into a matcher or an error text,
 * and matches tests a whole subject against it. The table shows that matching is case-sensitive
 * and anchored at both ends. It also covers *, ?, bracket sets with ! negation and ranges, and
 * backslash escapes.
 */
#include "host/api/wildcard_pattern.h"

#include <gtest/gtest.h>

namespace {

struct MatchCase {
  const char* pattern;
  const char* subject;
  bool matches;
};

class WildcardMatchTest : public testing::TestWithParam<MatchCase> {};

TEST_P(WildcardMatchTest, Matches) {
  const auto& c = GetParam();
  auto pattern = host::WildcardPattern::compile(c.pattern);
  ASSERT_TRUE(pattern.ok()) << pattern.error();
  EXPECT_EQ(pattern->matches(c.subject), c.matches) << c.pattern << " ~ " << c.subject;
}

// A lone * matches the empty string, but widget-* still needs the hyphen to be present. A trailing
// space or a missing last letter fails because the whole subject must match.
INSTANTIATE_TEST_SUITE_P(
    Patterns, WildcardMatchTest,
    testing::Values(MatchCase{"main", "main", true}, MatchCase{"main", "Main", false},
                    MatchCase{"main", "main ", false}, MatchCase{"main", "mai", false},
                    MatchCase{"widget-*", "widget-focus", true},
                    MatchCase{"widget-*", "widget", false}, MatchCase{"*", "", true},
                    MatchCase{"a*b*c", "axxbyyc", true}, MatchCase{"a*b*c", "axxbyy", false},
                    MatchCase{"w?dget", "widget", true}, MatchCase{"[hm]ub", "hub", true},
                    MatchCase{"[!hm]ub", "hub", false}, MatchCase{"[a-c]x", "bx", true},
                    MatchCase{"\\*", "*", true}, MatchCase{"\\*", "a", false}));

// Positions count from zero and point at the offending character: the opening bracket, the
// backslash, or the first character of the bad range inside the bracket.
TEST(WildcardPattern, SyntaxErrorsGivePositionAndReason) {
  const std::pair<const char*, const char*> cases[] = {
      {"ab[cd", "invalid pattern \"ab[cd\": unclosed character set at position 2"},
      {"ab\\", "invalid pattern \"ab\\\": dangling escape at position 2"},
      {"[z-a]", "invalid pattern \"[z-a]\": range out of order at position 1"}};
  for (const auto& [text, error] : cases) {
    auto pattern = host::WildcardPattern::compile(text);
    ASSERT_FALSE(pattern.ok()) << text;
    EXPECT_EQ(pattern.error(), error);
  }
}

}  // namespace
