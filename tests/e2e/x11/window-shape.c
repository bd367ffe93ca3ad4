/* Prints a window's bounding shape as the X server holds it: one rectangle "x y width height" a
 * line (a window without a shape of its own gives its whole rectangle).
 * usage: window-shape XID */
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s XID\n", argv[0]);
    return 2;
  }
  Display *dpy = XOpenDisplay(NULL);
  if (!dpy) {
    fprintf(stderr, "cannot open display\n");
    return 1;
  }
  int count = 0, ordering = 0;
  XRectangle *rects = XShapeGetRectangles(dpy, (Window)strtoul(argv[1], NULL, 0), ShapeBounding,
                                          &count, &ordering);
  for (int i = 0; i < count; i++)
    printf("%d %d %u %u\n", rects[i].x, rects[i].y, rects[i].width, rects[i].height);
  if (rects) XFree(rects);
  XCloseDisplay(dpy);
  return 0;
}
