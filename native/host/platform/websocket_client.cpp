/*
 * Implements the `websocket` service with two commands, `connect` and `send`. `connect` builds a
 * libsoup GET request with any given headers and files a cancellable under the calling window. It
 * then starts an async handshake. `on_connected` turns a successful handshake into a Link whose
 * signal handlers forward frames, errors and the close to that window. `State` is shared: pending
 * connects and the window-lifetime callback hold only weak pointers, so they do nothing once the
 * service is gone. `setup` must run before `connect`, because it creates the session.
 */
#include "host/platform/websocket_client.h"

#include <libsoup/soup.h>

#include <string>

#include "host/platform/gobject_ref.h"
#include "host/platform/request_uri.h"
#include "host/platform/window_lifetime.h"
#include "host/services/header_list.h"
#include "host/services/http_request.h"
#include "host/services/resource_table.h"
#include "host/services/websocket_message.h"

namespace host::platform {

namespace {

using services::ResourceOwner;

struct State;

// One open connection. Its signal handlers point here, so it lives at a fixed address.
struct Link {
  // Back-pointer the signal handlers use to reach `deliver` and the `links` table.
  State* state;
  // Key of this Link in `links`, and the id that `connect` returned to the page.
  uint32_t id;
  Window* window;  // null once the window has gone: the connection is only closing then
  GRef<SoupWebsocketConnection> connection;

  // Removes every handler connected with this Link as data, so no later signal reaches freed
  // memory. When `on_closed` has already released the connection, this is skipped.
  ~Link() {
    if (connection) g_signal_handlers_disconnect_by_data(connection.get(), this);
  }
};

struct State {
  App* app = nullptr;
  GRef<SoupSession> session;
  // One id sequence serves both tables, so a pending connect keeps its id once it becomes a Link.
  services::ResourceIds ids;
  // Cancellables for handshakes still in progress, each owned by the window that asked.
  services::ResourceTable<GRef<GCancellable>> connecting;
  services::ResourceTable<std::unique_ptr<Link>> links;

  // Drops frames for a Link with no window (after `drop`) or when `setup` never ran. The emit
  // status is ignored.
  void deliver(Link& link, nlohmann::json message) {
    if (!link.window || !app) return;
    (void)app->emit_to_window(*link.window, services::kWebsocketMessageEvent,
                              services::delivery(link.id, std::move(message)));
  }

  // The page that opened these connections is gone: stop connecting, close with "going away",
  // and keep each connection (unreachable by any page) until its closing handshake is over.
  void drop(ResourceOwner owner) {
    // Cancelling makes the handshake finish with an error, and `on_connected` reports that to the
    // caller.
    for (auto& [id, cancellable] : connecting.take_owned_by(owner))
      g_cancellable_cancel(cancellable.get());
    for (auto& [id, link] : links.take_owned_by(owner)) {
      link->window = nullptr;
      close_going_away(link->connection.get());
      // Re-filed with a null owner so the Link keeps its address for its handlers while no
      // window's lookup can find it. `on_closed` removes it.
      links.insert(id, nullptr, std::move(link));
    }
  }

  // Static so `on_connected` can use it for a connection nobody wants. Connections already closing
  // or closed are left alone.
  static void close_going_away(SoupWebsocketConnection* connection) {
    if (soup_websocket_connection_get_state(connection) == SOUP_WEBSOCKET_STATE_OPEN)
      soup_websocket_connection_close(connection, SOUP_WEBSOCKET_CLOSE_GOING_AWAY, nullptr);
  }

