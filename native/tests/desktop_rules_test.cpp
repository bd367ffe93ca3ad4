/*
 * Table tests for three small rules of the desktop shell: which URLs may be opened, how whole idle
 * seconds come from a wrapping millisecond counter, and how text bound for a notification server
 * is escaped. The notification cases check that the summary always goes out as written, and that
 * the body is escaped only when reads_body_markup finds the exact capability name. Each
 * parameterised suite streams or names the failing input, so a bad table row is easy to find.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "host/services/markup_text.h"
#include "host/services/notification_text.h"
#include "src/idle_time.h"
#include "src/url_rule.h"

namespace {

struct UrlCase {
  const char* url;
  bool accepted;
};

class OpenUrlRule : public testing::TestWithParam<UrlCase> {};

TEST_P(OpenUrlRule, AcceptsOnlyExactLowerCasePrefixes) {
  EXPECT_EQ(shell::may_open_url(GetParam().url), GetParam().accepted) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Table, OpenUrlRule,
    testing::Values(UrlCase{"https://", true}, UrlCase{"https://example.org/a?b", true},
                    UrlCase{"http://", true}, UrlCase{"http://127.0.0.1:8080", true},
                    UrlCase{"mailto:", true}, UrlCase{"mailto:help@example.org", true},
                    UrlCase{"http:/", false}, UrlCase{"https:/", false}, UrlCase{"", false},
                    UrlCase{"HTTPS://a", false}, UrlCase{"Mailto:x", false},
                    UrlCase{"ftp://example.org", false}, UrlCase{"file:///etc/passwd", false},
                    UrlCase{" https://example.org", false}, UrlCase{"javascript:alert(1)", false}));

struct IdleCase {
  uint32_t now, last_input, seconds;
};

class IdleArithmetic : public testing::TestWithParam<IdleCase> {};

// idle_seconds subtracts the last-input count from the current one modulo 2^32 and truncates to
// whole seconds, so 100500 - 10000 = 90500 ms gives 90.
TEST_P(IdleArithmetic, WholeSecondsModuloTheCounter) {
  const auto& c = GetParam();
  EXPECT_EQ(shell::idle_seconds({c.now, c.last_input}), c.seconds);
}

// 0xFFFFFC18 is 1000 below 2^32, so 1500 minus it wraps to 2500 ms, which gives 2. Likewise 0 - 1
// wraps to 4294967295 ms, which gives 4294967.
INSTANTIATE_TEST_SUITE_P(Table, IdleArithmetic,
                         testing::Values(IdleCase{5000, 5000, 0}, IdleCase{5999, 5000, 0},
                                         IdleCase{100500, 10000, 90},
                                         // the counter wrapped round since the last input
                                         IdleCase{1500, 0xFFFFFC18u, 2}, IdleCase{0, 1, 4294967}));

// A current count of 300 with 90500 ms idle puts the last input before the counter's zero, yet it
// still reads back as 90. An idle time of 2^40 ms cannot fit the counter and is expected to
// saturate at 4294967.
TEST(IdleArithmetic, IdleMillisecondsMapOntoTheWrappingCounter) {
  EXPECT_EQ(shell::idle_seconds(host::ticks_from_idle(300, 90'500)), 90u);
  EXPECT_EQ(shell::idle_seconds(host::ticks_from_idle(0xFFFFFFFFu, 0)), 0u);
  // Longer than the counter can hold: the largest answer, never a small one.
  EXPECT_EQ(shell::idle_seconds(host::ticks_from_idle(7, uint64_t{1} << 40)), 4294967u);
}

TEST(MarkupText, ServerTextIsEscapedForNotificationDaemons) {
  using host::services::escape_markup;
  // Expected: the five markup characters become named entities, and an existing entity is escaped
  // again. Tab, newline and carriage return pass through. Other control bytes, DEL and the
  // two-byte UTF-8 form of U+0085 become hex references, and non-ASCII letters and emoji are kept.
  EXPECT_EQ(escape_markup("<b>Pay rent</b> & \"call\" Mom's"),
            "&lt;b&gt;Pay rent&lt;/b&gt; &amp; &quot;call&quot; Mom&apos;s");
  EXPECT_EQ(escape_markup("שלום &amp; 😀"), "שלום &amp;amp; 😀");
  EXPECT_EQ(escape_markup("tab\tline\nend\r"), "tab\tline\nend\r");
  EXPECT_EQ(escape_markup(std::string("a\x01z\x7f", 4)), "a&#x1;z&#x7f;");
  EXPECT_EQ(escape_markup("c1:\xc2\x85."), "c1:&#x85;.");
  EXPECT_EQ(escape_markup(""), "");
}

struct NotificationCase {
  const char* name;
  std::vector<std::string> capabilities;
  host::services::NotificationText sent;
};

class NotificationTexts : public testing::TestWithParam<NotificationCase> {};

TEST_P(NotificationTexts, TheSummaryAsWrittenTheBodyEscapedOnlyForAServerThatReadsMarkup) {
  const auto& c = GetParam();
  const bool markup = host::services::reads_body_markup(c.capabilities);
  // Every row sends the same summary and body; only the server's capability list changes.
  EXPECT_EQ(host::services::notification_text("ש\"ח & <כ\"ט>", "<b>Mom's</b> & more", markup),
            c.sent);
}

// Each row's test name comes from its name field through the lambda. The last row shows the match
// is exact: different case or a trailing space does not turn on escaping.
INSTANTIATE_TEST_SUITE_P(
    Servers, NotificationTexts,
    testing::Values(
        NotificationCase{"ReadsMarkup",
                         {"actions", "body", "body-markup"},
                         {"ש\"ח & <כ\"ט>", "&lt;b&gt;Mom&apos;s&lt;/b&gt; &amp; more"}},
        NotificationCase{
            "PlainText", {"body", "body-hyperlinks"}, {"ש\"ח & <כ\"ט>", "<b>Mom's</b> & more"}},
        NotificationCase{"NoCapabilities", {}, {"ש\"ח & <כ\"ט>", "<b>Mom's</b> & more"}},
        NotificationCase{"NameMustMatchExactly",
                         {"Body-Markup", "body-markup "},
                         {"ש\"ח & <כ\"ט>", "<b>Mom's</b> & more"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
