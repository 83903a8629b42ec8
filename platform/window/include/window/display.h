// The narrow interface between the window service and a display: top-level surface windows, presenting drawn
// rectangles, input events with timestamps, the cursor, mouse capture, the logical resolution and screen size.
// Two displays implement it: SDL2 (real windows) and headless (memory surfaces on a virtual screen, for tests).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/types.h"
#include "gdi/surface.h"

namespace vcl {

// A display's own window id; 0 is none.
using TDisplayWindowId = std::uint32_t;

enum class TDisplayEventKind {
  MouseMove, MouseDown, MouseUp, MouseWheel, KeyDown, KeyUp, Text, FocusGained, FocusLost, Close, Expose,
  MouseLeave, Moved, Resized
};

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
  int WheelDelta = 0;           // in WHEEL_DELTA units (120 per notch), positive away from the user
  int Key = 0;                  // key events: the virtual key code (VK_xxx)
  bool Repeat = false;          // a key down repeated by holding the key
  unsigned Modifiers = 0;       // dmShift | dmControl | dmAlt
  std::string Text;             // Text: UTF-8 text; KeyDown: the text the key made, if the display knows it
  TRect Area;                   // Expose: the window-relative area to repaint (empty: all)
                                // Moved: the new outer bounds (screen); Resized: (0, 0, width, height)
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
  // 32-bit pixels 0xAARRGGBB, row by row.
  virtual void SetWindowIcon(TDisplayWindowId id, int width, int height, const std::uint32_t* pixels) = 0;
  // Copies the rectangles (surface coordinates) of the window's surface to the screen.
  virtual void Present(TDisplayWindowId id, const TSurface& surface, const std::vector<TRect>& rects) = 0;

  // Takes the next event without waiting; false when there is none.
  virtual bool PollEvent(TDisplayEvent& event) = 0;
  // Waits for the next event; false when the display knows that none can come (headless with nothing queued).
  virtual bool WaitEvent(TDisplayEvent& event) = 0;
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

// A new display as the environment asks: headless when VELMORIN_DISPLAY=headless, otherwise SDL2.
// VELMORIN_DPI overrides the logical resolution (96 by default).
std::unique_ptr<TDisplay> CreateConfiguredDisplay();

// The display of the current window system (window_system.h), which is made on first use.
TDisplay& CurrentDisplay();

class THeadlessDisplay;
// The current display's test interface, or nullptr when it is not headless.
THeadlessDisplay* HeadlessDisplay();

std::unique_ptr<TDisplay> CreateSdlDisplay(int dpi);

}  // namespace vcl