  ~State() {
    // Pending handshakes then complete into `on_connected`, which finds the weak State expired.
    // Links are freed with the tables, which disconnects their handlers.
    for (auto& [id, cancellable] : connecting.take_all()) g_cancellable_cancel(cancellable.get());
  }
};

services::FrameKind kind_of(SoupWebsocketDataType type) {
  // Every type other than text, including unknown values, is reported as Binary.
  return type == SOUP_WEBSOCKET_DATA_TEXT ? services::FrameKind::Text : services::FrameKind::Binary;
}

std::span<const uint8_t> bytes_of(GBytes* bytes) {
  gsize size = 0;
  const void* data = bytes ? g_bytes_get_data(bytes, &size) : nullptr;
  // A null GBytes gives an empty span instead of a null pointer with a size.
  return {static_cast<const uint8_t*>(data), data ? size : 0};
}

void on_message(SoupWebsocketConnection*, gint type, GBytes* message, gpointer data) {
  auto* link = static_cast<Link*>(data);
  link->state->deliver(*link,
                       services::frame_message(kind_of(static_cast<SoupWebsocketDataType>(type)),
                                               bytes_of(message)));
}

void on_pong(SoupWebsocketConnection*, GBytes* message, gpointer data) {
  auto* link = static_cast<Link*>(data);
  link->state->deliver(*link,
                       services::frame_message(services::FrameKind::Pong, bytes_of(message)));
}

void on_error(SoupWebsocketConnection*, GError* failure, gpointer data) {
  auto* link = static_cast<Link*>(data);
  // Only reports the error. The Link stays in the table until `closed`.
  link->state->deliver(
      *link,
      services::error_message(failure && failure->message ? failure->message : "websocket error"));
}

void on_closed(SoupWebsocketConnection* connection, gpointer data) {
  auto* link = static_cast<Link*>(data);
  State* state = link->state;
  // Close data can be null, so it is sent as an empty reason.
  const char* reason = soup_websocket_connection_get_close_data(connection);
  state->deliver(*link,
                 services::close_message(soup_websocket_connection_get_close_code(connection),
                                         reason ? reason : ""));
  // If the id is no longer in the table, there is nothing left to free.
  auto gone = state->links.take(link->id);
  if (!gone) return;
  // Released once this signal has finished with the connection.
  SoupWebsocketConnection* held = (*gone)->connection.release();
  // Done here because `~Link` now sees a null connection and would skip it.
  g_signal_handlers_disconnect_by_data(held, link);
  g_idle_add(
      [](gpointer object) {
        g_object_unref(object);
        return G_SOURCE_REMOVE;
      },
      held);
}

// Heap-allocated by `connect` and owned by `on_connected`. The message is kept so a failed
// handshake can report its HTTP status.
struct ConnectOp {
  std::weak_ptr<State> state;
  uint32_t id;
  Window* window;
  Responder respond;
  GRef<SoupMessage> message;
};

std::string connect_error(SoupMessage* message, GError* failure) {
  const unsigned status = soup_message_get_status(message);
  // Status 0 (no response) and 101 fall through to the GError text. For example, 404 with reason
  // "Not Found" gives "HTTP error: 404 Not Found", and an empty reason gives "HTTP error: 404".
  if (status != 0 && status != SOUP_STATUS_SWITCHING_PROTOCOLS) {
    const char* reason = soup_message_get_reason_phrase(message);
    return "HTTP error: " + std::to_string(status) + (reason && *reason ? " " : "") +
           (reason ? reason : "");
  }
  return failure && failure->message ? failure->message : "websocket connection failed";
}

void on_connected(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<ConnectOp> op(static_cast<ConnectOp*>(data));
  GError* failure = nullptr;
  GRef<SoupWebsocketConnection> connection =
      adopt(soup_session_websocket_connect_finish(SOUP_SESSION(source), result, &failure));
  auto state = op->state.lock();
  // Taking the entry also removes it on failure. If it is absent, `drop` or `~State` already took
  // it, so the window no longer wants this connection.
  const bool still_wanted = state && state->connecting.take(op->id).has_value();
  if (!connection) {
    std::string text = connect_error(op->message.get(), failure);
    if (failure) g_error_free(failure);
    return op->respond(error(std::move(text)));
  }
  if (!still_wanted) {
    // Kept with no window and only a `closed` handler, so the close handshake completes and
    // `on_closed` frees it. Without a State, the GRef simply releases the connection.
    if (state) {
      auto link =
          std::unique_ptr<Link>(new Link{state.get(), op->id, nullptr, std::move(connection)});
      g_signal_connect(link->connection.get(), "closed", G_CALLBACK(on_closed), link.get());
      State::close_going_away(link->connection.get());
      state->links.insert(op->id, nullptr, std::move(link));
    }
    return op->respond(error("the connection was cancelled"));
  }
  auto link =
      std::unique_ptr<Link>(new Link{state.get(), op->id, op->window, std::move(connection)});
  SoupWebsocketConnection* c = link->connection.get();
  g_signal_connect(c, "message", G_CALLBACK(on_message), link.get());
  g_signal_connect(c, "pong", G_CALLBACK(on_pong), link.get());
  g_signal_connect(c, "error", G_CALLBACK(on_error), link.get());
  g_signal_connect(c, "closed", G_CALLBACK(on_closed), link.get());
  // Filed under the window before the id is handed back, so a `send` using that id can find it.
  state->links.insert(op->id, op->window, std::move(link));
  op->respond(nlohmann::json(op->id));
}

class WebsocketClient final : public Service {
 public:
  // The callback captures a weak pointer, so a window that outlives the service does nothing. The
  // window address is the owner key.
  WebsocketClient()
      : state_(std::make_shared<State>()),
        lifetime_([weak = std::weak_ptr<State>(state_)](const void* window) {
          if (auto state = weak.lock()) state->drop(window);
        }) {}

