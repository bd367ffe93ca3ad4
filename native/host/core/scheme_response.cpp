/*
 * Turns a body, a status and headers into a response for WebKit's custom-scheme requests, or ends
 * such a request with an error. finish_request streams the body from memory and builds the
 * response headers. It hands the response to WebKit and then releases its own references.
 */
#include "host/core/scheme_response.h"

#include <libsoup/soup.h>

namespace host::core {

namespace {

// Maps the statuses the host sends to their phrases. Any other code, such as 500, gets the generic
// "Error".
const char* reason_phrase(unsigned status) {
  switch (status) {
    case 200:
      return "OK";
    case 204:
      return "No Content";
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    default:
      return "Error";
  }
}

}  // namespace

void finish_request(WebKitURISchemeRequest* request, unsigned status,
                    const std::string& content_type, std::string body, const Headers& headers) {
  // The body moves to the heap so that its buffer outlives this call. The GBytes free function
  // deletes that string once the last reference to the bytes is dropped.
  auto* owned = new std::string(std::move(body));
  GBytes* bytes = g_bytes_new_with_free_func(
      owned->data(), owned->size(), [](gpointer p) { delete static_cast<std::string*>(p); }, owned);
  gsize size = g_bytes_get_size(bytes);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, size);
  webkit_uri_scheme_response_set_status(response, status, reason_phrase(status));
  SoupMessageHeaders* h = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (const auto& [name, value] : headers)
    soup_message_headers_append(h, name.c_str(), value.c_str());
  // Unless the caller says otherwise, nothing served here is kept: calls answer afresh each time.
  if (!soup_message_headers_get_one(h, "Cache-Control"))
    soup_message_headers_replace(h, "Cache-Control", "no-store");
  // Set after the caller's headers and with replace, so this value stands even when the caller
  // passes its own.
  soup_message_headers_replace(h, "X-Content-Type-Options", "nosniff");
  if (!content_type.empty()) soup_message_headers_replace(h, "Content-Type", content_type.c_str());
  webkit_uri_scheme_response_set_http_headers(response, h);
  if (!content_type.empty())
    webkit_uri_scheme_response_set_content_type(response, content_type.c_str());
  webkit_uri_scheme_request_finish_with_response(request, response);
  // These drop only the references taken here, and the string is freed when the stream also lets
  // go of the bytes.
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

void fail_request(WebKitURISchemeRequest* request, const std::string& message) {
  // Every failure uses code 1 in the host's error domain, so the message carries the only
  // distinction.
  GError* e = g_error_new_literal(g_quark_from_static_string("velmora-host"), 1, message.c_str());
  webkit_uri_scheme_request_finish_error(request, e);
  g_error_free(e);
}

}  // namespace host::core
