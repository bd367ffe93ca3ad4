/*
 * Runs the window host. Pages come over the "app" scheme from the configured page table, and
 * commands come over the "ipc" scheme. Each call is checked against the permissions, then sent to
 * the event commands, to a service with a matching name, or to the shell's dispatcher. Events are
 * not pushed to pages: they queue in per-window mailboxes that a page drains with its open collect
 * call. Windows leave the host's list at once when they end, but are freed only when the GTK loop
 * is next idle.
 */
#include "host/core/host.h"

#include <libsoup/soup.h>

#include <algorithm>

#include "host/api/asset_resolver.h"
#include "host/api/call_args.h"
#include "host/api/call_body.h"
#include "host/api/call_check.h"
#include "host/api/call_route.h"
#include "host/api/origins.h"
#include "host/api/page_policy.h"
#include "host/api/window_options.h"
#include "host/core/builtin_services.h"
#include "host/core/scheme_response.h"
#include "host/platform/screen.h"

namespace host::core {

namespace {

// The call a page keeps open for its window's events; a page may make it when it may listen.
constexpr std::string_view kCollectEvents = "host:core:event|collect";
// The permission that the collect call is checked against in handle_call; collecting is not routed
// as a command of its own.
constexpr std::string_view kListenEvents = "host:core:event|listen";

// Dumps compactly with no indent; invalid UTF-8 is replaced rather than thrown on, so a bad string
// in a service's answer still yields a reply.
std::string to_text(const nlohmann::json& value, bool ascii) {
  return value.dump(-1, ' ', ascii, nlohmann::json::error_handler_t::replace);
}

// Reads no more than one byte past `limit`, so an oversized body is refused without being held.
std::string read_body(WebKitURISchemeRequest* request, size_t limit) {
  std::string body;
  GInputStream* in = webkit_uri_scheme_request_get_http_body(request);
  if (!in) return body;
  // The loop ends at end of stream (0), on a read error (-1), or once the body has grown past
  // `limit`.
  char buffer[8192];
  gssize n;
  while (body.size() <= limit &&
         (n = g_input_stream_read(in, buffer, sizeof buffer, nullptr, nullptr)) > 0)
    body.append(buffer, static_cast<size_t>(n));
  g_object_unref(in);
  return body;
}

// Either field is empty when the URI has no such part.
struct RequestUri {
  std::string host;
  std::string path;
};

std::optional<RequestUri> parse_uri(const char* uri) {
  if (!uri) return std::nullopt;
  // G_URI_FLAGS_ENCODED leaves percent-escapes in the path undecoded, so resolve_asset and
  // command_from_path see the path still encoded.
  GUri* parsed = g_uri_parse(uri, G_URI_FLAGS_ENCODED, nullptr);
  if (!parsed) return std::nullopt;
  RequestUri out;
  out.host = g_uri_get_host(parsed) ? g_uri_get_host(parsed) : "";
  out.path = g_uri_get_path(parsed) ? g_uri_get_path(parsed) : "";
  g_uri_unref(parsed);
  return out;
}

// The page calling is one of ours only when its view shows our origin and the request says so.
bool is_local_caller(const std::string& page_uri, WebKitURISchemeRequest* request) {
  // A request with no Origin header counts as local; any Origin other than kPageOrigin makes the
  // caller remote even on our page.
  if (!is_own_page_uri(page_uri)) return false;
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  const char* origin = headers ? soup_message_headers_get_one(headers, "Origin") : nullptr;
  return !origin || std::string_view(origin) == kPageOrigin;
}

// Only our page origin may read the answers across schemes.
Headers cors_headers() { return {{"Access-Control-Allow-Origin", kPageOrigin}}; }

// A call's answer: its JSON value, or its error text as a JSON string with an error status.
void answer_call(WebKitURISchemeRequest* request, unsigned status, const nlohmann::json& body) {
  finish_request(request, status, "application/json", to_text(body, false), cors_headers());
}

// Answers the page exactly once; a call dropped without an answer still gets one.
class PendingAnswer {
 public:
  // Takes its own reference, so the request outlives handle_call when a command answers later from
  // a callback.
  explicit PendingAnswer(WebKitURISchemeRequest* request)
      : request_(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request))) {}
  // Runs when the last copy of the respond callback that shares this object is dropped without
  // answering.
  ~PendingAnswer() {
    if (request_) answer(error("the command gave no answer"));
  }
  PendingAnswer(const PendingAnswer&) = delete;
  PendingAnswer& operator=(const PendingAnswer&) = delete;