  std::string_view name() const override { return "websocket"; }

  Status setup(App& app) override {
    state_->app = &app;
    // Trusts the system's certificate database (Debian's ca-certificates), like the HTTP client.
    state_->session = adopt(soup_session_new());
    return ok();
  }

  void on_window_event(App&, Window& window, const WindowEvent& event) override {
    // Both this event and the lifetime watch may call `drop` for one window. The second call finds
    // nothing still owned by it.
    if (event.kind == WindowEventKind::Destroyed) state_->drop(&window);
  }

  bool handle(CommandCall& call) override {
    if (call.name == "connect") return connect(call), true;
    if (call.name == "send") return send(call), true;
    // Other command names are left unhandled by returning false.
    return false;
  }

 private:
  void connect(CommandCall& call) {
    const nlohmann::json& args = call.args;
    auto url_arg = args.is_object() ? args.find("url") : args.end();
    // Each validation failure responds before any id, cancellable or pending operation exists.
    if (url_arg == args.end() || !url_arg->is_string())
      return call.respond(error("invalid args `url` for command `connect`"));
    auto url = services::websocket_url(url_arg->get_ref<const std::string&>());
    if (!url) return call.respond(error(url.error()));
    services::HeaderList headers;
    // An absent or null `headers` means the request carries no extra headers.
    if (auto given = args.find("headers"); given != args.end() && !given->is_null()) {
      auto parsed = services::parse_header_map(*given);
      if (!parsed) return call.respond(error("invalid args `headers`: " + parsed.error()));
      headers = std::move(*parsed);
    }
    GUri* uri = request_uri(*url);
    if (!uri) return call.respond(error("invalid websocket URL: " + *url));
    GRef<SoupMessage> message = adopt(soup_message_new_from_uri("GET", uri));
    g_uri_unref(uri);
    SoupMessageHeaders* request_headers = soup_message_get_request_headers(message.get());
    for (const auto& header : headers)
      soup_message_headers_append(request_headers, header.name.c_str(), header.value.c_str());

    lifetime_.watch(call.window);
    const uint32_t id = state_->ids.next();
    GRef<GCancellable> cancellable = adopt(g_cancellable_new());
    // Raw pointer taken before the GRef moves into the table, which then keeps it alive for the
    // async call.
    GCancellable* cancel = cancellable.get();
    state_->connecting.insert(id, &call.window, std::move(cancellable));
    // Ownership passes to `on_connected`, which runs exactly once for the async call.
    auto* op = new ConnectOp{state_, id, &call.window, call.respond, std::move(message)};
    soup_session_websocket_connect_async(state_->session.get(), op->message.get(), nullptr, nullptr,
                                         G_PRIORITY_DEFAULT, cancel, on_connected, op);
  }

  void send(CommandCall& call) {
    auto id = services::resource_id_arg(call.args, "id");
    if (!id) return call.respond(error(id.error()));
    // The lookup is tied to the caller's window, so connections of other windows, and dropped ones
    // filed under null, are not found.
    auto found = state_->links.find(*id, &call.window);
    if (!found)
      return call.respond(error("no websocket connection with id " + std::to_string(*id)));
    SoupWebsocketConnection* connection = (*found)->connection.get();
    const nlohmann::json& args = call.args;
    auto outgoing =
        services::parse_outgoing(args.contains("message") ? args["message"] : nlohmann::json());
    if (!outgoing) return call.respond(error(outgoing.error()));
    const bool open = soup_websocket_connection_get_state(connection) == SOUP_WEBSOCKET_STATE_OPEN;
    if (auto* text = std::get_if<services::OutgoingText>(&*outgoing)) {
      if (!open) return call.respond(error("the websocket connection is closed"));
      GBytes* bytes = g_bytes_new(text->data.data(), text->data.size());
      soup_websocket_connection_send_message(connection, SOUP_WEBSOCKET_DATA_TEXT, bytes);
      g_bytes_unref(bytes);
    } else if (open) {
      const auto& close = std::get<services::OutgoingClose>(*outgoing);
      soup_websocket_connection_close(connection, close.code,
                                      close.reason.empty() ? nullptr : close.reason.c_str());
    }
    call.respond(nlohmann::json(nullptr));
  }

  std::shared_ptr<State> state_;
  WindowLifetime lifetime_;
};

}  // namespace

std::unique_ptr<Service> make_websocket_client_service() {
  return std::make_unique<WebsocketClient>();
}

}  // namespace host::platform
