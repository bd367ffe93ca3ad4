#include "host/core/web_window.h"

#include <string_view>

#include "host/api/window_options.h"
#include "host/api/window_shape.h"
#include "host/platform/option_list_menu.h"
#include "host/platform/screen.h"

namespace host::core {

namespace {

WebKitSettings* view_settings() {
  WebKitSettings* s = webkit_settings_new();
  // One shared software-rendered web process keeps four windows near 200 MiB.
  webkit_settings_set_hardware_acceleration_policy(s, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  webkit_settings_set_javascript_can_access_clipboard(s, FALSE);
  webkit_settings_set_enable_back_forward_navigation_gestures(s, FALSE);
  webkit_settings_set_enable_developer_extras(s, FALSE);
  // The pages play no media and draw no 3D; leaving these off keeps the web process small.
  webkit_settings_set_enable_media(s, FALSE);
  webkit_settings_set_enable_webaudio(s, FALSE);
  webkit_settings_set_enable_webgl(s, FALSE);
  webkit_settings_set_enable_media_stream(s, FALSE);
  webkit_settings_set_enable_mediasource(s, FALSE);
  webkit_settings_set_enable_encrypted_media(s, FALSE);
  webkit_settings_set_enable_page_cache(s, FALSE);
  return s;
}

WebKitWebView* new_view(const ViewSetup& setup) {
  WebKitUserContentManager* ucm = webkit_user_content_manager_new();
  WebKitSettings* settings = view_settings();
  GObject* view =
      setup.related
          // A related view takes automation from the view it is related to.
          ? G_OBJECT(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", setup.related,
                                  "user-content-manager", ucm, "settings", settings, nullptr))
          : G_OBJECT(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", setup.context,
                                  "user-content-manager", ucm, "settings", settings,
                                  "is-controlled-by-automation", setup.automation, nullptr));
  g_object_unref(settings);
  g_object_unref(ucm);
  return WEBKIT_WEB_VIEW(view);
}

}  // namespace

WebWindow::WebWindow(WindowOwner& owner, uint64_t id, const WindowConfig& config,
                     const ViewSetup& setup)
    : owner_(owner), id_(id), label_(config.label), config_(config) {
  view_ = new_view(setup);
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  apply_flags();
  g_signal_connect(window_, "delete-event", G_CALLBACK(on_delete), this);
  g_signal_connect(window_, "configure-event", G_CALLBACK(on_configure), this);
  g_signal_connect(window_, "focus-in-event", G_CALLBACK(on_focus_in), this);
  g_signal_connect(window_, "focus-out-event", G_CALLBACK(on_focus_out), this);
  g_signal_connect(window_, "realize", G_CALLBACK(on_realize), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(on_load_changed), this);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy), this);
  g_signal_connect(view_, "close", G_CALLBACK(on_view_close), this);
  host::platform::show_option_lists_in_menus(view_);
  // A hidden toplevel with a shown view still loads and runs its page.
  gtk_widget_show(GTK_WIDGET(view_));
  if (config_.visible) gtk_widget_show(window_);
}

WebWindow::~WebWindow() {
  g_signal_handlers_disconnect_by_data(view_, this);
  g_signal_handlers_disconnect_by_data(window_, this);
  gtk_widget_destroy(window_);
}