  // Only the first answer is sent; later ones find request_ null and return. Every failure goes
  // out as 400 with the error text as a JSON string.
  void answer(const Result<nlohmann::json>& result) {
    if (!request_) return;
    if (result.ok())
      answer_call(request_, 200, result.value());
    else
      answer_call(request_, 400, result.error());
    g_object_unref(request_);
    request_ = nullptr;
  }

 private:
  WebKitURISchemeRequest* request_;
};

}  // namespace

// Private, so build is the only way to get a Host, and set-up always follows construction.
Host::Host(Builder builder, HostConfig config, HostOptions options)
    : builder_(std::move(builder)), config_(std::move(config)), options_(options) {}

// Windows go first, while the context their views were made with is still held.
Host::~Host() {
  windows_.clear();
  if (context_) g_object_unref(context_);
}

// The order matters. The context and both schemes exist before any service is made, and builtin
// services come before the shell's. Set-up runs in that order and stops at the first failure;
// later services are then never set up, and the half-built host is destroyed on return.
Result<std::unique_ptr<Host>> Host::build(Builder builder, HostConfig config, HostOptions options) {
  std::unique_ptr<Host> host(new Host(std::move(builder), std::move(config), options));
  host->create_context();
  host->builtin_services_ = make_builtin_services(*host);
  for (auto& service : host->builtin_services_) host->services_.push_back(service.get());
  for (auto& service : host->builder_.services()) host->services_.push_back(service.get());
  for (auto* service : host->services_) {
    // If several services are GlobalHotkeys, the last one in services_ is kept.
    if (auto* hotkeys = dynamic_cast<GlobalHotkeys*>(service)) host->hotkeys_ = hotkeys;
    if (auto s = service->setup(*host); !s.ok()) return error(s.error());
  }
  return host;
}

void Host::create_context() {
  const std::string& id = config_.app.identifier;
  // Website data and cache live per app identifier, e.g. "<user data dir>/<identifier>/webview".
  gchar* data = g_build_filename(g_get_user_data_dir(), id.c_str(), "webview", nullptr);
  gchar* cache = g_build_filename(g_get_user_cache_dir(), id.c_str(), "webview", nullptr);
  WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
      "base-data-directory", data, "base-cache-directory", cache, nullptr);
  g_free(data);
  g_free(cache);
  context_ = webkit_web_context_new_with_website_data_manager(manager);
  g_object_unref(manager);
  // The pages share most of their scripts, style and fonts; with the engine's memory cache the
  // web process fetches and decodes each once for all of them instead of once per page.
  webkit_web_context_set_cache_model(context_, WEBKIT_CACHE_MODEL_WEB_BROWSER);
  // "app" serves pages and assets (serve_page); "ipc" carries command calls (handle_call).
  webkit_web_context_register_uri_scheme(context_, "app", &Host::on_app_request, this, nullptr);
  webkit_web_context_register_uri_scheme(context_, "ipc", &Host::on_ipc_request, this, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context_);
  // Both schemes count as secure and CORS-enabled, so a page on "app" may POST to "ipc" across
  // schemes.
  for (const char* scheme : {"app", "ipc"}) {
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme);
  }
  if (options_.automation) {
    webkit_web_context_set_automation_allowed(context_, TRUE);
    g_signal_connect(context_, "automation-started", G_CALLBACK(&Host::on_automation_started),
                     this);
  }
  if (config_.pages) config_.pages->prepare_page_table();
}

