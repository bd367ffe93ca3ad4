/* Holds Ctrl+Shift+Space on the root window, as another program that owns the shortcut would,
 * prints "held" once the grab is in place, and keeps it until standard input closes.
 * usage: hold-hotkey */
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <poll.h>
#include <stdio.h>
#include <unistd.h>

static int failed;
static int on_error(Display *dpy, XErrorEvent *e) {
  (void)dpy;
  (void)e;
  failed = 1;
  return 0;
}

int main(void) {
  Display *dpy = XOpenDisplay(NULL);
  if (!dpy) {
    fprintf(stderr, "cannot open display\n");
    return 1;
  }
  XSetErrorHandler(on_error);
  Window root = DefaultRootWindow(dpy);
  KeyCode space = XKeysymToKeycode(dpy, XK_space);
  unsigned int locks[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};
  for (unsigned i = 0; i < sizeof locks / sizeof locks[0]; i++)
    XGrabKey(dpy, space, ControlMask | ShiftMask | locks[i], root, True, GrabModeAsync, GrabModeAsync);
  XSync(dpy, False);
  if (failed) {
    fprintf(stderr, "grab refused\n");
    return 1;
  }
  printf("held\n");
  fflush(stdout);
  struct pollfd in = {.fd = 0, .events = POLLIN};
  char buf[64];
  for (;;) {
    while (XPending(dpy)) {
      XEvent ev;
      XNextEvent(dpy, &ev);
    }
    struct pollfd fds[2] = {in, {.fd = ConnectionNumber(dpy), .events = POLLIN}};
    if (poll(fds, 2, -1) < 0) break;
    if (fds[0].revents && read(0, buf, sizeof buf) <= 0) break;
  }
  XCloseDisplay(dpy);
  return 0;
}
