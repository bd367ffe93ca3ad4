/* Tells whether a compositing manager runs on the default screen: prints 1 when the screen's
 * _NET_WM_CM_S<n> selection has an owner, 0 otherwise.
 * usage: compositor-owner */
#include <X11/Xlib.h>
#include <stdio.h>

int main(void) {
  Display *dpy = XOpenDisplay(NULL);
  if (!dpy) {
    fprintf(stderr, "cannot open display\n");
    return 1;
  }
  char name[32];
  snprintf(name, sizeof name, "_NET_WM_CM_S%d", DefaultScreen(dpy));
  printf("%d\n", XGetSelectionOwner(dpy, XInternAtom(dpy, name, False)) != None);
  XCloseDisplay(dpy);
  return 0;
}
