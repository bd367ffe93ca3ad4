// What the path and query look like on the request line.
#include "host/services/request_target.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using host::services::encode_request_target;

struct Case {
  std::string written;
  std::string sent;
};

TEST(RequestTarget, BytesTheGrammarRefusesAreEscapedAndWrittenEscapesStay) {
  const Case cases[] = {
      // Non-ASCII text, byte by byte in upper-case hex.
      {"/\xC3\xA9", "/%C3%A9"},
      {"q=\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", "q=%D7%A9%D7%9C%D7%95%D7%9D"},
      {"/\xF0\x9F\x98\x80", "/%F0%9F%98%80"},
      {"/\xFF\x80", "/%FF%80"},  // not UTF-8: still bytes, still escaped
      // Control characters and space.
      {std::string("/a\x01 b\x7F\tc\0d", 10), "/a%01%20b%7F%09c%00d"},
      // Printable ASCII that may not stand raw in a path or a query.
      {"/\"<>[]\\^`{|}", "/%22%3C%3E%5B%5D%5C%5E%60%7B%7C%7D"},
      {"a[]=1&b={x}", "a%5B%5D=1&b=%7Bx%7D"},
      // Everything the grammar allows stays as it is.
      {"/api/v1/tasks/A-z_0.9~", "/api/v1/tasks/A-z_0.9~"},
      {"/!$&'()*+,;=:@/x", "/!$&'()*+,;=:@/x"},
      {"q=a+b&r=/?s=1", "q=a+b&r=/?s=1"},
      // Escapes the page wrote are sent as written: no second encoding, no decoding, any case.
      {"/a%2Fb%25c%7E%7e%41", "/a%2Fb%25c%7E%7e%41"},
      {"q=%C3%A9\xC3\xA9", "q=%C3%A9%C3%A9"},
      {"q=%25%32%35", "q=%25%32%35"},
      // A "%" that starts no escape is a plain percent sign.
      {"/100%", "/100%25"},
      {"/a%4", "/a%254"},
      {"/a%zz%4g", "/a%25zz%254g"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    EXPECT_EQ(encode_request_target(c.written), c.sent);
  }
}

}  // namespace
