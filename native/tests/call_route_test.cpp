/*
 * Tests how calls are routed. parse_host_command splits a "host:" id at "|" into a service and a
 * command, and command_from_path decodes a command name from a request path. EventListeners
 * records which windows listen to which events, and is_valid_event_name limits the characters an
 * event name may use.
 */
#include <gtest/gtest.h>

#include "host/api/call_route.h"
#include "host/api/event_listeners.h"

namespace {

TEST(CallRoute, HostCommandsSplitIntoServiceAndCommand) {
  auto c = host::parse_host_command("host:core:window|show");
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(c->service, "core:window");
  EXPECT_EQ(c->command, "show");
}

// "host:" is matched case-sensitively, and the parts before and after "|" must both be non-empty.
TEST(CallRoute, OtherNamesAreNotHostCommands) {
  for (const char* name : {"quit", "open_window", "host:", "host:core:window", "host:|show",
                           "host:core:window|", "Host:core:window|show", "xhost:a|b"})
    EXPECT_FALSE(host::parse_host_command(name).has_value()) << name;
}

TEST(CallRoute, NotFoundNamesTheCommand) {
  EXPECT_EQ(host::command_not_found("frobnicate"), "Command frobnicate not found");
}

struct PathCase {
  const char* path;
  std::optional<std::string> name;
};

class CommandFromPath : public testing::TestWithParam<PathCase> {};

TEST_P(CommandFromPath, Decodes) {
  EXPECT_EQ(host::command_from_path(GetParam().path), GetParam().name);
}

// The path must start with "/" and hold a non-empty name after it. Escapes are decoded, but a
// malformed escape, or one that decodes to invalid UTF-8, gives no name rather than a replaced
// one.
INSTANTIATE_TEST_SUITE_P(
    Paths, CommandFromPath,
    testing::Values(PathCase{"/quit", "quit"},
                    PathCase{"/host%3Acore%3Awindow%7Cshow", "host:core:window|show"},
                    PathCase{"/%D7%A9", "\xD7\xA9"}, PathCase{"/", std::nullopt},
                    PathCase{"", std::nullopt}, PathCase{"quit", std::nullopt},
                    PathCase{"/bad%2", std::nullopt}, PathCase{"/bad%zz", std::nullopt},
                    PathCase{"/%FF", std::nullopt}, PathCase{"/%C3", std::nullopt}));

// listen returns a separate handle for each registration, so window 1 keeps listening until both
// handles are removed. Unlistening an unknown window, event or handle does nothing. forget_window
// drops only that window's listens.
TEST(EventListeners, DeliverOnlyToListeningWindowsUntilUnlistened) {
  host::EventListeners l;
  auto a = l.listen(1, "hub:state");
  auto b = l.listen(1, "hub:state");
  l.listen(2, "hub:state");
  l.listen(3, "window:opened");
  EXPECT_TRUE(l.listens(1, "hub:state"));
  EXPECT_TRUE(l.listens(2, "hub:state"));
  EXPECT_FALSE(l.listens(3, "hub:state"));
  l.unlisten(1, "hub:state", a);
  EXPECT_TRUE(l.listens(1, "hub:state"));
  l.unlisten(1, "hub:state", b);
  EXPECT_FALSE(l.listens(1, "hub:state"));
  l.unlisten(9, "nothing", 77);
  l.forget_window(2);
  EXPECT_FALSE(l.listens(2, "hub:state"));
  EXPECT_TRUE(l.listens(3, "window:opened"));
}

// Besides letters and digits, ":", "-", "/" and "_" are accepted. Spaces, quotes, dots, non-ASCII
// bytes and the empty name are refused.
TEST(EventListeners, EventNamesAreLettersDigitsAndFewMarks) {
  for (const char* ok : {"window:opened", "hub:call", "websocket:message", "a-b/c_d9"})
    EXPECT_TRUE(host::is_valid_event_name(ok)) << ok;
  for (const char* bad : {"", "a b", "x\"y", "name.dot", "\xD7\xA9"})
    EXPECT_FALSE(host::is_valid_event_name(bad)) << bad;
}

}  // namespace