void WebWindow::apply_flags() {
  GtkWindow* w = GTK_WINDOW(window_);
  const auto& c = config_;
  gtk_window_set_title(w, c.title.c_str());
  const int width = static_cast<int>(c.width), height = static_cast<int>(c.height);
  gtk_window_set_default_size(w, width, height);
  if (!c.resizable) gtk_widget_set_size_request(GTK_WIDGET(view_), width, height);
  // GTK's non-resizable mode pins a window to its content's natural size, which for a web view is
  // the width of the page's last layout, so such a window could grow but never shrink again. A
  // window the user may not resize is held by equal minimum and maximum hints instead.
  gtk_window_set_resizable(w, TRUE);
  GdkGeometry hints{};
  int mask = 0;
  if (c.min_width || c.min_height) {
    hints.min_width = static_cast<int>(c.min_width.value_or(0));
    hints.min_height = static_cast<int>(c.min_height.value_or(0));
    mask |= GDK_HINT_MIN_SIZE;
  }
  if (c.max_width || c.max_height) {
    hints.max_width = static_cast<int>(c.max_width.value_or(G_MAXSHORT));
    hints.max_height = static_cast<int>(c.max_height.value_or(G_MAXSHORT));
    mask |= GDK_HINT_MAX_SIZE;
  }
  if (!c.resizable)
    hold_size(width, height);
  else if (mask)
    gtk_window_set_geometry_hints(w, nullptr, &hints, static_cast<GdkWindowHints>(mask));
  if (c.center) gtk_window_set_position(w, GTK_WIN_POS_CENTER);
  if (c.x && c.y) gtk_window_move(w, static_cast<int>(*c.x), static_cast<int>(*c.y));
  gtk_window_set_decorated(w, c.decorations);
  gtk_window_set_deletable(w, c.closable);
  gtk_window_set_keep_above(w, c.always_on_top);
  gtk_window_set_keep_below(w, c.always_on_bottom);
  gtk_window_set_skip_taskbar_hint(w, c.skip_taskbar);
  gtk_window_set_skip_pager_hint(w, c.skip_taskbar);
  gtk_window_set_accept_focus(w, c.focusable);
  gtk_window_set_focus_on_map(w, c.focus);
  always_on_top_ = c.always_on_top;
  if (c.corner_radius > 0) apply_shape(width, height);
  if (c.transparent) {
    // An RGBA visual and a clear view background: what the page leaves clear shows what lies
    // beneath, with a compositing manager. (What it paints half-clear would darken at each
    // repaint, so a page meant to stay clean paints opaque and takes its shape from the window.)
    GdkScreen* screen = gtk_widget_get_screen(window_);
    if (GdkVisual* rgba = gdk_screen_get_rgba_visual(screen)) gtk_widget_set_visual(window_, rgba);
    gtk_widget_set_app_paintable(window_, TRUE);
    GdkRGBA clear{0, 0, 0, 0};
    webkit_web_view_set_background_color(view_, &clear);
  }
  if (c.maximized) gtk_window_maximize(w);
  if (c.fullscreen) gtk_window_fullscreen(w);
  if (c.visible_on_all_workspaces) gtk_window_stick(w);
}

void WebWindow::on_realize(GtkWidget* widget, gpointer data) {
  auto* self = static_cast<WebWindow*>(data);
  const auto& c = self->config_;
  // The window manager's controls follow the flags (Motif hints on X11).
  int functions = GDK_FUNC_MOVE;
  if (c.resizable) functions |= GDK_FUNC_RESIZE;
  if (c.minimizable) functions |= GDK_FUNC_MINIMIZE;
  if (c.maximizable) functions |= GDK_FUNC_MAXIMIZE;
  if (c.closable) functions |= GDK_FUNC_CLOSE;
  gdk_window_set_functions(gtk_widget_get_window(widget), static_cast<GdkWMFunction>(functions));
  self->apply_input_shape();
  self->apply_opacity();
}

// The web view keeps what it has drawn and lays each repaint over it, so a pixel that is not
// fully opaque darkens at every repaint. A window with round corners therefore gets them from its
// shape, which needs no see-through pixel and works with or without a compositing manager.
void WebWindow::apply_shape(int width, int height) {
  cairo_region_t* region = cairo_region_create();
  for (const ShapeRect& r : rounded_rect_shape(width, height, config_.corner_radius)) {
    const cairo_rectangle_int_t band{r.x, r.y, r.width, r.height};
    cairo_region_union_rectangle(region, &band);
  }
  gtk_widget_shape_combine_region(window_, region);
  cairo_region_destroy(region);
}

void WebWindow::apply_input_shape() {
  GdkWindow* gdk = gtk_widget_get_window(window_);
  if (!gdk) return;
  if (ignore_cursor_events_) {
    // An empty input shape lets every click fall through to what lies beneath.
    cairo_region_t* empty = cairo_region_create();
    gdk_window_input_shape_combine_region(gdk, empty, 0, 0);
    cairo_region_destroy(empty);
  } else {
    gdk_window_input_shape_combine_region(gdk, nullptr, 0, 0);
  }
}

int WebWindow::scale_factor() const { return gtk_widget_get_scale_factor(window_); }

PhysicalPosition WebWindow::inner_position() const {
  const int scale = scale_factor();
  GdkWindow* gdk = gtk_widget_get_window(window_);
  int x = 0, y = 0;
  if (gdk && gtk_widget_get_visible(window_)) {
    gdk_window_get_origin(gdk, &x, &y);
  } else if (hidden_at_) {
    x = hidden_at_->inner_x;
    y = hidden_at_->inner_y;
  } else {
    gtk_window_get_position(GTK_WINDOW(window_), &x, &y);
  }
  return {x * scale, y * scale};
}

