// The SDL2 display: one undecorated window with a software surface per top-level window (the program draws the
// classic frame itself), input events, cursors and capture, and the window manager's part through the hit test.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <utility>

#include "base/sysutils.h"
#include "sdl/sdl_display.h"
#include "sdl/x11_link.h"
#include "window/display.h"
#include "window/winapi.h"

namespace vcl {

namespace {

int MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return 'A' + int(k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return '0' + int(k - SDLK_0);
  if (k >= SDLK_F1 && k <= SDLK_F12) return VK_F1 + int(k - SDLK_F1);
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return VK_NUMPAD0 + 1 + int(k - SDLK_KP_1);
  switch (k) {
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_TAB: return VK_TAB;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT: case SDLK_RALT: return VK_MENU;
    case SDLK_LGUI: return VK_LWIN;
    case SDLK_RGUI: return VK_RWIN;
    case SDLK_APPLICATION: return VK_APPS;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    case SDLK_NUMLOCKCLEAR: return VK_NUMLOCK;
    case SDLK_SCROLLLOCK: return VK_SCROLL;
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_PRINTSCREEN: return VK_SNAPSHOT;
    case SDLK_KP_0: return VK_NUMPAD0;
    case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
    case SDLK_KP_PLUS: return VK_ADD;
    case SDLK_KP_MINUS: return VK_SUBTRACT;
    case SDLK_KP_PERIOD: return VK_DECIMAL;
    case SDLK_KP_DIVIDE: return VK_DIVIDE;
    case SDLK_SEMICOLON: return VK_OEM_1;
    case SDLK_EQUALS: return VK_OEM_PLUS;
    case SDLK_COMMA: return VK_OEM_COMMA;
    case SDLK_MINUS: return VK_OEM_MINUS;
    case SDLK_PERIOD: return VK_OEM_PERIOD;
    case SDLK_SLASH: return VK_OEM_2;
    case SDLK_BACKQUOTE: return VK_OEM_3;
    case SDLK_LEFTBRACKET: return VK_OEM_4;
    case SDLK_BACKSLASH: return VK_OEM_5;
    case SDLK_RIGHTBRACKET: return VK_OEM_6;
    case SDLK_QUOTE: return VK_OEM_7;
    default: return 0;
  }
}

unsigned Modifiers(Uint16 mod) {
  unsigned m = 0;
  if (mod & KMOD_SHIFT) m |= dmShift;
  if (mod & KMOD_CTRL) m |= dmControl;
  if (mod & KMOD_ALT) m |= dmAlt;
  return m;
}

int MapButton(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return dbLeft;
    case SDL_BUTTON_MIDDLE: return dbMiddle;
    case SDL_BUTTON_RIGHT: return dbRight;
    default: return 0;
  }
}

SDL_SystemCursor SystemCursor(int id) {
  switch (id) {
    case IDC_IBEAM: return SDL_SYSTEM_CURSOR_IBEAM;
    case IDC_WAIT: return SDL_SYSTEM_CURSOR_WAIT;
    case IDC_CROSS: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case IDC_APPSTARTING: return SDL_SYSTEM_CURSOR_WAITARROW;
    case IDC_SIZEWE: return SDL_SYSTEM_CURSOR_SIZEWE;
    case IDC_SIZENS: return SDL_SYSTEM_CURSOR_SIZENS;
    case IDC_SIZEALL: return SDL_SYSTEM_CURSOR_SIZEALL;
    case IDC_NO: return SDL_SYSTEM_CURSOR_NO;
    case IDC_HAND: return SDL_SYSTEM_CURSOR_HAND;
    default: return SDL_SYSTEM_CURSOR_ARROW;
  }
}

SDL_HitTestResult HitTestResult(int hit) {
  switch (hit) {
    case HTCAPTION: return SDL_HITTEST_DRAGGABLE;
    case HTLEFT: return SDL_HITTEST_RESIZE_LEFT;
    case HTRIGHT: return SDL_HITTEST_RESIZE_RIGHT;
    case HTTOP: return SDL_HITTEST_RESIZE_TOP;
    case HTBOTTOM: return SDL_HITTEST_RESIZE_BOTTOM;
    case HTTOPLEFT: return SDL_HITTEST_RESIZE_TOPLEFT;
    case HTTOPRIGHT: return SDL_HITTEST_RESIZE_TOPRIGHT;
    case HTBOTTOMLEFT: return SDL_HITTEST_RESIZE_BOTTOMLEFT;
    case HTBOTTOMRIGHT: return SDL_HITTEST_RESIZE_BOTTOMRIGHT;
    default: return SDL_HITTEST_NORMAL;
  }
}

bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// The video drivers SDL may pick by itself: every real one. Its off-screen and dummy drivers would run the
// program invisibly when there is no display; they are used only when SDL_VIDEODRIVER names them. Wayland only
// in a Wayland session (its library complains on stderr when it finds none).
std::string RealVideoDrivers() {
  std::string list;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* name = SDL_GetVideoDriver(i);
    if (!name || std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0) continue;
    if (std::strcmp(name, "wayland") == 0 && !EnvSet("WAYLAND_DISPLAY")) continue;
    if (!list.empty()) list += ',';
    list += name;
  }
  return list;
}

