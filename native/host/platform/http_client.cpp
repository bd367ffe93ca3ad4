/*
 * Runs page-issued HTTP requests through one libsoup session on the main loop, in three steps:
 * `fetch` checks a request against the call's scope and stores it under a new id, `fetch_send`
 * sends it and answers with the response head and a body id, and `fetch_read_body` reads that body
 * whole as text. Requests and bodies live in tables of a shared State, keyed by id and by the
 * window that made them, so one window cannot reach another's ids. Async callbacks hold only a
 * weak pointer to State, so one that ends after the service has gone finds nothing. Cookies are
 * read from a file at setup and written back at exit.
 */
#include "host/platform/http_client.h"

#include <fcntl.h>
#include <libsoup/soup.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "host/api/url_scope.h"
#include "host/api/utf8.h"
#include "host/platform/gobject_ref.h"
#include "host/platform/request_uri.h"
#include "host/platform/window_lifetime.h"
#include "host/services/cookie_file.h"
#include "host/services/http_request.h"
#include "host/services/resource_table.h"

namespace host::platform {

namespace {

using services::ResourceOwner;

// Used as both the total and the per-host limit, so a single host may take the whole pool.
constexpr int kMaxConnections = 64;

// Lives from `fetch` until `on_sent` takes it, or until it is cancelled unsent; `sent` refuses a
// second send and tells `cancel` whether to cancel or simply drop.
struct PreparedRequest {
  GRef<SoupMessage> message;
  std::optional<uint32_t> connect_timeout_ms;
  GRef<GCancellable> cancellable;
  bool sent = false;
};

// Lives from a successful send until its read ends or it is cancelled unread; `reading` refuses a
// second concurrent read.
struct ResponseBody {
  GRef<GInputStream> stream;
  GRef<GCancellable> cancellable;
  bool reading = false;
};

// Request ids and body ids both come from `ids`, so they are drawn from one sequence.
struct State {
  App* app = nullptr;
  GRef<SoupSession> session;
  GRef<SoupCookieJar> jar;
  std::string cookie_path;
  services::ResourceIds ids;
  services::ResourceTable<PreparedRequest> requests;
  services::ResourceTable<ResponseBody> bodies;

  // What a page left behind when it went away: stop it, and let pending callbacks find nothing.
  void drop(ResourceOwner owner) {
    // Entries leave the tables before their cancellables fire, so the callbacks' own `take(id)`
    // finds nothing and they answer with an error.
    for (auto& [id, request] : requests.take_owned_by(owner))
      g_cancellable_cancel(request.cancellable.get());
    for (auto& [id, body] : bodies.take_owned_by(owner))
      g_cancellable_cancel(body.cancellable.get());
  }

