// Talking to the X server under SDL: the desktop's scale, the window manager check, the lost-connection handler, and the errors about
// windows another client destroyed.
#include "sdl/x11_link.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <string_view>

namespace vcl {

namespace {

[[noreturn]] int ConnectionLost(Display* display) {
  const char* name = display ? DisplayString(display) : "";
  std::fprintf(stderr, "%s: lost the connection to the display %s (the X server ended)\n",
               program_invocation_short_name, name);
  std::fflush(stderr);
  _exit(1);
}

XErrorHandler PreviousErrorHandler = nullptr;

// The X windows of the SDL windows we have, with their SDL ids, and the last ones we destroyed.
std::map<Window, Uint32> OurWindows;
std::deque<Window> ForgottenWindows;
constexpr std::size_t kForgottenKept = 16;

bool OneOfOurWindows(XID id) {
  return OurWindows.count(id) ||
         std::find(ForgottenWindows.begin(), ForgottenWindows.end(), id) != ForgottenWindows.end();
}

// SDL wakes its own event wait by sending a message to one of its windows, on a connection of its own; when that
// window was destroyed meanwhile (a closed window, the program's end), the message fails harmlessly, but Xlib's
// default handler would end the program with status 1. So would any request about a window of ours that another
// client destroyed. Every other error goes on as before (SDL's own handler comes first and hands on to this one).
int OnError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  if ((error->error_code == BadWindow || error->error_code == BadDrawable) && OneOfOurWindows(error->resourceid))
    return 0;
  return PreviousErrorHandler ? PreviousErrorHandler(display, error) : 0;
}

// The X display and window of an SDL window; false on other video drivers.
bool X11InfoOf(SDL_Window* window, SDL_SysWMinfo& info) {
  SDL_VERSION(&info.version);
  return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

// A property read of a window that may be gone raises BadWindow, which Xlib's default handler makes fatal.
bool GotError = false;
int NoteError(Display*, XErrorEvent*) {
  GotError = true;
  return 0;
}

// The window id stored in a WINDOW property, or 0.
Window WindowProperty(Display* display, Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window result = 0;
  if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                         &data) == Success &&
      type == XA_WINDOW && format == 32 && count == 1)
    result = *reinterpret_cast<Window*>(data);
  if (data) XFree(data);
  return result;
}

// The value of Xft.dpi in the text of a resource database: lines `name: value`, the last one for the name wins (as
// xrdb merges); names bound loosely (`*dpi`) or with other components are another program's business.
int XftDpiOf(std::string_view database) {
  int dpi = 0;
  while (!database.empty()) {
    const std::size_t end = database.find('\n');
    std::string_view line = database.substr(0, end);
    database = end == std::string_view::npos ? std::string_view() : database.substr(end + 1);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string_view name = line.substr(0, colon);
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
    if (name != "Xft.dpi") continue;
    const std::string value(line.substr(colon + 1));
    char* rest = nullptr;
    const double v = std::strtod(value.c_str(), &rest);
    while (rest && (*rest == ' ' || *rest == '\t' || *rest == '\r')) ++rest;
    dpi = (rest && *rest == 0 && v >= 48 && v <= 480) ? int(std::lround(v)) : 0;
  }
  return dpi;
}

}  // namespace

int X11ResourceDpi() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return 0;
  // SDL's connection is not at hand before a window exists; a short one of our own reads the property.
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 0;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  int dpi = 0;
  const Atom property = XInternAtom(display, "RESOURCE_MANAGER", True);
  if (property != None &&
      XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 1 << 20, False, XA_STRING, &type,
                         &format, &count, &after, &data) == Success &&
      type == XA_STRING && format == 8 && data)
    dpi = XftDpiOf(std::string_view(reinterpret_cast<const char*>(data), count));
  if (data) XFree(data);
  XCloseDisplay(display);
  return dpi;
}

void PrepareX11Errors() {
  if (!PreviousErrorHandler) PreviousErrorHandler = XSetErrorHandler(OnError);
}

void WatchX11Connection() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "x11") == 0) XSetIOErrorHandler(ConnectionLost);
}

void NoteX11Window(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!X11InfoOf(window, info)) return;
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  OurWindows[info.info.x11.window] = SDL_GetWindowID(window);
}

// SDL hides a window before destroying it and, when the server says it is mapped, waits for the UnmapNotify that
// follows. Asked about a window another client destroyed (whether we heard of it yet or not), the server gives no
// answer, SDL reads an uninitialised one and may wait for ever. So the window's UnmapNotify is put in front of the
// queue first: SDL's wait, if any, ends at once; a real one coming later finds no window and is dropped.
void ForgetX11Window(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!X11InfoOf(window, info)) return;
  const Window x = info.info.x11.window;
  if (!OurWindows.erase(x)) return;
  XEvent unmap{};
  unmap.xunmap.type = UnmapNotify;
  unmap.xunmap.display = info.info.x11.display;
  unmap.xunmap.event = x;
  unmap.xunmap.window = x;
  XPutBackEvent(info.info.x11.display, &unmap);
  ForgottenWindows.push_back(x);
  if (ForgottenWindows.size() > kForgottenKept) ForgottenWindows.pop_front();
}

Uint32 X11WindowDestroyed(const SDL_SysWMmsg* message) {
  if (!message || message->subsystem != SDL_SYSWM_X11) return 0;
  const XEvent& event = message->msg.x11.event;
  if (event.type != DestroyNotify) return 0;
  auto it = OurWindows.find(event.xdestroywindow.window);
  return it == OurWindows.end() ? 0 : it->second;
}

bool X11WindowManagerRunning(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!X11InfoOf(window, info)) return false;
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  const Window root = DefaultRootWindow(display);
  const Window child = WindowProperty(display, root, check);
  if (!child) return false;
  // The manager's check window names itself; a manager that ended leaves a stale id on the root.
  XSync(display, False);
  GotError = false;
  auto* previous = XSetErrorHandler(NoteError);
  const Window self = WindowProperty(display, child, check);
  XSync(display, False);
  XSetErrorHandler(previous);
  return !GotError && self == child;
}

}  // namespace vcl