// Window ids start at 1 and are never reused, so a stale id cannot match a newer window in the
// listeners or mailboxes. The label is not checked here; create_page_window does that.
Status Host::create_window(const WindowConfig& config) {
  ViewSetup setup;
  setup.context = context_;
  // The first window gets no related view; each later one is given the first window's view.
  setup.related = windows_.empty() ? nullptr : windows_.front()->view();
  setup.automation = options_.automation;
  auto window = std::make_unique<WebWindow>(*this, next_window_id_++, config, setup);
  // E.g. a config url "index.html" loads kPageOrigin + "/index.html".
  window->load(std::string(kPageOrigin) + "/" + config.url);
  WebWindow& ready = *window;
  // The window is in windows_ before services hear of it, so a lookup by label in on_window_ready
  // finds it.
  windows_.push_back(std::move(window));
  for (auto* service : services_) service->on_window_ready(*this, ready);
  return ok();
}

void Host::apply_default_icon() {
  const auto& icon = config_.window_icon;
  // An icon whose RGBA size does not match is skipped. E.g. 16×16 needs exactly 1024 bytes.
  if (!icon || icon->rgba.size() != size_t{icon->width} * icon->height * 4) return;
  GBytes* bytes = g_bytes_new(icon->rgba.data(), icon->rgba.size());
  GdkPixbuf* pixbuf =
      gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(icon->width),
                                static_cast<int>(icon->height), static_cast<int>(icon->width) * 4);
  g_bytes_unref(bytes);
  gtk_window_set_default_icon(pixbuf);
  g_object_unref(pixbuf);
}

// Called before any window exists, so every window picks up the default icon.
Result<int> Host::run() {
  apply_default_icon();
  for (const auto& config : config_.windows) {
    if (!config.create) continue;
    // A failing window ends the run before the set-up step, the loop and the services' exit.
    if (auto s = create_window(config); !s.ok()) return error("Failed to setup app: " + s.error());
  }
  if (auto s = builder_.setup_step()(*this); !s.ok())
    return error("Failed to setup app: " + s.error());
  // exit() called during window creation or the set-up step sets this flag, so the loop is skipped
  // but services still exit.
  if (!exit_requested_before_loop_) {
    running_ = true;
    gtk_main();
    running_ = false;
  }
  exit_services(services_, *this);
  return exit_code_;
}

Window* Host::window(std::string_view label) { return web_window(label); }

const Image* Host::image_resource(uint64_t id) const { return resources_.image(id); }

WebWindow* Host::web_window(std::string_view label) {
  for (auto& w : windows_)
    if (w->label() == label) return w.get();
  return nullptr;
}

std::vector<WebWindow*> Host::web_windows() {
  std::vector<WebWindow*> out;
  for (auto& w : windows_) out.push_back(w.get());
  return out;
}

// Labels from configured windows are not checked at run; only windows made through here must be
// unique.
Status Host::create_page_window(const WindowConfig& config) {
  if (web_window(config.label))
    return error("a window labelled " + config.label + " already exists");
  return create_window(config);
}

// Services hear Destroyed while the window is still in the list; the shell's window event handlers
// are not told.
void Host::destroy_window(WebWindow& window) {
  WindowEvent destroyed{WindowEventKind::Destroyed};
  for (auto* service : services_) service->on_window_event(*this, window, destroyed);
  destroy_window_later(window);
}

std::vector<Window*> Host::windows() {
  auto all = web_windows();
  return {all.begin(), all.end()};
}

const AppIdentity& Host::identity() const { return config_.app; }

std::vector<Monitor> Host::available_monitors() { return platform::monitors(); }

// Unlike emit_to, this skips the listener check and queues the event for the window whatever it
// listens to.
Status Host::emit_to_window(Window& window, std::string_view event, const nlohmann::json& payload) {
  if (!is_valid_event_name(event)) return error("invalid event name");
  deliver(static_cast<WebWindow&>(window), event, payload);
  return ok();
}

Result<PointerPosition> Host::cursor_position() { return platform::pointer_position(); }

Result<std::optional<Monitor>> Host::monitor_from_point(int32_t x, int32_t y) {
  return platform::monitor_containing(x, y);
}

Result<std::optional<Monitor>> Host::primary_monitor() { return platform::primary_monitor(); }

// Every window with the label that listens gets the event. A label with no window, or no listener,
// still answers ok.
Status Host::emit_to(std::string_view label, std::string_view event,
                     const nlohmann::json& payload) {
  if (!is_valid_event_name(event)) return error("invalid event name");
  const std::string name(event);
  for (auto& w : windows_)
    if (w->label() == label && listeners_.listens(w->id(), name)) deliver(*w, event, payload);
  return ok();
}