PhysicalSize WebWindow::inner_size() const {
  const int scale = scale_factor();
  int width = 0, height = 0;
  gtk_window_get_size(GTK_WINDOW(window_), &width, &height);
  return {static_cast<uint32_t>(width * scale), static_cast<uint32_t>(height * scale)};
}

std::string WebWindow::title() const {
  const char* t = gtk_window_get_title(GTK_WINDOW(window_));
  return t ? t : "";
}

bool WebWindow::is_focused() const { return gtk_window_is_active(GTK_WINDOW(window_)); }

bool WebWindow::is_fullscreen() const {
  GdkWindow* gdk = gtk_widget_get_window(window_);
  return gdk && (gdk_window_get_state(gdk) & GDK_WINDOW_STATE_FULLSCREEN);
}

void WebWindow::set_size(double width, double height, bool logical) {
  const int scale = scale_factor();
  const int w = static_cast<int>(logical ? width : width / scale);
  const int h = static_cast<int>(logical ? height : height / scale);
  // A window the user cannot resize keeps its size through the view's size request and its hints.
  if (!config_.resizable) {
    gtk_widget_set_size_request(GTK_WIDGET(view_), w, h);
    hold_size(w, h);
  }
  gtk_window_resize(GTK_WINDOW(window_), w, h);
}

void WebWindow::hold_size(int width, int height) {
  GdkGeometry hints{};
  hints.min_width = hints.max_width = width;
  hints.min_height = hints.max_height = height;
  gtk_window_set_geometry_hints(GTK_WINDOW(window_), nullptr, &hints,
                                static_cast<GdkWindowHints>(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE));
}

void WebWindow::set_always_on_top(bool on) {
  always_on_top_ = on;
  gtk_window_set_keep_above(GTK_WINDOW(window_), on);
}

void WebWindow::set_opacity(double opacity) {
  opacity_ = opacity;
  apply_opacity();
}

// The window's _NET_WM_WINDOW_OPACITY, which a compositing manager applies to the whole window
// each time it puts it on screen; without one the window shows opaque. (GTK's own widget opacity
// would paint a window with an alpha channel see-through itself, which without a compositing
// manager shows darkened.)
void WebWindow::apply_opacity() {
  if (GdkWindow* gdk = gtk_widget_get_window(window_)) gdk_window_set_opacity(gdk, opacity_);
}

void WebWindow::set_always_on_bottom(bool on) {
  gtk_window_set_keep_below(GTK_WINDOW(window_), on);
}

void WebWindow::set_ignore_cursor_events(bool ignore) {
  ignore_cursor_events_ = ignore;
  apply_input_shape();
}

Status WebWindow::start_dragging() {
  GdkDisplay* display = gtk_widget_get_display(window_);
  GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr;
  GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
  if (!pointer || !gtk_widget_get_visible(window_))
    return error("the window cannot be dragged now");
  int x = 0, y = 0;
  gdk_device_get_position(pointer, nullptr, &x, &y);
  gtk_window_begin_move_drag(GTK_WINDOW(window_), 1, x, y, GDK_CURRENT_TIME);
  return ok();
}

void WebWindow::toggle_maximize() {
  if (gtk_window_is_maximized(GTK_WINDOW(window_)))
    gtk_window_unmaximize(GTK_WINDOW(window_));
  else
    gtk_window_maximize(GTK_WINDOW(window_));
}

void WebWindow::load(const std::string& uri) { webkit_web_view_load_uri(view_, uri.c_str()); }

std::string WebWindow::page_uri() const {
  const char* uri = webkit_web_view_get_uri(view_);
  return uri ? uri : "";
}

// The whole window rectangle in logical pixels: the frame as the server has it while shown, where
// it was when hidden, and for a window never shown the size and position GTK will use.
GdkRectangle WebWindow::outer_rectangle() const {
  GdkRectangle r{};
  GdkWindow* gdk = gtk_widget_get_window(window_);
  if (gdk && gtk_widget_get_visible(window_)) {
    gdk_window_get_frame_extents(gdk, &r);
  } else if (hidden_at_) {
    r = hidden_at_->frame;
  } else {
    gtk_window_get_position(GTK_WINDOW(window_), &r.x, &r.y);
    gtk_window_get_size(GTK_WINDOW(window_), &r.width, &r.height);
  }
  return r;
}

Result<PhysicalSize> WebWindow::outer_size() const {
  const int scale = scale_factor();
  const GdkRectangle r = outer_rectangle();
  return PhysicalSize{static_cast<uint32_t>(r.width * scale),
                      static_cast<uint32_t>(r.height * scale)};
}

