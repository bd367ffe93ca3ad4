/*
 * Tests parse_call_body, which turns a call's raw body into a JSON value, and json_nesting, the
 * depth counter run over the text before parsing. A body is refused when it exceeds kMaxCallBody,
 * nests deeper than 256 levels, or is not JSON. An empty body becomes an empty object.
 */
#include "host/api/call_body.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Wraps the text in levels opening and levels closing brackets, so nested(3) is "[[[]]]" with
// depth exactly 3.
std::string nested(size_t levels, std::string_view inside = "") {
  return std::string(levels, '[') + std::string(inside) + std::string(levels, ']');
}

TEST(CallBody, AnEmptyBodyIsAnEmptyObject) {
  auto args = host::parse_call_body("");
  ASSERT_TRUE(args.ok());
  EXPECT_EQ(*args, nlohmann::json::object());
}

TEST(CallBody, AnEventPayloadNestedDeepIsRefusedBeforeItIsParsed) {
  // The 100000-level payload must be refused by the depth count, with its fixed message, instead
  // of being handed to the parser.
  const std::string body = R"({"event":"hub:state","payload":)" + nested(100'000) + "}";
  auto args = host::parse_call_body(body);
  ASSERT_FALSE(args.ok());
  EXPECT_EQ(args.error(), "the call's arguments are nested deeper than 256 levels");
}

TEST(CallBody, NestingUpToTheLimitIsTaken) {
  auto args = host::parse_call_body(nested(256));
  ASSERT_TRUE(args.ok()) << args.error();
  EXPECT_FALSE(host::parse_call_body(nested(257)).ok());
}

TEST(CallBody, ABodyOverTheSizeLimitIsRefused) {
  // The string content alone is kMaxCallBody bytes, so the wrapped body is just over the limit;
  // the message states that limit, 33554432 bytes.
  const std::string body = R"({"text":")" + std::string(host::kMaxCallBody, 'a') + R"("})";
  auto args = host::parse_call_body(body);
  ASSERT_FALSE(args.ok());
  EXPECT_EQ(args.error(), "the call's arguments are larger than 33554432 bytes");
}

TEST(CallBody, TextThatIsNotJsonIsRefused) {
  auto args = host::parse_call_body(R"({"label":)");
  ASSERT_FALSE(args.ok());
  EXPECT_EQ(args.error(), "the call's arguments are not JSON");
}

struct Nesting {
  const char* text;
  size_t depth;
};

class JsonNesting : public testing::TestWithParam<Nesting> {};

TEST_P(JsonNesting, CountsArraysAndObjectsOutsideStrings) {
  EXPECT_EQ(host::json_nesting(GetParam().text, 10), GetParam().depth) << GetParam().text;
}

// Counting stops once the cap passed, 10, is exceeded, so 16 openers report 11. Brackets inside
// strings, including after an escaped quote, do not count. An escaped backslash still lets its
// string close, and stray closers never push the depth below zero.
INSTANTIATE_TEST_SUITE_P(Table, JsonNesting,
                         testing::Values(Nesting{"1", 0}, Nesting{"{}", 1},
                                         Nesting{R"({"a":[{"b":[]}]})", 4},
                                         Nesting{R"(["[[[[[[[[[[[["])", 1},
                                         Nesting{R"(["\"[[[[[[[[[[[[[["])", 1},
                                         Nesting{R"(["\\", [[]]])", 3}, Nesting{"[][][]", 1},
                                         Nesting{"]]]]]][", 1}, Nesting{"[[[[[[[[[[[[[[[[", 11}));

}  // namespace