// Does not check the event name; its only caller here, the emit command, has already checked it.
void Host::emit_all(std::string_view event, const nlohmann::json& payload) {
  const std::string name(event);
  for (auto& w : windows_)
    if (listeners_.listens(w->id(), name)) deliver(*w, event, payload);
}

// The page gets {"event","payload"} objects from its mailbox through the collect call.
void Host::deliver(WebWindow& window, std::string_view event, const nlohmann::json& payload) {
  mailboxes_.post(window.id(), {{"event", event}, {"payload", payload}});
}

// Before gtk_main starts, quitting is impossible, so the request is remembered and run skips the
// loop.
void Host::exit(int code) {
  exit_code_ = code;
  if (running_)
    gtk_main_quit();
  else
    exit_requested_before_loop_ = true;
}

GlobalHotkeys* Host::global_hotkeys() { return hotkeys_; }

// Services hear the event first, then the shell's handlers, and any of them may set
// close_prevented. After destroy_window_later the window sits in dying_ and is still valid for
// report_to_page.
bool Host::window_event(WebWindow& window, WindowEventKind kind) {
  WindowEvent event{kind};
  for (auto* service : services_) service->on_window_event(*this, window, event);
  for (auto& handler : builder_.window_event_handlers()) handler(window, event);
  if (kind == WindowEventKind::CloseRequested && !event.close_prevented)
    destroy_window_later(window);
  report_to_page(window, kind);
  return event.close_prevented;
}

// Only moves and resizes go to the page, and only to its own listeners. If the position or size
// cannot be read, nothing is sent.
void Host::report_to_page(WebWindow& window, WindowEventKind kind) {
  if (kind == WindowEventKind::Moved) {
    if (auto p = window.outer_position(); p.ok())
      (void)emit_to(window.label(), "window:moved", {{"x", p->x}, {"y", p->y}});
  } else if (kind == WindowEventKind::Resized) {
    if (auto size = window.outer_size(); size.ok())
      (void)emit_to(window.label(), "window:resized",
                    {{"width", size->width}, {"height", size->height}});
  }
}

// A new page load drops the listeners and queued events of the page it replaces.
void Host::page_started(WebWindow& window) {
  listeners_.forget_window(window.id());
  mailboxes_.forget_window(window.id());
}

// Without automation, closing the view goes through the usual close request, which handlers may
// prevent.
void Host::view_closed(WebWindow& window) {
  if (!options_.automation) {
    window_event(window, WindowEventKind::CloseRequested);
    return;
  }
  // A driver ending its session closes every view; like a browser, the last one ends the run.
  destroy_window_later(window);
  if (windows_.empty()) exit(0);
}

// The window leaves the host's list at once, so no lookup finds it and its label is free again;
// the GTK objects go only when the loop is idle, since a callback of that window may be running.
void Host::destroy_window_later(WebWindow& window) {
  // A window not in the list is ignored, so a second destroy of the same window does nothing.
  auto it = std::find_if(windows_.begin(), windows_.end(),
                         [&](const auto& w) { return w.get() == &window; });
  if (it == windows_.end()) return;
  listeners_.forget_window(window.id());
  mailboxes_.forget_window(window.id());
  (void)window.hide();
  dying_.push_back(std::move(*it));
  windows_.erase(it);
  // One idle source serves every window queued before it runs; it clears all of dying_ at once.
  if (dying_.size() > 1) return;
  g_idle_add(
      [](gpointer data) -> gboolean {
        static_cast<Host*>(data)->dying_.clear();
        return G_SOURCE_REMOVE;
      },
      this);
}

// Windows in dying_ never match, so calls from a window already being destroyed are refused as
// unknown.
WebWindow* Host::window_for_view(WebKitWebView* view) {
  if (!view) return nullptr;
  for (auto& w : windows_)
    if (w->view() == view) return w.get();
  return nullptr;
}

void Host::on_app_request(WebKitURISchemeRequest* request, gpointer self) {
  static_cast<Host*>(self)->serve_page(request);
}

