// Prints the cursor the X server shows now, for the end-to-end scripts: "WIDTHxHEIGHT HOTX,HOTY CHECKSUM", the
// checksum taken over the cursor's ARGB pixels, so that two different shapes print different lines.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "cursor_probe: cannot open the display\n");
    return 2;
  }
  int eventBase = 0, errorBase = 0;
  XFixesCursorImage* image =
      XFixesQueryExtension(display, &eventBase, &errorBase) ? XFixesGetCursorImage(display) : nullptr;
  if (!image) {
    std::fprintf(stderr, "cursor_probe: the server gives no cursor image (XFixes)\n");
    XCloseDisplay(display);
    return 3;
  }
  unsigned long sum = 0;
  for (int i = 0; i < int(image->width) * int(image->height); ++i) sum = sum * 31 + (image->pixels[i] & 0xFFFFFFFFul);
  std::printf("%dx%d %d,%d %lx\n", image->width, image->height, image->xhot, image->yhot, sum);
  XFree(image);
  XCloseDisplay(display);
  return 0;
}
