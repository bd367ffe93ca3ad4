#include "host/platform/engine_variables.h"

#include <gtk/gtk.h>

namespace host::platform {

void set_engine_variables() {
  // Positioning, the hotkey and idle time need X11.
  gdk_set_allowed_backends("x11");
  // The views render in software; the DMA-BUF renderer would only load the GL stack here.
  g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
  // The script engine's optimising compilers stay off: they compile hot functions a second and
  // third time and keep that code and their own state, several megabytes of a process that stays
  // up all day, for pages whose work is a few milliseconds of rendering at a time. The
  // interpreter and the baseline compiler stay, so a long list still renders within a frame.
  g_setenv("JSC_useDFGJIT", "0", FALSE);
  // WEBKIT_WEB_RENDER_DEVICE_FILE is left alone although looking for a render device loads the
  // GL stack here: the engine starts watching the desktop's settings (dark theme, animations) in
  // that same step, and with the variable set no page would follow the desktop's theme or motion.
}

}  // namespace host::platform