class TSdlDisplay : public TDisplay {
 public:
  explicit TSdlDisplay(int dpi) : FDpi(dpi) {
    // A software framebuffer: without it SDL loads the GL stack for the window surface (slow start, large).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The first click on a window that has no focus yet still counts as a click.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Closing the last window is the program's decision (a form may refuse to close), not SDL's.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (!EnvSet("SDL_VIDEODRIVER")) {
      const std::string drivers = RealVideoDrivers();
      if (drivers.empty()) throw EDisplayError("cannot open the display: no video driver", 0);
      SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    PrepareX11Errors();
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
      throw EDisplayError(std::string("cannot open the display: ") + NoDisplayReason(), 0);
    WatchX11Connection();
    // Asked for, the resolution stands; otherwise the desktop's scale, then the classic 96.
    if (FDpi == 0) FDpi = X11ResourceDpi();
    if (FDpi == 0) FDpi = 96;
    SDL_StartTextInput();
  }

  ~TSdlDisplay() override {
    for (auto& [img, cursor] : FCursors)
      if (cursor) SDL_FreeCursor(cursor);
    for (auto& [id, win] : FWindows) {
      ForgetX11Window(win);
      SDL_DestroyWindow(win);
    }
    SDL_Quit();
  }

  TDisplayWindowId CreateWindow(const std::string& title, const TRect& bounds) override {
    SDL_Window* win = SDL_CreateWindow(title.c_str(), bounds.Left, bounds.Top, std::max(bounds.Width(), 1),
                                       std::max(bounds.Height(), 1), SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
    if (!win) throw EOutOfResources(std::string("SDL: ") + SDL_GetError());
    const TDisplayWindowId id = SDL_GetWindowID(win);
    FWindows[id] = win;
    SDL_SetWindowHitTest(win, &TSdlDisplay::HitTestCallback, this);
    NoteX11Window(win);
    return id;
  }

  void SetWindowSizeable(TDisplayWindowId id, bool sizeable) override {
    SDL_Window* win = Find(id);
    if (!win) return;
    FSizeable[id] = sizeable;
    SDL_SetWindowResizable(win, sizeable ? SDL_TRUE : SDL_FALSE);
  }

  bool HasWindowManager() override {
    if (FWindows.empty()) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "wayland") == 0) return true;  // the compositor is the manager
    return X11WindowManagerRunning(FWindows.begin()->second);
  }

  void SetWindowState(TDisplayWindowId id, TDisplayWindowState state) override {
    SDL_Window* win = Find(id);
    if (!win) return;
    const Uint32 before = SDL_GetWindowFlags(win);
    switch (state) {
      case TDisplayWindowState::Minimized: SDL_MinimizeWindow(win); break;
      case TDisplayWindowState::Maximized:
        // Managers maximise only what they may size.
        SDL_SetWindowResizable(win, SDL_TRUE);
        SDL_MaximizeWindow(win);
        break;
      case TDisplayWindowState::Normal:
        SDL_RestoreWindow(win);
        break;
    }
    // SDL takes some requests as done at once (maximising and restoring on X11) and then reports no event when
    // the manager confirms them: those are reported here.
    const Uint32 stateFlags = SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED;
    const Uint32 after = SDL_GetWindowFlags(win);
    if ((before & stateFlags) != (after & stateFlags)) {
      TDisplayEvent e;
      e.Kind = TDisplayEventKind::StateChanged;
      e.Window = id;
      e.Time = SDL_GetTicks();
      e.State = (after & SDL_WINDOW_MINIMIZED)   ? TDisplayWindowState::Minimized
                : (after & SDL_WINDOW_MAXIMIZED) ? TDisplayWindowState::Maximized
                                                 : TDisplayWindowState::Normal;
      FPending.push_back(e);
      StateReported(id, e.State);
    }
  }

  void SetHitTest(THitTest hitTest) override { FHitTest = std::move(hitTest); }

  void DestroyWindow(TDisplayWindowId id) override {
    auto it = FWindows.find(id);
    if (it == FWindows.end()) return;
    ForgetX11Window(it->second);
    SDL_DestroyWindow(it->second);
    FWindows.erase(it);
    FGone.erase(id);
    FOwnMoves.erase(id);
    FOwnSizes.erase(id);
    FSizeable.erase(id);
  }

  void SetWindowTitle(TDisplayWindowId id, const std::string& title) override {
    if (SDL_Window* win = Find(id)) SDL_SetWindowTitle(win, title.c_str());
  }

  void SetWindowBounds(TDisplayWindowId id, const TRect& bounds) override {
    SDL_Window* win = Find(id);
    if (!win) return;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(win, &x, &y);
    SDL_GetWindowSize(win, &w, &h);
    const int nw = std::max(bounds.Width(), 1), nh = std::max(bounds.Height(), 1);
    if (x != bounds.Left || y != bounds.Top) {
      Remember(FOwnMoves[id], {bounds.Left, bounds.Top});
      SDL_SetWindowPosition(win, bounds.Left, bounds.Top);
    }
    if (w != nw || h != nh) {
      Remember(FOwnSizes[id], {nw, nh});
      SDL_SetWindowSize(win, nw, nh);
    }
  }

  void ShowWindow(TDisplayWindowId id, bool show) override {
    SDL_Window* win = Find(id);
    if (!win) return;
    if (show) SDL_ShowWindow(win);
    else SDL_HideWindow(win);
  }

  void RaiseWindow(TDisplayWindowId id) override {
    if (SDL_Window* win = Find(id)) SDL_RaiseWindow(win);
  }

  void SetWindowIcon(TDisplayWindowId id, int width, int height, const std::uint32_t* pixels) override {
    SDL_Window* win = Find(id);
    if (!win) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    SDL_SetWindowIcon(win, icon);
    SDL_FreeSurface(icon);
  }

  void Present(TDisplayWindowId id, const TSurface& surface, const std::vector<TRect>& rects) override {
    SDL_Window* win = Find(id);
    if (!win || rects.empty()) return;
    SDL_Surface* ws = SDL_GetWindowSurface(win);
    if (!ws) return;
    const TRect limit = Rect(0, 0, std::min(ws->w, surface.Width()), std::min(ws->h, surface.Height()));
    std::vector<SDL_Rect> updates;
    if (SDL_MUSTLOCK(ws)) SDL_LockSurface(ws);
    const bool direct = ws->format->BytesPerPixel == 4 && ws->format->Rmask == 0x00FF0000 &&
                        ws->format->Gmask == 0x0000FF00 && ws->format->Bmask == 0x000000FF;
    for (const TRect& r : rects) {
      TRect c;
      if (!IntersectRect(c, r, limit)) continue;
      for (int y = c.Top; y < c.Bottom; ++y) {
        auto* dst = reinterpret_cast<std::uint8_t*>(ws->pixels) + std::ptrdiff_t(y) * ws->pitch;
        const std::uint32_t* src = surface.Row(y) + c.Left;
        if (direct) {
          std::memcpy(dst + std::ptrdiff_t(c.Left) * 4, src, std::size_t(c.Width()) * 4);
        } else {
          for (int x = 0; x < c.Width(); ++x) {
            const Uint32 p = SDL_MapRGB(ws->format, Uint8(src[x] >> 16), Uint8(src[x] >> 8), Uint8(src[x]));
            std::memcpy(dst + std::ptrdiff_t(c.Left + x) * ws->format->BytesPerPixel, &p,
                        ws->format->BytesPerPixel);
          }
        }
      }
      updates.push_back(SDL_Rect{c.Left, c.Top, c.Width(), c.Height()});
    }
    if (SDL_MUSTLOCK(ws)) SDL_UnlockSurface(ws);
    if (!updates.empty()) SDL_UpdateWindowSurfaceRects(win, updates.data(), int(updates.size()));
  }

  bool PollEvent(TDisplayEvent& event) override {
    if (TakePending(event)) return true;
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (Translate(e, event)) return true;
    return false;
  }

  bool WaitEvent(TDisplayEvent& event) override {
    if (TakePending(event)) return true;
    SDL_Event e;
    for (;;) {
      if (!SDL_WaitEvent(&e)) {
        FWaitError = std::string("waiting for the display failed: ") + SDL_GetError();
        return false;
      }
      if (Translate(e, event)) return true;
    }
  }

  bool WaitEventFor(TDisplayEvent& event, std::uint32_t ms) override {
    if (TakePending(event)) return true;
    const std::uint32_t end = SDL_GetTicks() + ms;
    SDL_Event e;
    for (;;) {
      const std::int32_t left = std::int32_t(end - SDL_GetTicks());
      // A timeout and a failed wait look alike here; either way the caller's timer is due next.
      if (left <= 0 || !SDL_WaitEventTimeout(&e, int(left))) return false;
      if (Translate(e, event)) return true;
    }
  }

  std::string WaitError() override { return FWaitError; }

  std::uint32_t Now() override { return SDL_GetTicks(); }

  void SetCursor(const TCursorImage* img) override {
    if (!img) {
      SDL_ShowCursor(SDL_DISABLE);
      return;
    }
    SDL_ShowCursor(SDL_ENABLE);
    auto it = FCursors.find(img);
    if (it == FCursors.end()) {
      SDL_Cursor* c = nullptr;
      if (img->Width > 0 && img->Height > 0) {
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(img->Pixels.data()), img->Width,
                                               img->Height, 32, img->Width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (s) {
          c = SDL_CreateColorCursor(s, img->HotX, img->HotY);
          SDL_FreeSurface(s);
        }
      } else {
        c = SDL_CreateSystemCursor(SystemCursor(img->Id));
      }
      it = FCursors.emplace(img, c).first;
    }
    // Displays without cursors (the offscreen driver) give none: the shape then simply does not show.
    if (it->second) SDL_SetCursor(it->second);
  }

  void CaptureMouse(bool capture) override { SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE); }

  TPoint CursorPos() override {
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return {x, y};
  }

  void SetCursorPos(TPoint screen) override { SDL_WarpMouseGlobal(screen.X, screen.Y); }

  int LogicalDpi() override { return FDpi; }

  TSize ScreenSize() override {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) return {mode.w, mode.h};
    return {1280, 1024};
  }

 private:
  // Moves and sizes we asked for come back as window events later; only the others (a window manager's) are
  // reported, or a quick second move would be undone by the echo of the first.
  static void Remember(std::deque<TPoint>& list, TPoint p) {
    list.push_back(p);
    if (list.size() > 8) list.pop_front();
  }
  static bool Echo(std::deque<TPoint>& list, TPoint p) {
    auto it = std::find(list.begin(), list.end(), p);
    if (it == list.end()) return false;
    list.erase(list.begin(), it + 1);
    return true;
  }

  // SDL's reason names the last driver it tried; without any display variable the plain reason is clearer.
  static std::string NoDisplayReason() {
    if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY"))
      return std::string("DISPLAY is not set (") + SDL_GetError() + ")";
    return SDL_GetError();
  }

  // Runs inside SDL's event handling on a left press: the manager takes the caption and the borders only when
  // one runs (without one, such a press would be swallowed and nothing would move the window).
  static SDL_HitTestResult HitTestCallback(SDL_Window* win, const SDL_Point* area, void* data) {
    auto* self = static_cast<TSdlDisplay*>(data);
    if (!self->FHitTest) return SDL_HITTEST_NORMAL;
    const SDL_HitTestResult result = HitTestResult(self->FHitTest(SDL_GetWindowID(win), {area->x, area->y}));
    if (result == SDL_HITTEST_NORMAL || !self->HasWindowManager()) return SDL_HITTEST_NORMAL;
    return result;
  }

  // Where the window is now: a manager moving and sizing at once gives a move and a size event, and each
  // carries both, so that taking one of them never puts back a stale half of the other.
  static TRect CurrentBounds(Uint32 windowId) {
    SDL_Window* win = SDL_GetWindowFromID(windowId);
    int x = 0, y = 0, w = 0, h = 0;
    if (win) {
      SDL_GetWindowPosition(win, &x, &y);
      SDL_GetWindowSize(win, &w, &h);
    }
    return Bounds(x, y, w, h);
  }

  // Back in its normal state, a window whose frame does not size gets that back (maximising lifted it).
  void StateReported(TDisplayWindowId id, TDisplayWindowState state) {
    SDL_Window* win = Find(id);
    if (win && state == TDisplayWindowState::Normal)
      SDL_SetWindowResizable(win, FSizeable[id] ? SDL_TRUE : SDL_FALSE);
  }

  bool TakePending(TDisplayEvent& event) {
    if (FPending.empty()) return false;
    event = FPending.front();
    FPending.pop_front();
    return true;
  }

  // A window we may still ask things of: not one that another program destroyed.
  SDL_Window* Find(TDisplayWindowId id) const {
    auto it = FWindows.find(id);
    return it == FWindows.end() || FGone.count(id) ? nullptr : it->second;
  }

  bool Translate(const SDL_Event& e, TDisplayEvent& out) {
    out = TDisplayEvent{};
    switch (e.type) {
      case SDL_MOUSEMOTION:
        out.Kind = TDisplayEventKind::MouseMove;
        out.Window = e.motion.windowID;
        out.Time = e.motion.timestamp;
        out.Pos = {e.motion.x, e.motion.y};
        out.Modifiers = Modifiers(Uint16(SDL_GetModState()));
        return true;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        out.Button = MapButton(e.button.button);
        if (!out.Button) return false;
        out.Kind = e.type == SDL_MOUSEBUTTONDOWN ? TDisplayEventKind::MouseDown : TDisplayEventKind::MouseUp;
        out.Window = e.button.windowID;
        out.Time = e.button.timestamp;
        out.Pos = {e.button.x, e.button.y};
        out.Modifiers = Modifiers(Uint16(SDL_GetModState()));
        return true;
      case SDL_MOUSEWHEEL: {
        // One event may turn both wheels (a touchpad): the vertical turn first, the horizontal one after it.
        // SDL counts the horizontal wheel positive to the right (X's button 7) as the classic message does.
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        const int sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
        TDisplayEvent turns[2];
        int count = 0;
        for (const auto& [kind, notches] : {std::pair{TDisplayEventKind::MouseWheel, sign * e.wheel.y},
                                            std::pair{TDisplayEventKind::MouseHWheel, sign * e.wheel.x}}) {
          if (notches == 0) continue;
          TDisplayEvent& turn = turns[count++];
          turn.Kind = kind;
          turn.Window = e.wheel.windowID;
          turn.Time = e.wheel.timestamp;
          turn.Pos = {x, y};
          turn.WheelDelta = notches * WHEEL_DELTA;
          turn.Modifiers = Modifiers(Uint16(SDL_GetModState()));
        }
        if (count == 0) return false;
        out = turns[0];
        if (count == 2) FPending.push_back(turns[1]);
        return true;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        out.Key = MapKey(e.key.keysym.sym);
        if (!out.Key) return false;
        out.Kind = e.type == SDL_KEYDOWN ? TDisplayEventKind::KeyDown : TDisplayEventKind::KeyUp;
        out.Window = e.key.windowID;
        out.Time = e.key.timestamp;
        out.Repeat = e.key.repeat != 0;
        out.Modifiers = Modifiers(e.key.keysym.mod);
        return true;
      case SDL_TEXTINPUT:
        out.Kind = TDisplayEventKind::Text;
        out.Window = e.text.windowID;
        out.Time = e.text.timestamp;
        out.Text = e.text.text;
        return true;
      case SDL_WINDOWEVENT:
        out.Window = e.window.windowID;
        out.Time = e.window.timestamp;
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED: out.Kind = TDisplayEventKind::FocusGained; return true;
          case SDL_WINDOWEVENT_FOCUS_LOST: out.Kind = TDisplayEventKind::FocusLost; return true;
          case SDL_WINDOWEVENT_CLOSE: out.Kind = TDisplayEventKind::Close; return true;
          case SDL_WINDOWEVENT_SHOWN: out.Kind = TDisplayEventKind::Shown; return true;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_RESTORED:
            out.Kind = TDisplayEventKind::StateChanged;
            out.State = e.window.event == SDL_WINDOWEVENT_MINIMIZED   ? TDisplayWindowState::Minimized
                        : e.window.event == SDL_WINDOWEVENT_MAXIMIZED ? TDisplayWindowState::Maximized
                                                                      : TDisplayWindowState::Normal;
            StateReported(e.window.windowID, out.State);
            return true;
          case SDL_WINDOWEVENT_EXPOSED: out.Kind = TDisplayEventKind::Expose; return true;
          case SDL_WINDOWEVENT_LEAVE: out.Kind = TDisplayEventKind::MouseLeave; return true;
          case SDL_WINDOWEVENT_MOVED: {
            if (Echo(FOwnMoves[e.window.windowID], {e.window.data1, e.window.data2})) return false;
            out.Kind = TDisplayEventKind::Moved;
            out.Area = CurrentBounds(e.window.windowID);
            return true;
          }
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (Echo(FOwnSizes[e.window.windowID], {e.window.data1, e.window.data2})) return false;
            out.Kind = TDisplayEventKind::Resized;
            out.Area = CurrentBounds(e.window.windowID);
            return true;
          default: return false;
        }
      case SDL_SYSWMEVENT: {
        const TDisplayWindowId id = X11WindowDestroyed(e.syswm.msg);
        if (!Find(id)) return false;
        FGone.insert(id);
        out.Kind = TDisplayEventKind::Destroyed;
        out.Window = id;
        out.Time = e.syswm.timestamp;
        return true;
      }
      case SDL_QUIT:
        // SIGINT and SIGTERM (SDL's own handlers turn them into this event).
        out.Kind = TDisplayEventKind::Quit;
        out.Time = e.quit.timestamp;
        return true;
      default:
        return false;
    }
  }

  int FDpi;
  THitTest FHitTest;
  std::deque<TDisplayEvent> FPending;  // events of our own making, delivered before SDL's
  std::string FWaitError = "waiting for the display failed";
  std::map<TDisplayWindowId, SDL_Window*> FWindows;
  std::set<TDisplayWindowId> FGone;  // destroyed by another program; freed on our side when the service says so
  std::map<const TCursorImage*, SDL_Cursor*> FCursors;
  std::map<TDisplayWindowId, std::deque<TPoint>> FOwnMoves, FOwnSizes;
  std::map<TDisplayWindowId, bool> FSizeable;  // what the window's frame allows; maximising lifts it meanwhile
};

}  // namespace

std::unique_ptr<TDisplay> CreateSdlDisplay(int dpi) { return std::make_unique<TSdlDisplay>(dpi); }

}  // namespace vcl

// SDL opens a D-Bus connection on start that libdbus never gives back completely, even after SDL_Quit; leak
// checking (sanitizer builds) is told to look past it. Weak, so that a program may give its own list.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
