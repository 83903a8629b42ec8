// The headless display: top-level surfaces in memory on a virtual 1280 x 1024 screen. Tests inject input through
// it (the same events the SDL display delivers) and read back what the windows drew and what was presented.
//
// In a test: make a TWindowSystem on a new THeadlessDisplay (window_system.h; the test programs' main does it for
// the application's system), make windows, inject input at screen coordinates (MouseDown, KeyPress, ...), pump with
// PeekMessageA + TranslateMessage + DispatchMessageA until it gives false, then read SurfaceColor (drawn) or
// PresentedColor (on the screen). A test hook: only the window layer, the tests and the benchmarks include it; not
// installed (a program picks the headless display with VELMORIN_DISPLAY=headless).
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "window/display.h"
#include "window/winapi.h"
#include "window/window_system.h"

namespace vcl {

class THeadlessDisplay : public TDisplay {
 public:
  explicit THeadlessDisplay(int dpi = 96, TSize screen = {1280, 1024});

  // ---- Input, at screen coordinates. Each event carries the current clock. While a button is held (or the
  // service captured the mouse), mouse events go to the window the press happened in, also outside it.
  void MouseMove(int x, int y);
  void MouseDown(int x, int y, int button = dbLeft);
  void MouseUp(int x, int y, int button = dbLeft);
  void Click(int x, int y, int button = dbLeft);  // down and up at one point
  void Wheel(int x, int y, int delta);            // delta in WHEEL_DELTA units
  void HorizontalWheel(int x, int y, int delta);  // delta in WHEEL_DELTA units, positive to the right
  // Keys go to the focused display window. `text` is the text the key makes, as a real keyboard would give it.
  void KeyDown(int vk, const std::string& text = "");
  void KeyUp(int vk);
  void KeyPress(int vk, const std::string& text = "");
  void Text(const std::string& text);
  void FocusWindow(HWND topLevel);  // the display focus moves there (FocusLost for the old, FocusGained)
  void FocusLost();                 // the application loses the display focus
  void CloseRequest(HWND topLevel);  // the window manager's close button
  // Another program destroys the window, as `xdotool windowclose` does: it leaves the screen at once.
  void DestroyFromOutside(HWND topLevel);
  void QuitRequest();                // the system asks the program to end (SIGINT, SIGTERM)
  // Someone maps a hidden (minimised) window again, as `xdotool windowmap` does without a window manager.
  void MapFromOutside(HWND topLevel);
  void Expose(HWND topLevel);
  // A window manager moves or sizes a top-level window (outer bounds, screen coordinates).
  void WindowManagerBounds(HWND topLevel, const TRect& bounds);
  void AdvanceClock(std::uint32_t ms);

  // Called when the service would wait for input and none is queued; it may inject some or post messages. Without
  // a handler, or when it queues nothing, waiting raises EInvalidOperation instead of hanging.
  void SetIdleHandler(std::function<void()> handler) { FIdle = std::move(handler); }

  // ---- Reading back
  struct TTopLevelInfo {
    HWND Wnd = nullptr;
    TDisplayWindowId Id = 0;
    std::string Title;
    TRect Bounds;
    bool Visible = false;
  };
  std::vector<TTopLevelInfo> TopLevelWindows() const;
  // The pixel of a top-level window's surface (what was drawn) and of the screen copy (what was presented), as
  // colours $00BBGGRR; window-relative coordinates. clNone outside.
  TColor SurfaceColor(HWND topLevel, int x, int y) const;
  TColor PresentedColor(HWND topLevel, int x, int y) const;
  int PresentCount() const { return FPresentCount; }
  int CursorId() const { return FCursorId; }
  // The picture of the cursor showing when it is one the class library draws (Width 0 for a system shape).
  const TCursorImage& CursorImage() const { return FCursorImage; }
  bool CursorHidden() const { return FCursorHidden; }
  bool MouseCaptured() const { return FCaptured; }
  int IconWidth(HWND topLevel) const;
  void SetLogicalDpi(int dpi);
  std::size_t PendingEvents() const { return FEvents.size(); }