void Host::on_ipc_request(WebKitURISchemeRequest* request, gpointer self) {
  static_cast<Host*>(self)->handle_call(request);
}

// Only host "localhost" is served. A missing page table answers as a missing asset.
void Host::serve_page(WebKitURISchemeRequest* request) {
  auto uri = parse_uri(webkit_uri_scheme_request_get_uri(request));
  if (!uri || uri->host != "localhost") return fail_request(request, "unknown page origin");
  if (!config_.pages) return fail_request(request, "asset not found: " + uri->path);
  auto asset = resolve_asset(*config_.pages, uri->path);
  if (!asset.ok()) return fail_request(request, asset.error());
  Headers headers;
  // The policy goes only on pages. When extending is on, the page's hashes are added to it, and an
  // empty result sends no header.
  if (asset->is_page && config_.page_policy) {
    std::string policy = *config_.page_policy;
    if (config_.extend_page_policy)
      policy = page_policy_header(policy, config_.pages->page_policy_hashes(asset->key));
    if (!policy.empty()) headers.emplace_back("Content-Security-Policy", policy);
  }
  // Every other response is sent "no-store" (finish_request).
  if (asset->cacheable) headers.emplace_back("Cache-Control", "max-age=31536000, immutable");
  finish_request(request, 200, asset->content_type, std::move(asset->body), headers);
}

void Host::handle_call(WebKitURISchemeRequest* request) {
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  const std::string_view verb = method ? method : "";
  // The preflight is answered before any caller or permission check, and allows only POST with a
  // Content-Type header.
  if (verb == "OPTIONS") {
    Headers preflight = cors_headers();
    preflight.emplace_back("Access-Control-Allow-Methods", "POST");
    preflight.emplace_back("Access-Control-Allow-Headers", "Content-Type");
    return finish_request(request, 204, "", "", preflight);
  }
  // Answers from refuse go out at once with their own status, before a PendingAnswer exists.
  auto refuse = [&](unsigned status, const std::string& text) {
    answer_call(request, status, text);
  };
  WebWindow* caller = window_for_view(webkit_uri_scheme_request_get_web_view(request));
  if (!caller) return refuse(400, "the calling window is unknown");
  if (verb != "POST") return refuse(405, "calls are POST requests");
  auto uri = parse_uri(webkit_uri_scheme_request_get_uri(request));
  if (!uri || uri->host != "localhost") return refuse(400, "unknown call channel");
  auto name = command_from_path(uri->path);
  if (!name) return refuse(400, "the call names no command");
  auto parsed = parse_call_body(read_body(request, kMaxCallBody));
  if (!parsed.ok()) return refuse(400, parsed.error());
  const nlohmann::json args = std::move(*parsed);

  // Shared, so every copy of call.respond answers the same request once. A call whose callbacks
  // are all dropped unanswered gets the destructor's error.
  auto pending = std::make_shared<PendingAnswer>(request);
  CommandCall call{*name, args, *caller, *this,
                   [pending](Result<nlohmann::json> result) { pending->answer(result); }};
  const std::string page = caller->page_uri();
  // Whether the caller counts as local or remote decides the permissions it is checked against.
  const CallContext context{caller->label(), caller->label(),
                            is_local_caller(page, request) ? PageOrigin::Local : PageOrigin::Remote,
                            page};
  if (*name == kCollectEvents) {
    // Its window's own events, to a page that may hear events at all.
    auto granted = check_host_command(config_.permissions, context, kListenEvents);
    if (!granted.ok()) return call.respond(error(granted.error()));
    // The mailbox takes the responder; no other command runs for this call.
    return mailboxes_.collect(caller->id(), call.respond);
  }
  if (parse_host_command(*name)) {
    auto granted = check_host_command(config_.permissions, context, *name);
    if (!granted.ok()) return call.respond(error(granted.error()));
    // Host commands carry the scope their grant gave. App commands are only allowed or refused.
    call.scope = granted->scope;
  } else if (auto allowed = check_app_command(config_.permissions, context, *name); !allowed.ok()) {
    return call.respond(error(allowed.error()));
  }
  route_call(call);
}

