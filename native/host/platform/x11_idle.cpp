/*
 * Reads how long the X server has seen no keyboard or mouse input, through the screen-saver
 * extension, and combines it with the current time into input ticks.
 */
#include "host/platform/x11_idle.h"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#include <gdk/gdkx.h>

// Xlib defines Status as a macro; the host has a type of that name.
#undef Status

namespace host::platform {

Result<InputTicks> read_input_ticks() {
  GdkDisplay* gd = gdk_display_get_default();
  if (!gd || !GDK_IS_X11_DISPLAY(gd)) return error("no X11 display");
  Display* dpy = GDK_DISPLAY_XDISPLAY(gd);
  int event_base = 0, error_base = 0;
  if (!XScreenSaverQueryExtension(dpy, &event_base, &error_base))
    return error("no screen-saver extension");
  XScreenSaverInfo* info = XScreenSaverAllocInfo();
  if (!info) return error("out of memory");
  const int queried = XScreenSaverQueryInfo(dpy, DefaultRootWindow(dpy), info);
  // The idle time is read before the info is freed, and the query's result is checked afterwards,
  // so the info is freed on both paths.
  const unsigned long idle_ms = info->idle;
  XFree(info);
  if (!queried) return error("screen-saver query failed");
  // Monotonic milliseconds cut to 32 bits, which wrap about every 49.7 days.
  const auto now = static_cast<uint32_t>(g_get_monotonic_time() / 1000);
  return ticks_from_idle(now, idle_ms);
}

}  // namespace host::platform
