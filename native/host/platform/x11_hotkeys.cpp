/*
 * Grabs global keyboard shortcuts on the X11 root window and reports their presses and releases to
 * a handler. register_shortcut turns a shortcut into an X keycode and modifier mask, grabs it once
 * per lock-key combination and records a Grab; the first successful registration installs a GDK
 * filter on the root window. The filter matches raw key events against the recorded grabs and
 * calls the handler with the App stored by setup, so nothing is reported before setup has run.
 */
#include "host/platform/x11_hotkeys.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <optional>

// Xlib defines Status as a macro; the host has a type of that name.
#undef Status

namespace host::platform {

namespace {

struct Grab {
  Shortcut shortcut;
  unsigned keycode = 0;
  unsigned mask = 0;
  bool down = false;
};

// Only Control and Shift map to X modifiers; any other bit makes the shortcut unsupported.
// Example: Control|Shift gives ControlMask|ShiftMask.
std::optional<unsigned> x_modifiers(uint32_t modifiers) {
  unsigned mask = 0;
  if (modifiers & modifier::kControl) mask |= ControlMask;
  if (modifiers & modifier::kShift) mask |= ShiftMask;
  if (modifiers & ~(modifier::kControl | modifier::kShift)) return std::nullopt;
  return mask;
}

// Space is the only key given an X keysym, so register_shortcut rejects every other key.
std::optional<KeySym> x_keysym(uint32_t key) {
  if (key == key_code::kSpace) return XK_space;
  return std::nullopt;
}

class X11Hotkeys final : public Service, public GlobalHotkeys {
 public:
  explicit X11Hotkeys(ShortcutHandler handler) : handler_(std::move(handler)) {}
  ~X11Hotkeys() override {
    if (filtering_)
      gdk_window_remove_filter(gdk_get_default_root_window(), &X11Hotkeys::filter, this);
  }
  X11Hotkeys(const X11Hotkeys&) = delete;
  X11Hotkeys& operator=(const X11Hotkeys&) = delete;

  std::string_view name() const override { return "global-shortcut"; }

  Status setup(App& app) override {
    app_ = &app;
    return ok();
  }

  Status register_shortcut(const Shortcut& shortcut) override {
    GdkDisplay* gd = gdk_display_get_default();
    if (!gd || !GDK_IS_X11_DISPLAY(gd)) return error("global hotkeys need an X11 display");
    auto mask = x_modifiers(shortcut.modifiers);
    auto keysym = x_keysym(shortcut.key);
    if (!mask || !keysym) return error("unsupported hotkey");
    Display* dpy = GDK_DISPLAY_XDISPLAY(gd);
    unsigned keycode = XKeysymToKeycode(dpy, *keysym);
    if (keycode == 0) return error("no key code for the hotkey");
    ::Window root = DefaultRootWindow(dpy);
    // NumLock and CapsLock must not disable the hotkey.
    const unsigned locks[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};
    // The trap plus XSync makes any error from these asynchronous grabs arrive before the trap is
    // popped, so the code returned belongs to these requests.
    gdk_x11_display_error_trap_push(gd);
    for (unsigned lock : locks)
      XGrabKey(dpy, keycode, *mask | lock, root, False, GrabModeAsync, GrabModeAsync);
    XSync(dpy, False);
    if (int err = gdk_x11_display_error_trap_pop(gd)) {
      // Some of the four grabs may have succeeded, so all four are released, under a trap whose
      // errors are dropped.
      gdk_x11_display_error_trap_push(gd);
      for (unsigned lock : locks) XUngrabKey(dpy, keycode, *mask | lock, root);
      XSync(dpy, False);
      gdk_x11_display_error_trap_pop_ignored(gd);
      return error(err == BadAccess
                       ? "the hotkey is already held by another program"
                       : "the hotkey could not be grabbed (X error " + std::to_string(err) + ")");
    }
    Bool supported = False;
    // With detectable auto-repeat a held key sends no synthetic releases, so repeats come as extra
    // presses, which the down flag ignores.
    XkbSetDetectableAutoRepeat(dpy, True, &supported);
    grabs_.push_back(Grab{shortcut, keycode, *mask, false});
    if (!filtering_) {
      gdk_window_add_filter(gdk_get_default_root_window(), &X11Hotkeys::filter, this);
      filtering_ = true;
    }
    return ok();
  }

 private:
  static GdkFilterReturn filter(GdkXEvent* xevent, GdkEvent*, gpointer data) {
    auto* self = static_cast<X11Hotkeys*>(data);
    auto* e = static_cast<XEvent*>(xevent);
    if (e->type != KeyPress && e->type != KeyRelease) return GDK_FILTER_CONTINUE;
    // Lock bits are masked out so every grabbed lock variant matches the stored mask; Alt and
    // Super stay in, so a press with either held does not match.
    const unsigned relevant = e->xkey.state & (ControlMask | ShiftMask | Mod1Mask | Mod4Mask);
    for (auto& grab : self->grabs_) {
      if (e->xkey.keycode != grab.keycode) continue;
      if (e->type == KeyPress && relevant == grab.mask && !grab.down) {
        grab.down = true;
        self->report(grab.shortcut, ShortcutState::Pressed);
        return GDK_FILTER_REMOVE;
      }
      // A release ends the press whatever modifiers are held by then; returning REMOVE keeps GDK
      // from handling the event further.
      if (e->type == KeyRelease && grab.down) {
        grab.down = false;
        self->report(grab.shortcut, ShortcutState::Released);
        return GDK_FILTER_REMOVE;
      }
    }
    return GDK_FILTER_CONTINUE;
  }

  void report(const Shortcut& shortcut, ShortcutState state) {
    if (app_ && handler_) handler_(*app_, shortcut, state);
  }

  ShortcutHandler handler_;
  App* app_ = nullptr;
  std::vector<Grab> grabs_;
  bool filtering_ = false;
};

}  // namespace

std::unique_ptr<Service> make_global_hotkey_service(ShortcutHandler handler) {
  return std::make_unique<X11Hotkeys>(std::move(handler));
}

GlobalHotkeys* as_global_hotkeys(Service& service) {
  return dynamic_cast<GlobalHotkeys*>(&service);
}

}  // namespace host::platform