void Host::route_call(CommandCall& call) {
  auto& caller = static_cast<WebWindow&>(call.window);
  // Event commands come first. If handle_event_command declines, services named "core:event" are
  // still tried.
  if (auto host_command = parse_host_command(call.name)) {
    if (host_command->service == "core:event" &&
        handle_event_command(host_command->command, call, caller))
      return;
    // Services are tried in order; the first that handles the command wins. The inner call carries
    // only the command part of the name and shares the responder and scope.
    for (auto* service : services_) {
      if (service->name() != host_command->service) continue;
      CommandCall inner{host_command->command, call.args, call.window, call.app,
                        call.respond,          call.scope};
      if (service->handle(inner)) return;
    }
    return call.respond(error(command_not_found(call.name)));
  }
  // Anything that is not a host command goes to the shell's dispatcher.
  if (builder_.dispatcher()(call)) return;
  call.respond(error(command_not_found(call.name)));
}

bool Host::handle_event_command(std::string_view command, CommandCall& call, WebWindow& caller) {
  const nlohmann::json& args = call.args;
  const std::string* event = text_arg(args, "event");
  // A missing payload, or args that are not an object, reads as JSON null.
  static const nlohmann::json kNoPayload;
  auto payload = [&]() -> const nlohmann::json& {
    if (!args.is_object()) return kNoPayload;
    auto found = args.find("payload");
    return found == args.end() ? kNoPayload : *found;
  };
  // These four commands all need a valid event name; any other command skips this check.
  if (command == "listen" || command == "unlisten" || command == "emit" || command == "emit_to") {
    if (!event || !is_valid_event_name(*event)) {
      call.respond(invalid_argument(command, "event"));
      return true;
    }
  }
  if (command == "listen") {
    // Answers with the id the listener table returns for this listener.
    call.respond(nlohmann::json(listeners_.listen(caller.id(), *event)));
  } else if (command == "unlisten") {
    auto id = args.find("id");
    // The id must be an unsigned JSON number; a negative or fractional id is refused.
    if (id == args.end() || !id->is_number_unsigned()) {
      call.respond(invalid_argument(command, "id"));
      return true;
    }
    listeners_.unlisten(caller.id(), *event, id->get<uint64_t>());
    call.respond(nlohmann::json(nullptr));
  } else if (command == "emit") {
    // The page gets its answer before the shell's app event handlers run.
    emit_all(*event, payload());
    call.respond(nlohmann::json(nullptr));
    report_app_event(caller, *event, payload());
  } else if (command == "emit_to") {
    const std::string* target = text_arg(args, "target");
    // The target may be a string, or an object with a label, e.g. {"target": {"label": "main"}}.
    if (!target && args.is_object() && args.contains("target"))
      target = text_arg(args["target"], "label");
    if (!target) {
      call.respond(invalid_argument(command, "target"));
      return true;
    }
    auto sent = emit_to(*target, *event, payload());
    call.respond(sent.ok() ? Result<nlohmann::json>(nlohmann::json(nullptr))
                           : Result<nlohmann::json>(error(sent.error())));
    // The shell hears of the event only when emit_to succeeded.
    if (sent.ok()) report_app_event(caller, *event, payload());
  } else {
    // Returning false sends the call on to the services in route_call.
    return false;
  }
  return true;
}

// The sender is the window whose view made the call, never a label the page names.
void Host::report_app_event(WebWindow& sender, std::string_view event,
                            const nlohmann::json& payload) {
  for (auto& handler : builder_.app_event_handlers()) handler(sender, event, payload);
}

// The session gets application info, and its requests for a new view are answered by
// on_automation_create_view.
void Host::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session,
                                 gpointer self) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, "velmora");
  webkit_application_info_set_version(info, 0, 1, 0);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(&Host::on_automation_create_view), self);
}

// A driver gets the window labelled "main", else the first window, else no view when none exist.
WebKitWebView* Host::on_automation_create_view(WebKitAutomationSession*, gpointer self) {
  auto* host = static_cast<Host*>(self);
  auto* main = static_cast<WebWindow*>(host->window("main"));
  if (main) return main->view();
  return host->windows_.empty() ? nullptr : host->windows_.front()->view();
}

}  // namespace host::core
