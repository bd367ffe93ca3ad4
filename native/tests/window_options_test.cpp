#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "host/api/path_commands.h"
#include "host/api/window_options.h"

namespace {

TEST(WindowOptions, WidgetOptionsBecomeAWindow) {
  // No title is given, so the title is copied from the label.
  auto c = host::window_config_from_options({{"label", "widget-today"},
                                             {"url", "widget.html?kind=today"},
                                             {"width", 320},
                                             {"height", 200},
                                             {"decorations", false},
                                             {"transparent", true},
                                             {"cornerRadius", 24},
                                             {"shadow", false},
                                             {"skipTaskbar", true},
                                             {"resizable", false},
                                             {"focus", false},
                                             {"visible", true},
                                             {"alwaysOnTop", true},
                                             {"alwaysOnBottom", false}});
  ASSERT_TRUE(c.ok()) << c.error();
  EXPECT_EQ(c->label, "widget-today");
  EXPECT_EQ(c->title, "widget-today");
  EXPECT_EQ(c->url, "widget.html?kind=today");
  EXPECT_EQ(c->width, 320);
  EXPECT_FALSE(c->decorations);
  EXPECT_TRUE(c->transparent);
  EXPECT_EQ(c->corner_radius, 24);
  EXPECT_TRUE(c->skip_taskbar);
  EXPECT_FALSE(c->focus);
  EXPECT_TRUE(c->always_on_top);
  // An omitted position stays empty rather than defaulting to zero.
  EXPECT_FALSE(c->x.has_value());
}

// name becomes the generated test name through the lambda at the end of the suite, so it must be a
// valid test identifier.
struct BadOptions {
  const char* name;
  nlohmann::json options;
  const char* error;
};

class WindowOptionsRefused : public testing::TestWithParam<BadOptions> {};

TEST_P(WindowOptionsRefused, WithAClearText) {
  auto c = host::window_config_from_options(GetParam().options);
  ASSERT_FALSE(c.ok());
  EXPECT_EQ(c.error(), GetParam().error);
}

// A value of the wrong type gets "invalid window option", while a number beyond its limits gets
// "out of range". Width 0 gets its own size error. Remote, file and scheme-relative urls all get
// the same own-pages refusal.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowOptionsRefused,
    testing::Values(
        BadOptions{"NotAnObject", nlohmann::json::array(), "window options must be an object"},
        BadOptions{"NoLabel", {{"url", "widget.html"}}, "invalid window label"},
        BadOptions{"LabelWithSpace", {{"label", "a b"}}, "invalid window label"},
        BadOptions{
            "WrongType", {{"label", "w"}, {"width", "300"}}, "invalid window option `width`"},
        BadOptions{"RemotePage",
                   {{"label", "w"}, {"url", "https://example.com/"}},
                   "only the application's own pages can be opened"},
        BadOptions{"FilePage",
                   {{"label", "w"}, {"url", "file:///etc/passwd"}},
                   "only the application's own pages can be opened"},
        BadOptions{"SchemeRelative",
                   {{"label", "w"}, {"url", "//example.com/x"}},
                   "only the application's own pages can be opened"},
        BadOptions{"ZeroSize", {{"label", "w"}, {"width", 0}}, "invalid window size"},
        BadOptions{
            "HugeX", {{"label", "w"}, {"x", 1e300}, {"y", 0}}, "window option `x` is out of range"},
        BadOptions{"FarLeftY",
                   {{"label", "w"}, {"x", 0}, {"y", -40000}},
                   "window option `y` is out of range"},
        BadOptions{"HugeMinWidth",
                   {{"label", "w"}, {"minWidth", 1e300}},
                   "window option `minWidth` is out of range"},
        BadOptions{"NegativeMaxHeight",
                   {{"label", "w"}, {"maxHeight", -1}},
                   "window option `maxHeight` is out of range"},
        BadOptions{"NegativeCornerRadius",
                   {{"label", "w"}, {"cornerRadius", -1}},
                   "window option `cornerRadius` is out of range"},
        BadOptions{"HugeCornerRadius",
                   {{"label", "w"}, {"cornerRadius", 1e300}},
                   "window option `cornerRadius` is out of range"},
        BadOptions{"CornerRadiusAsText",
                   {{"label", "w"}, {"cornerRadius", "24px"}},
                   "invalid window option `cornerRadius`"}),
    [](const auto& info) { return info.param.name; });

// -32768 and 32767 are accepted as the ends of the position range, 0 as a minWidth, and 16384 as a
// maxWidth.
TEST(WindowOptions, PositionsAndLimitsAtTheEdgesOfTheRange) {
  auto c = host::window_config_from_options(
      {{"label", "w"}, {"x", -32768}, {"y", 32767}, {"minWidth", 0}, {"maxWidth", 16384}});
  ASSERT_TRUE(c.ok()) << c.error();
  EXPECT_EQ(c->x, -32768);
  EXPECT_EQ(c->max_width, 16384);
}