  // Runs only once no shared pointer is left, so the callbacks these cancellations wake find the
  // weak pointer expired.
  ~State() {
    for (auto& [id, request] : requests.take_all()) g_cancellable_cancel(request.cancellable.get());
    for (auto& [id, body] : bodies.take_all()) g_cancellable_cancel(body.cancellable.get());
  }
};

// The answer of a call that names a resource the caller does not have.
Error unknown(const char* what, uint32_t id) {
  // For example, `unknown("request", 7)` gives "no request with id 7".
  return error(std::string("no ") + what + " with id " + std::to_string(id));
}

std::string text_of(GError* error) {
  return error && error->message ? error->message : "unknown error";
}

// Lets callbacks tell a cancellation apart from a real failure in their error text.
bool cancelled(GError* error) { return g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED); }

// `g_get_real_time` counts microseconds; dividing gives whole seconds since the Unix epoch.
int64_t unix_now() { return g_get_real_time() / G_USEC_PER_SEC; }

// ----- cookies -----

Result<std::string> open_cookie_file(const std::string& identifier) {
  gchar* dir = g_build_filename(g_get_user_data_dir(), identifier.c_str(), nullptr);
  std::string folder = dir;
  g_free(dir);
  if (g_mkdir_with_parents(folder.c_str(), 0700) != 0)
    return error("cannot create the folder " + folder + ": " + std::strerror(errno));
  gchar* file = g_build_filename(folder.c_str(), services::kCookieFileName.data(), nullptr);
  std::string path = file;
  g_free(file);
  // Creates the file if it is missing, with mode 0600, and proves it can be opened read-write; the
  // descriptor is closed at once and only the path is kept.
  const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return error("cannot open the cookie file " + path + ": " + std::strerror(errno));
  ::close(fd);
  return path;
}

void load_cookies(SoupCookieJar* jar, const std::string& path) {
  gchar* contents = nullptr;
  gsize length = 0;
  // A missing or unreadable file leaves the jar empty without an error.
  if (!g_file_get_contents(path.c_str(), &contents, &length, nullptr)) return;
  const auto cookies = services::read_cookie_file(std::string_view(contents, length), unix_now());
  g_free(contents);
  for (const auto& stored : cookies) {
    // Text that libsoup cannot parse is skipped rather than failing the load.
    SoupCookie* cookie = soup_cookie_parse(stored.raw.c_str(), nullptr);
    if (!cookie) continue;
    // The raw text says nothing about host-only cookies; the stored domain does.
    soup_cookie_set_domain(cookie, stored.domain.c_str());
    soup_cookie_set_path(cookie, stored.path.c_str());
    GDateTime* expires = g_date_time_new_from_unix_utc(*stored.expires);
    soup_cookie_set_expires(cookie, expires);
    g_date_time_unref(expires);
    soup_cookie_jar_add_cookie(jar, cookie);
  }
}

void save_cookies(SoupCookieJar* jar, const std::string& path) {
  std::vector<services::StoredCookie> stored;
  GSList* all = soup_cookie_jar_all_cookies(jar);
  for (GSList* item = all; item; item = item->next) {
    auto* cookie = static_cast<SoupCookie*>(item->data);
    char* raw = soup_cookie_to_set_cookie_header(cookie);
    GDateTime* expires = soup_cookie_get_expires(cookie);
    const char* domain = soup_cookie_get_domain(cookie);
    const char* cookie_path = soup_cookie_get_path(cookie);
    // Missing parts become empty strings and the path falls back to "/"; a session cookie has no
    // expiry and is stored as `nullopt`.
    stored.push_back(
        {raw ? raw : "", domain ? domain : "", cookie_path ? cookie_path : "/",
         expires ? std::optional<int64_t>(g_date_time_to_unix(expires)) : std::nullopt});
    g_free(raw);
  }
  // The list and each cookie in it are copies owned by the caller, hence each is freed.
  g_slist_free_full(all, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
  const std::string text = services::write_cookie_file(stored, unix_now());
  // Cookies are credentials: readable by the user alone, and never half written.
  g_file_set_contents_full(path.c_str(), text.data(), static_cast<gssize>(text.size()),
                           static_cast<GFileSetContentsFlags>(G_FILE_SET_CONTENTS_CONSISTENT |
                                                              G_FILE_SET_CONTENTS_DURABLE),
                           0600, nullptr);
}

// ----- requests -----

Result<GRef<SoupMessage>> make_message(const services::HttpRequest& request) {
  // A null URI means the address is not allowed; a message libsoup refuses to build, for example
  // with an unusable method, gets the same error.
  GUri* uri = request_uri(request.url);
  if (!uri) return error(url_not_allowed_error(request.url));
  GRef<SoupMessage> message = adopt(soup_message_new_from_uri(request.method.c_str(), uri));
  g_uri_unref(uri);
  if (!message) return error(url_not_allowed_error(request.url));
  if (request.body) {
    GBytes* bytes = g_bytes_new(request.body->data(), request.body->size());
    soup_message_set_request_body_from_bytes(message.get(), nullptr, bytes);
    g_bytes_unref(bytes);
  }
  SoupMessageHeaders* headers = soup_message_get_request_headers(message.get());
  // Headers are appended rather than set, so a repeated name sends every value.
  for (const auto& header : request.headers)
    soup_message_headers_append(headers, header.name.c_str(), header.value.c_str());
  return message;
}

services::ResponseHead head_of(SoupMessage* message, uint32_t body_id) {
  services::ResponseHead head;
  head.status = soup_message_get_status(message);
  const char* reason = soup_message_get_reason_phrase(message);
  head.status_text = reason ? reason : "";
  if (GUri* uri = soup_message_get_uri(message)) {
    char* text = g_uri_to_string(uri);
    head.url = text;
    g_free(text);
  }
  SoupMessageHeadersIter iter;
  soup_message_headers_iter_init(&iter, soup_message_get_response_headers(message));
  const char* name;
  const char* value;
  while (soup_message_headers_iter_next(&iter, &name, &value))
    head.headers.push_back({name, to_valid_utf8(value)});
  head.body_id = body_id;
  return head;
}

// Heap-allocated in `send` and freed by `on_sent`. It holds its own references to the message and
// cancellable because a cancel or a window's end can remove the table entry while the send is
// still running.
struct SendOp {
  std::weak_ptr<State> state;
  uint32_t id;
  ResourceOwner owner;
  Responder respond;
  GRef<SoupMessage> message;
  GRef<GCancellable> cancellable;
  uint32_t limit_ms = 0;
  guint timer = 0;
  gulong starting = 0;
  bool timed_out = false;
};

// `timer` is zeroed so `on_sent` does not remove a source that has already ended; `timed_out`
// makes the error read as a timeout rather than a cancellation.
gboolean on_connect_limit(gpointer data) {
  auto* op = static_cast<SendOp*>(data);
  op->timer = 0;
  op->timed_out = true;
  g_cancellable_cancel(op->cancellable.get());
  return G_SOURCE_REMOVE;
}

// libsoup starts a message once its connection is made (TLS included): the limit is met.
void on_starting(SoupMessage*, gpointer data) {
  auto* op = static_cast<SendOp*>(data);
  if (op->timer) g_source_remove(op->timer);
  op->timer = 0;
}

// The timer and the `starting` handler are removed first, so neither can fire with the `SendOp`
// after it is freed here.
void on_sent(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<SendOp> op(static_cast<SendOp*>(data));
  if (op->timer) g_source_remove(op->timer);
  if (op->starting) g_signal_handler_disconnect(op->message.get(), op->starting);
  GError* failure = nullptr;
  GRef<GInputStream> stream =
      adopt(soup_session_send_finish(SOUP_SESSION(source), result, &failure));
  auto state = op->state.lock();
  // The take removes the prepared request whatever the outcome; a missing entry means it was
  // cancelled, or its window went, while in flight.
  const bool still_wanted = state && state->requests.take(op->id).has_value();
  if (failure) {
    // With a 3000 ms limit, the text is "connection timed out after 3000 ms".
    std::string text = op->timed_out
                           ? "connection timed out after " + std::to_string(op->limit_ms) + " ms"
                       : cancelled(failure) ? "the request was cancelled"
                                            : text_of(failure);
    g_error_free(failure);
    return op->respond(error(std::move(text)));
  }
  // A send that succeeded after its entry was removed is still answered as cancelled, and its
  // stream is released with `op`.
  if (!still_wanted) return op->respond(error("the request was cancelled"));
  const uint32_t body_id = state->ids.next();
  auto head = head_of(op->message.get(), body_id);
  // The body is owned by the same window as the request, so only that window can read or cancel
  // it.
  state->bodies.insert(body_id, op->owner,
                       ResponseBody{std::move(stream), adopt(g_cancellable_new()), false});
  op->respond(services::response_head_json(head));
}

struct ReadOp {
  std::weak_ptr<State> state;
  uint32_t id;
  Responder respond;
  GRef<GOutputStream> sink;
  GRef<GInputStream> stream;
};

void on_read(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<ReadOp> op(static_cast<ReadOp*>(data));
  GError* failure = nullptr;
  g_output_stream_splice_finish(G_OUTPUT_STREAM(source), result, &failure);
  // The entry is removed on success and on failure alike, so each body can be read only once.
  if (auto state = op->state.lock()) (void)state->bodies.take(op->id);
  if (failure) {
    std::string text = cancelled(failure) ? "the body read was cancelled" : text_of(failure);
    g_error_free(failure);
    return op->respond(error(std::move(text)));
  }
  auto* memory = G_MEMORY_OUTPUT_STREAM(op->sink.get());
  // The bytes belong to the sink, which `op` keeps alive until this function returns.
  std::string_view bytes(static_cast<const char*>(g_memory_output_stream_get_data(memory)),
                         g_memory_output_stream_get_data_size(memory));
  op->respond(nlohmann::json(to_valid_utf8(bytes)));
}

class HttpClient final : public Service {
 public:
  HttpClient()
      : state_(std::make_shared<State>()),
        lifetime_([weak = std::weak_ptr<State>(state_)](const void* window) {
          if (auto state = weak.lock()) state->drop(window);
        }) {}

  std::string_view name() const override { return "http"; }

  Status setup(App& app) override {
    // The cookie file is checked first, so a failure leaves the service without a session or jar.
    auto path = open_cookie_file(app.identity().identifier);
    if (!path) return error(path.error());
    state_->app = &app;
    state_->cookie_path = *path;
    // The session trusts the system's certificate database (Debian's ca-certificates) and
    // nothing else; it has no time limit of its own. libsoup's default of two connections per
    // host would queue every window's requests behind two slow ones, and the queue wait would
    // count against the connect limit.
    state_->session = adopt(soup_session_new_with_options(
        "max-conns", kMaxConnections, "max-conns-per-host", kMaxConnections, nullptr));
    state_->jar = adopt(soup_cookie_jar_new());
    // Every cookie is accepted, including third-party ones.
    soup_cookie_jar_set_accept_policy(state_->jar.get(), SOUP_COOKIE_JAR_ACCEPT_ALWAYS);
    load_cookies(state_->jar.get(), state_->cookie_path);
    soup_session_add_feature(state_->session.get(), SOUP_SESSION_FEATURE(state_->jar.get()));
    return ok();
  }

  void on_exit(App&) override {
    // Skipped when setup failed before the jar was made.
    if (state_->jar) save_cookies(state_->jar.get(), state_->cookie_path);
  }

  void on_window_event(App&, Window& window, const WindowEvent& event) override {
    if (event.kind == WindowEventKind::Destroyed) state_->drop(&window);
  }

  bool handle(CommandCall& call) override {
    // Each comma expression runs the handler and then yields true: the command counts as handled
    // even when its answer is an error.
    if (call.name == "fetch") return prepare(call), true;
    if (call.name == "fetch_send") return send(call), true;
    if (call.name == "fetch_read_body") return read_body(call), true;
    if (call.name == "fetch_cancel") return cancel(call), true;
    if (call.name == "fetch_cancel_body") return cancel_body(call), true;
    return false;
  }

 private:
  void prepare(CommandCall& call) {
    // The scope comes with the call's grant; a call that carries none may reach no address.
    static const CommandScope kNothing;
    // A call without a scope is checked against an empty one, which admits no address.
    auto request = services::parse_http_request(call.args, call.scope ? *call.scope : kNothing);
    if (!request) return call.respond(error(request.error()));
    auto message = make_message(*request);
    if (!message) return call.respond(error(message.error()));
    // Watching the window before storing the request means the request is dropped if the window
    // ends.
    lifetime_.watch(call.window);
    const uint32_t id = state_->ids.next();
    state_->requests.insert(id, &call.window,
                            PreparedRequest{std::move(*message), request->connect_timeout_ms,
                                            adopt(g_cancellable_new()), false});
    call.respond(nlohmann::json(id));
  }

  void send(CommandCall& call) {
    auto id = services::resource_id_arg(call.args, "rid");
    if (!id) return call.respond(error(id.error()));
    PreparedRequest* request = state_->requests.find(*id, &call.window);
    if (!request) return call.respond(unknown("request", *id));
    // A request is sent at most once; a repeated send is refused with an error.
    if (request->sent) return call.respond(error("request " + std::to_string(*id) + " was sent"));
    request->sent = true;
    auto* op = new SendOp{state_,
                          *id,
                          &call.window,
                          call.respond,
                          share(request->message.get()),
                          share(request->cancellable.get())};
    // The timer runs only when the page gave a connect timeout; `on_starting` stops it once the
    // connection is made.
    if (request->connect_timeout_ms) {
      op->limit_ms = *request->connect_timeout_ms;
      op->timer = g_timeout_add(op->limit_ms, on_connect_limit, op);
      op->starting = g_signal_connect(op->message.get(), "starting", G_CALLBACK(on_starting), op);
    }
    // The callback receives `op` and takes over its ownership.
    soup_session_send_async(state_->session.get(), op->message.get(), G_PRIORITY_DEFAULT,
                            op->cancellable.get(), on_sent, op);
  }

  void read_body(CommandCall& call) {
    auto id = services::resource_id_arg(call.args, "rid");
    if (!id) return call.respond(error(id.error()));
    ResponseBody* body = state_->bodies.find(*id, &call.window);
    if (!body) return call.respond(unknown("response body", *id));
    if (body->reading) return call.respond(error("the body is already being read"));
    body->reading = true;
    // The source and target are closed when the splice ends, and the whole body collects in a
    // growing memory buffer.
    auto* op = new ReadOp{state_, *id, call.respond, adopt(g_memory_output_stream_new_resizable()),
                          share(body->stream.get())};
    g_output_stream_splice_async(
        op->sink.get(), op->stream.get(),
        static_cast<GOutputStreamSpliceFlags>(G_OUTPUT_STREAM_SPLICE_CLOSE_SOURCE |
                                              G_OUTPUT_STREAM_SPLICE_CLOSE_TARGET),
        G_PRIORITY_DEFAULT, body->cancellable.get(), on_read, op);
  }

  // The cancel call itself is answered with null straight away; a request already sent is answered
  // separately, with an error, by `on_sent`.
  void cancel(CommandCall& call) {
    auto id = services::resource_id_arg(call.args, "rid");
    if (!id) return call.respond(error(id.error()));
    PreparedRequest* request = state_->requests.find(*id, &call.window);
    if (!request) return call.respond(unknown("request", *id));
    // A request on its way is answered by its own callback; one never sent is simply dropped.
    if (request->sent)
      g_cancellable_cancel(request->cancellable.get());
    else
      (void)state_->requests.take(*id);
    call.respond(nlohmann::json(nullptr));
  }

  void cancel_body(CommandCall& call) {
    auto id = services::resource_id_arg(call.args, "rid");
    if (!id) return call.respond(error(id.error()));
    ResponseBody* body = state_->bodies.find(*id, &call.window);
    if (!body) return call.respond(unknown("response body", *id));
    // A read in progress is answered by `on_read` with "the body read was cancelled"; an unread
    // body is removed at once.
    if (body->reading)
      g_cancellable_cancel(body->cancellable.get());
    else
      (void)state_->bodies.take(*id);
    call.respond(nlohmann::json(nullptr));
  }

  // Shared so the async callbacks can hold weak references that expire with the service.
  std::shared_ptr<State> state_;
  WindowLifetime lifetime_;
};

}  // namespace

std::unique_ptr<Service> make_http_client_service() { return std::make_unique<HttpClient>(); }

}  // namespace host::platform
