/*
 * Checks the pieces that write and read a desktop autostart entry. exec_argument quotes a program
 * path so it stays a single Exec argument, and autostart_entry assembles the whole entry from a
 * name and that path. autostart_entry_enabled decides whether an existing entry's text would run.
 * Both writers return an optional that is empty when the path holds text an entry cannot store.
 */
#include <gtest/gtest.h>

#include "host/services/autostart_entry.h"

namespace {

// name only labels the generated test; path is the input and expected the exact Exec value.
struct ExecCase {
  const char* name;
  std::string path;
  std::string expected;
};

class ExecQuoting : public testing::TestWithParam<ExecCase> {};

TEST_P(ExecQuoting, KeepsThePathOneArgument) {
  EXPECT_EQ(host::exec_argument(GetParam().path), GetParam().expected);
}

// A plain path stays bare, and a space forces double quotes. "%" is doubled wherever it appears.
// Inside quotes, "$", "`" and '"' get a backslash that is itself escaped again for the string
// value, and a newline becomes backslash and n. Semicolons and single quotes need nothing once the
// path is quoted.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExecQuoting,
    testing::Values(ExecCase{"Plain", "/usr/bin/velmora", "/usr/bin/velmora"},
                    ExecCase{"Space", "/opt/My Apps/velmora", "\"/opt/My Apps/velmora\""},
                    ExecCase{"Percent", "/opt/100%/velmora", "/opt/100%%/velmora"},
                    ExecCase{"DollarAndBacktick", "/opt/$x`y`/v", "\"/opt/\\\\$x\\\\`y\\\\`/v\""},
                    ExecCase{"DoubleQuote", "/opt/a\"b", "\"/opt/a\\\\\"b\""},
                    // A backslash is escaped for the quoting and again for the string value.
                    ExecCase{"Backslash", "/opt/a\\b", "\"/opt/a\\\\\\\\b\""},
                    ExecCase{"Newline", "/opt/a\nb", "\"/opt/a\\nb\""},
                    ExecCase{"SemicolonAndQuote", "/opt/a;rm 'x'", "\"/opt/a;rm 'x'\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Bytes that are not valid UTF-8 leave both the argument and the whole entry empty, so nothing is
// written.
TEST(ExecQuoting, RefusesTextAnEntryCannotHold) {
  EXPECT_FALSE(host::exec_argument("/opt/\xff/velmora"));
  EXPECT_FALSE(host::autostart_entry("Velmora", "/opt/\xff/velmora"));
}

TEST(AutostartEntry, NamedAfterThePackage) {
  EXPECT_EQ(host::autostart_file_name("vantic-desktop"), "vantic-desktop.desktop");
}

// The written entry carries an explicit enabled key, and the reader accepts the writer's own
// output.
TEST(AutostartEntry, WrittenEntryIsEnabled) {
  auto text = host::autostart_entry("Velmora", "/opt/My Apps/velmora");
  ASSERT_TRUE(text);
  EXPECT_EQ(*text,
            "[Desktop Entry]\nType=Application\nName=Velmora\nExec=\"/opt/My Apps/velmora\"\n"
            "X-GNOME-Autostart-enabled=true\n");
  EXPECT_TRUE(host::autostart_entry_enabled(*text));
}

struct EnabledCase {
  const char* name;
  const char* text;
  bool enabled;
};

class EnabledRule : public testing::TestWithParam<EnabledCase> {};

TEST_P(EnabledRule, Decides) {
  EXPECT_EQ(host::autostart_entry_enabled(GetParam().text), GetParam().enabled);
}

// Enabled needs a non-empty Exec inside the "[Desktop Entry]" group, and spaces around "=" are
// accepted. Keys before any group or in another group are ignored. Hidden=true, or the
// autostart-enabled key set to false, turns the entry off. Lines starting with "#" are comments,
// and CRLF line ends are read like LF.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnabledRule,
    testing::Values(
        EnabledCase{"ExecOnly", "[Desktop Entry]\nExec=/usr/bin/velmora\n", true},
        EnabledCase{"SpacesAroundEquals", "[Desktop Entry]\nExec = /usr/bin/velmora\n", true},
        EnabledCase{"Empty", "", false},
        EnabledCase{"NoExec", "[Desktop Entry]\nType=Application\n", false},
        EnabledCase{"EmptyExec", "[Desktop Entry]\nExec=\n", false},
        EnabledCase{"ExecInAnotherGroup", "[Desktop Action x]\nExec=/bin/true\n", false},
        EnabledCase{"ExecBeforeAnyGroup", "Exec=/bin/true\n[Desktop Entry]\n", false},
        EnabledCase{"Hidden", "[Desktop Entry]\nExec=/bin/v\nHidden=true\n", false},
        EnabledCase{"HiddenFalse", "[Desktop Entry]\nExec=/bin/v\nHidden=false\n", true},
        EnabledCase{"GnomeDisabled",
                    "[Desktop Entry]\nExec=/bin/v\nX-GNOME-Autostart-enabled=false\n", false},
        EnabledCase{"GnomeEnabled",
                    "[Desktop Entry]\nExec=/bin/v\nX-GNOME-Autostart-enabled=true\n", true},
        EnabledCase{"CommentedOut", "[Desktop Entry]\nExec=/bin/v\n#Hidden=true\n", true},
        EnabledCase{"CrLfLines", "[Desktop Entry]\r\nExec=/bin/v\r\nHidden=true\r\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