// pixel is empty when value cannot become a window coordinate.
struct Coordinate {
  double value;
  std::optional<int32_t> pixel;
};

class WindowCoordinate : public testing::TestWithParam<Coordinate> {};

TEST_P(WindowCoordinate, WholeWithinTheRangeOrNothing) {
  EXPECT_EQ(host::window_coordinate(GetParam().value), GetParam().pixel);
}

// Fractions are cut toward zero, so -37.9 gives -37. 32768, huge values, NaN and infinity give
// nothing rather than being clamped.
INSTANTIATE_TEST_SUITE_P(
    Table, WindowCoordinate,
    testing::Values(Coordinate{37, 37}, Coordinate{-37.9, -37}, Coordinate{32767, 32767},
                    Coordinate{-32768, -32768}, Coordinate{32768, std::nullopt},
                    Coordinate{-1e300, std::nullopt}, Coordinate{1e300, std::nullopt},
                    Coordinate{std::numeric_limits<double>::quiet_NaN(), std::nullopt},
                    Coordinate{std::numeric_limits<double>::infinity(), std::nullopt}));

// A relative path may carry a query that contains a colon, as in a?b=c:d. Empty text, a leading
// slash, a scheme and a backslash-prefixed form are all refused.
TEST(OwnPagePath, RelativePagesWithQueriesAreOwn) {
  for (const char* ok : {"widget.html?kind=today", "index.html", "assets/x.js", "a?b=c:d"})
    EXPECT_TRUE(host::is_own_page_path(ok)) << ok;
  for (const char* bad : {"", "/index.html", "javascript:alert(1)", "app://localhost/x",
                          "data:text/html,x", "\\\\server\\x"})
    EXPECT_FALSE(host::is_own_page_path(bad)) << bad;
}

// The whole origin must match. Hosts that merely begin with localhost, other schemes or hosts, and
// about:blank are refused. The bare origin is accepted with or without a slash.
TEST(OwnPageUri, OnlyTheApplicationsOrigin) {
  for (const char* ok : {"app://localhost", "app://localhost/", "app://localhost/index.html?x=1"})
    EXPECT_TRUE(host::is_own_page_uri(ok)) << ok;
  for (const char* bad : {"", "app://localhost.evil/", "app://localhostx", "https://localhost/",
                          "app://other/index.html", "about:blank"})
    EXPECT_FALSE(host::is_own_page_uri(bad)) << bad;
}

// normalize keeps a trailing slash, keeps leading .. on a relative path but drops it at the root,
// and turns empty text into a dot. join skips empty parts. resolve restarts at the last absolute
// part, uses the cwd only when no part is absolute, and drops a trailing slash.
TEST(Paths, NormaliseJoinResolve) {
  using namespace host::paths;
  EXPECT_EQ(normalize("/a/./b/../c//d/"), "/a/c/d/");
  EXPECT_EQ(normalize("../a/../../b"), "../../b");
  EXPECT_EQ(normalize("/../x"), "/x");
  EXPECT_EQ(normalize(""), ".");
  EXPECT_EQ(join({"a", "", "b/../c"}), "a/c");
  EXPECT_EQ(resolve({"a", "/b", "c"}, "/cwd"), "/b/c");
  EXPECT_EQ(resolve({"a", "b/"}, "/cwd"), "/cwd/a/b");
  EXPECT_EQ(resolve({}, "/cwd"), "/cwd");
}

// dirname gives . for a bare name and / for a file at the root. basename ignores a trailing slash
// and strips a matching suffix. extname takes only the last dot and gives nothing for a name that
// starts with a dot.
TEST(Paths, PartsOfAPath) {
  using namespace host::paths;
  EXPECT_EQ(host::paths::dirname("/a/b/c.txt"), "/a/b");
  EXPECT_EQ(host::paths::dirname("c.txt"), ".");
  EXPECT_EQ(host::paths::dirname("/c"), "/");
  EXPECT_EQ(host::paths::basename("/a/b/c.txt"), "c.txt");
  EXPECT_EQ(host::paths::basename("/a/b/c.txt", ".txt"), "c");
  EXPECT_EQ(host::paths::basename("/a/b/"), "b");
  EXPECT_EQ(extname("/a/b.tar.gz"), ".gz");
  EXPECT_EQ(extname("/a/.profile"), "");
  EXPECT_TRUE(is_absolute("/x"));
  EXPECT_FALSE(is_absolute("x/y"));
}

}  // namespace
