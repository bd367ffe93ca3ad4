#pragma once
// A top-level GTK window holding one web view. Closing goes through the host's window-event
// handlers; the window is destroyed only when none of them keeps it.

#include <cstdint>
#include <optional>
#include <string>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "host/api/window.h"
#include "host/api/window_config.h"

namespace host::core {

class WebWindow;

class WindowOwner {
 public:
  virtual ~WindowOwner() = default;
  // Answers true when the close was prevented.
  virtual bool window_event(WebWindow& window, WindowEventKind kind) = 0;
  virtual void page_started(WebWindow& window) = 0;
  virtual void view_closed(WebWindow& window) = 0;
};

struct ViewSetup {
  WebKitWebContext* context = nullptr;
  WebKitWebView* related = nullptr;  // shares one web process with the first view
  bool automation = false;
};

class WebWindow final : public Window {
 public:
  WebWindow(WindowOwner& owner, uint64_t id, const WindowConfig& config, const ViewSetup& setup);
  ~WebWindow() override;
  WebWindow(const WebWindow&) = delete;
  WebWindow& operator=(const WebWindow&) = delete;

  const std::string& label() const override { return label_; }
  Result<PhysicalSize> outer_size() const override;
  Result<PhysicalPosition> outer_position() const override;
  bool is_visible() const override;
  bool is_maximized() const override;
  bool is_minimized() const override;
  Status set_outer_position(PhysicalPosition position) override;
  Status show() override;
  Status hide() override;
  Status unminimize() override;
  Status set_focus() override;
  Result<std::optional<Monitor>> current_monitor() const override;

  // The rest of the window service's operations.
  const WindowConfig& config() const { return config_; }
  int scale_factor() const;
  PhysicalPosition inner_position() const;
  PhysicalSize inner_size() const;
  std::string title() const;
  bool is_focused() const;
  bool is_fullscreen() const;
  bool is_always_on_top() const { return always_on_top_; }
  void set_size(double width, double height, bool logical);
  void set_always_on_top(bool on);
  void set_always_on_bottom(bool on);
  // 0 (invisible) to 1 (opaque), applied to the whole window.
  void set_opacity(double opacity);
  void set_ignore_cursor_events(bool ignore);
  Status start_dragging();
  void toggle_maximize();

  uint64_t id() const { return id_; }
  WebKitWebView* view() const { return view_; }
  GtkWindow* gtk_window() const { return GTK_WINDOW(window_); }
  void load(const std::string& uri);
  // The page's own address right now; empty before anything has loaded.
  std::string page_uri() const;

 private:
  void apply_shape(int width, int height);
  void apply_opacity();
  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean on_configure(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean on_focus_in(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean on_focus_out(GtkWidget*, GdkEvent*, gpointer self);
  static void on_realize(GtkWidget*, gpointer self);
  void apply_input_shape();
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent, gpointer self);
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType,
                                   gpointer self);
  static void on_view_close(WebKitWebView*, gpointer self);

  void apply_flags();
  // Equal minimum and maximum size hints: the size the user cannot change.
  void hold_size(int width, int height);
  GdkRectangle outer_rectangle() const;
  void remember_placement();

  // Where the window was when it was last hidden (logical pixels): GTK answers a hidden window's
  // default placement instead (for `main`, the centre), though it shows it again here.
  struct Placement {
    GdkRectangle frame;
    int inner_x, inner_y;
  };
  std::optional<Placement> hidden_at_;

  WindowOwner& owner_;
  uint64_t id_;
  std::string label_;
  WindowConfig config_;
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  bool always_on_top_ = false;
  bool ignore_cursor_events_ = false;
  double opacity_ = 1;
  int last_x_ = INT32_MIN, last_y_ = INT32_MIN, last_w_ = -1, last_h_ = -1;
};

}  // namespace host::core
