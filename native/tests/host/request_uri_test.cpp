// The address a request is sent to keeps the page's path and query byte for byte.
#include "host/platform/request_uri.h"

#include <gtest/gtest.h>
#include <libsoup/soup.h>

#include <string>

namespace {

// g_uri_to_string returns a newly allocated string, freed with g_free once copied; a null result
// becomes empty text.
std::string text_of(GUri* uri) {
  char* text = g_uri_to_string(uri);
  std::string out = text ? text : "";
  g_free(text);
  return out;
}

struct Case {
  const char* url;
  const char* path;
  const char* query;  // null: none
};

// Escapes already written keep their spelling and case, so %7e and %41 are not decoded. Raw
// non-ASCII bytes become upper-case escapes, and so do braces, bar, quote and square brackets in
// the query.
TEST(RequestUri, WrittenEscapesStayAndBytesARequestLineMayNotCarryAreEscaped) {
  const Case cases[] = {
      {"http://127.0.0.1:8787/a%7Eb%2Bc%41?q=%7E%2B%41", "/a%7Eb%2Bc%41", "q=%7E%2B%41"},
      {"https://api.example.com/~x/%7e?r=~&s=a+b", "/~x/%7e", "r=~&s=a+b"},
      {"ws://127.0.0.1:9/ws?t=%41", "/ws", "t=%41"},
      {"http://[::1]:8787/a%7E?b=%41", "/a%7E", "b=%41"},
      {"https://api.example.com", "/", nullptr},
      // Bytes a request line may not carry raw are escaped; the page's own escapes stay beside.
      {"http://127.0.0.1:8787/\xC3\xA9?q=\xC3\xA9", "/%C3%A9", "q=%C3%A9"},
      {"https://api.example.com/a%2F\xD7\xA9%25?q=%C3%A9\xD7\xA9&r=%2f", "/a%2F%D7%A9%25",
       "q=%C3%A9%D7%A9&r=%2f"},
      {"ws://127.0.0.1:9/ws/\xC3\xA9?t={x}|\"", "/ws/%C3%A9", "t=%7Bx%7D%7C%22"},
      {"http://[::1]:8787/a%7E\xC3\xA9?b[]=1", "/a%7E%C3%A9", "b%5B%5D=1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    // ASSERT_NE leaves the whole test on a null result, so later cases then go unchecked; each
    // parsed uri is released before the next case.
    GUri* uri = host::platform::request_uri(c.url);
    ASSERT_NE(uri, nullptr);
    EXPECT_STREQ(g_uri_get_path(uri), c.path);
    EXPECT_STREQ(g_uri_get_query(uri), c.query);
    g_uri_unref(uri);
  }
}

TEST(RequestUri, TheMessageSendsTheSameTarget) {
  const std::string url = "http://user@127.0.0.1:8787/api/v1/notes/a%7E%2B%41?cursor=%7E1";
  GUri* uri = host::platform::request_uri(url);
  ASSERT_NE(uri, nullptr);
  SoupMessage* message = soup_message_new_from_uri("GET", uri);
  g_uri_unref(uri);
  ASSERT_NE(message, nullptr);
  GUri* kept = soup_message_get_uri(message);
  EXPECT_STREQ(g_uri_get_path(kept), "/api/v1/notes/a%7E%2B%41");
  EXPECT_STREQ(g_uri_get_query(kept), "cursor=%7E1");
  EXPECT_EQ(g_uri_get_port(kept), 8787);
  // The whole address comes back unchanged from the message, user info and port included.
  EXPECT_EQ(text_of(kept), url);
  g_object_unref(message);
}

TEST(RequestUri, TextThatIsNoAbsoluteAddressGivesNothing) {
  // Each is refused: empty or relative text has no scheme, a raw space makes it no address, and a
  // percent sign not followed by two hex digits is no valid escape.
  for (const char* url : {"", "/relative/path", "http://exa mple.com/", "http://127.0.0.1/a b",
                          "http://127.0.0.1/100%", "http://127.0.0.1/?q=%zz"}) {
    SCOPED_TRACE(url);
    EXPECT_EQ(host::platform::request_uri(url), nullptr);
  }
}

}  // namespace