  // ---- TDisplay
  TDisplayWindowId CreateWindow(const std::string& title, const TRect& bounds) override;
  void DestroyWindow(TDisplayWindowId id) override;
  void SetWindowTitle(TDisplayWindowId id, const std::string& title) override;
  void SetWindowBounds(TDisplayWindowId id, const TRect& bounds) override;
  void ShowWindow(TDisplayWindowId id, bool show) override;
  void RaiseWindow(TDisplayWindowId id) override;
  void SetWindowIcon(TDisplayWindowId id, int width, int height, const std::uint32_t* pixels) override;
  void Present(TDisplayWindowId id, const TSurface& surface, const std::vector<TRect>& rects) override;
  bool PollEvent(TDisplayEvent& event) override;
  bool WaitEvent(TDisplayEvent& event) override;
  // Nothing comes to a virtual screen by itself: after the idle handler, its clock runs on by the time waited.
  bool WaitEventFor(TDisplayEvent& event, std::uint32_t ms) override;
  std::uint32_t Now() override { return FClock; }
  void SetCursor(const TCursorImage* cursor) override;
  void CaptureMouse(bool capture) override { FCaptured = capture; }
  TPoint CursorPos() override { return FCursor; }
  void SetCursorPos(TPoint screen) override { MouseMove(screen.X, screen.Y); }  // moving it is input too
  int LogicalDpi() override { return FDpi; }
  TSize ScreenSize() override { return FScreen; }

 private:
  struct TWindow {
    std::string Title;
    TRect Bounds;
    bool Visible = false;
    int IconWidth = 0;
    std::vector<std::uint32_t> Front;  // the presented copy, Bounds.Width() x Bounds.Height()
    int FrontWidth = 0, FrontHeight = 0;
  };
  TDisplayWindowId WindowAt(TPoint screen) const;
  TDisplayWindowId TargetFor(TPoint screen) const;
  void PushMouse(TDisplayEventKind kind, int x, int y, int button, int wheel);
  void Push(TDisplayEvent e);
  void PushWindowEvent(HWND topLevel, TDisplayEventKind kind);  // an event of a window without more to it
  const TWindow* Find(HWND topLevel) const;

  int FDpi;
  TSize FScreen;
  std::uint32_t FClock = 10000;
  TDisplayWindowId FNextId = 1;
  std::map<TDisplayWindowId, TWindow> FWindows;
  std::vector<TDisplayWindowId> FStack;  // topmost first
  std::deque<TDisplayEvent> FEvents;
  std::function<void()> FIdle;
  TPoint FCursor;
  unsigned FButtons = 0;          // bit per held button
  unsigned FModifiers = 0;
  TDisplayWindowId FMouseFocus = 0;  // the window a held button was pressed in
  TDisplayWindowId FKeyFocus = 0;
  bool FCaptured = false;
  int FCursorId = 0;
  TCursorImage FCursorImage;
  bool FCursorHidden = false;
  int FPresentCount = 0;
};

// The display of a window system as the headless one, or nullptr when it is another.
THeadlessDisplay* HeadlessDisplayOf(const TWindowSystem& System);
// The same for the current window system.
THeadlessDisplay* HeadlessDisplay();

// The headless display at another logical resolution for the length of a scope, the old one back at its end.
class THeadlessDpiScope {
 public:
  THeadlessDpiScope(THeadlessDisplay& Display, int Dpi) : FDisplay(Display), FOld(Display.LogicalDpi()) {
    FDisplay.SetLogicalDpi(Dpi);
  }
  ~THeadlessDpiScope() { FDisplay.SetLogicalDpi(FOld); }
  THeadlessDpiScope(const THeadlessDpiScope&) = delete;
  THeadlessDpiScope& operator=(const THeadlessDpiScope&) = delete;

 private:
  THeadlessDisplay& FDisplay;
  int FOld;
};

}  // namespace vcl
