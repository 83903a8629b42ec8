// The narrow interface between the window service and a display: top-level surface windows, presenting drawn
// rectangles, input events with timestamps, the cursor, mouse capture, the logical resolution and screen size.
// Two displays implement it: SDL2 (real windows) and headless (memory surfaces on a virtual screen, for tests).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/types.h"
#include "gdi/surface.h"

namespace vcl {

// A display's own window id; 0 is none.
using TDisplayWindowId = std::uint32_t;

// MouseWheel, MouseHWheel: the vertical and the horizontal wheel (a wheel tilted, X buttons 6 and 7). Quit: the
// system asks the program to end (SIGINT, SIGTERM). StateChanged: the window manager minimised, maximised or
// restored the window (State). Shown: the window was mapped by someone else (a minimised window brought back
// without a window manager). Destroyed: another program destroyed the window (`xdotool windowclose`); the display
// asks nothing more of it.
enum class TDisplayEventKind {
  MouseMove, MouseDown, MouseUp, MouseWheel, KeyDown, KeyUp, Text, FocusGained, FocusLost, Close, Expose,
  MouseLeave, Moved, Resized, Quit, StateChanged, Shown, MouseHWheel, Destroyed
};

enum class TDisplayWindowState { Normal, Minimized, Maximized };

// Modifier keys held while an event happened.
enum : unsigned { dmShift = 1, dmControl = 2, dmAlt = 4 };
// Mouse buttons.
enum : int { dbLeft = 1, dbMiddle = 2, dbRight = 3 };

struct TDisplayEvent {
  TDisplayEventKind Kind = TDisplayEventKind::MouseMove;
  TDisplayWindowId Window = 0;  // the window the event belongs to (0: none of ours)
  std::uint32_t Time = 0;       // milliseconds on the display's clock
  TPoint Pos;                   // mouse events: window-relative position
  int Button = 0;               // dbLeft / dbMiddle / dbRight
  int WheelDelta = 0;           // in WHEEL_DELTA units (120 per notch), positive away from the user (MouseWheel)
                                // or to the right (MouseHWheel)
  int Key = 0;                  // key events: the virtual key code (VK_xxx)
  bool Repeat = false;          // a key down repeated by holding the key
  unsigned Modifiers = 0;       // dmShift | dmControl | dmAlt
  std::string Text;             // Text: UTF-8 text; KeyDown: the text the key made, if the display knows it
  TRect Area;                   // Expose: the window-relative area to repaint (empty: all)
                                // Moved, Resized: the window's outer bounds (screen) as they are now
  TDisplayWindowState State = TDisplayWindowState::Normal;  // StateChanged
};

// A cursor as the display shows it: a standard shape by its IDC_ id, or an image of our own.
struct TCursorImage {
  int Id = 0;                         // IDC_xxx
  int Width = 0, Height = 0;          // 0: a standard shape, no image
  int HotX = 0, HotY = 0;
  std::vector<std::uint32_t> Pixels;  // 0xAARRGGBB, row by row
};

class TDisplay {
 public:
  virtual ~TDisplay() = default;

  // A top-level window of the given outer bounds (screen coordinates), hidden until ShowWindow.
  virtual TDisplayWindowId CreateWindow(const std::string& title, const TRect& bounds) = 0;
  virtual void DestroyWindow(TDisplayWindowId id) = 0;
  virtual void SetWindowTitle(TDisplayWindowId id, const std::string& title) = 0;
  virtual void SetWindowBounds(TDisplayWindowId id, const TRect& bounds) = 0;
  virtual void ShowWindow(TDisplayWindowId id, bool show) = 0;
  virtual void RaiseWindow(TDisplayWindowId id) = 0;
  // Whether a window manager may size the window by its borders (the classic sizeable frame).
  virtual void SetWindowSizeable(TDisplayWindowId /*id*/, bool /*sizeable*/) {}
  // Whether a window manager runs: it then moves, sizes, minimises and maximises the windows; without one the
  // window service does all that itself.
  virtual bool HasWindowManager() { return false; }
  // Asks the window manager to minimise, maximise or restore a window; the result comes as StateChanged.
  virtual void SetWindowState(TDisplayWindowId /*id*/, TDisplayWindowState /*state*/) {}
  // Where a window manager may take a press: the classic hit test code (HTCAPTION, HTLEFT...) of a window point;
  // any other answer leaves the press to the program.
  using THitTest = std::function<int(TDisplayWindowId id, TPoint windowPoint)>;
  virtual void SetHitTest(THitTest /*hitTest*/) {}
  // 32-bit pixels 0xAARRGGBB, row by row.
  virtual void SetWindowIcon(TDisplayWindowId id, int width, int height, const std::uint32_t* pixels) = 0;
  // Copies the rectangles (surface coordinates) of the window's surface to the screen.
  virtual void Present(TDisplayWindowId id, const TSurface& surface, const std::vector<TRect>& rects) = 0;

  // Takes the next event without waiting; false when there is none.
  virtual bool PollEvent(TDisplayEvent& event) = 0;
  // Waits for the next event; false when none can come (headless with nothing queued) or the wait failed. The
  // text of a failed wait is in WaitError().
  virtual bool WaitEvent(TDisplayEvent& event) = 0;
  // Waits at most `ms` milliseconds for the next event (the window service waiting for a timer); false when none
  // came in that time or the wait failed.
  virtual bool WaitEventFor(TDisplayEvent& event, std::uint32_t ms) = 0;
  virtual std::string WaitError() { return "The display has no input to wait for"; }
  virtual std::uint32_t Now() = 0;

  // Shows the cursor (nullptr: hidden). The display keeps no reference to the image after the call returns
  // except through its own cache keyed by the image's address, which stays valid for the whole run.
  virtual void SetCursor(const TCursorImage* cursor) = 0;
  // Keeps mouse input coming to our windows while the cursor is outside them; only reliable while a button is held.
  virtual void CaptureMouse(bool capture) = 0;
  virtual TPoint CursorPos() = 0;  // screen coordinates
  virtual void SetCursorPos(TPoint screen) = 0;

  virtual int LogicalDpi() = 0;
  virtual TSize ScreenSize() = 0;
};

// A new display as the environment asks: headless when VELMORIN_DISPLAY=headless, SDL2 when it is "sdl" or not
// set; any other value raises EDisplayError naming the valid ones. The logical resolution: VELMORIN_DPI when set
// (48 to 480); else on X11 the desktop's Xft.dpi from the X resource database; else 96 (always 96 headless). Raises EDisplayError "cannot open the display: ..." when there is none.
std::unique_ptr<TDisplay> CreateConfiguredDisplay();

// The display of the current window system (window_system.h), which is made on first use.
TDisplay& CurrentDisplay();
// Whether the display of this run is open (made and working), without trying to open it.
bool DisplayOpen();

}  // namespace vcl