Result<PhysicalPosition> WebWindow::outer_position() const {
  const int scale = scale_factor();
  const GdkRectangle r = outer_rectangle();
  return PhysicalPosition{r.x * scale, r.y * scale};
}

bool WebWindow::is_visible() const { return gtk_widget_get_visible(window_); }

bool WebWindow::is_maximized() const { return gtk_window_is_maximized(GTK_WINDOW(window_)); }

bool WebWindow::is_minimized() const {
  GdkWindow* gdk = gtk_widget_get_window(window_);
  return gdk && (gdk_window_get_state(gdk) & GDK_WINDOW_STATE_ICONIFIED);
}

Status WebWindow::set_outer_position(PhysicalPosition position) {
  const int scale = gtk_widget_get_scale_factor(window_);
  const int x = position.x / scale, y = position.y / scale;
  gtk_window_move(GTK_WINDOW(window_), x, y);
  if (hidden_at_ && !gtk_widget_get_visible(window_)) {
    hidden_at_->inner_x += x - hidden_at_->frame.x;
    hidden_at_->inner_y += y - hidden_at_->frame.y;
    hidden_at_->frame.x = x;
    hidden_at_->frame.y = y;
  }
  return ok();
}

Status WebWindow::show() {
  gtk_widget_show(window_);
  return ok();
}

Status WebWindow::hide() {
  remember_placement();
  gtk_widget_hide(window_);
  return ok();
}

void WebWindow::remember_placement() {
  GdkWindow* gdk = gtk_widget_get_window(window_);
  if (!gdk || !gtk_widget_get_visible(window_)) return;
  Placement placement{};
  gdk_window_get_frame_extents(gdk, &placement.frame);
  gdk_window_get_origin(gdk, &placement.inner_x, &placement.inner_y);
  hidden_at_ = placement;
}

Status WebWindow::unminimize() {
  gtk_window_deiconify(GTK_WINDOW(window_));
  return ok();
}

Status WebWindow::set_focus() {
  gtk_window_present_with_time(GTK_WINDOW(window_), GDK_CURRENT_TIME);
  return ok();
}

Result<std::optional<Monitor>> WebWindow::current_monitor() const {
  return platform::monitor_of(gtk_widget_get_window(window_));
}

gboolean WebWindow::on_delete(GtkWidget*, GdkEvent*, gpointer data) {
  auto* self = static_cast<WebWindow*>(data);
  self->owner_.window_event(*self, WindowEventKind::CloseRequested);
  // The owner destroys the window itself when no handler kept it.
  return TRUE;
}

gboolean WebWindow::on_configure(GtkWidget*, GdkEvent* event, gpointer data) {
  auto* self = static_cast<WebWindow*>(data);
  const GdkEventConfigure& c = event->configure;
  if (c.x != self->last_x_ || c.y != self->last_y_) {
    self->last_x_ = c.x;
    self->last_y_ = c.y;
    self->owner_.window_event(*self, WindowEventKind::Moved);
  }
  if (c.width != self->last_w_ || c.height != self->last_h_) {
    self->last_w_ = c.width;
    self->last_h_ = c.height;
    if (self->config_.corner_radius > 0) self->apply_shape(c.width, c.height);
    self->owner_.window_event(*self, WindowEventKind::Resized);
  }
  return FALSE;
}

gboolean WebWindow::on_focus_in(GtkWidget*, GdkEvent*, gpointer data) {
  auto* self = static_cast<WebWindow*>(data);
  self->owner_.window_event(*self, WindowEventKind::Focused);
  return FALSE;
}

gboolean WebWindow::on_focus_out(GtkWidget*, GdkEvent*, gpointer data) {
  auto* self = static_cast<WebWindow*>(data);
  self->owner_.window_event(*self, WindowEventKind::Unfocused);
  return FALSE;
}

void WebWindow::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  auto* self = static_cast<WebWindow*>(data);
  if (event == WEBKIT_LOAD_STARTED) self->owner_.page_started(*self);
}

gboolean WebWindow::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                     WebKitPolicyDecisionType type, gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  // The call channel is reachable from whatever a view shows, so views show only our pages.
  auto* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (uri && is_own_page_uri(uri)) {
    webkit_policy_decision_use(decision);
  } else {
    webkit_policy_decision_ignore(decision);
  }
  return TRUE;
}

void WebWindow::on_view_close(WebKitWebView*, gpointer data) {
  auto* self = static_cast<WebWindow*>(data);
  self->owner_.view_closed(*self);
}

}  // namespace host::core
