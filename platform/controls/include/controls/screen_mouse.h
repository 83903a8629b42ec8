// TScreen (global Screen): the display's logical resolution and size and the application-wide cursor; TMouse
// (global Mouse): the drag settings and the cursor position.
#pragma once

#include "classes/component.h"
#include "controls/control_types.h"
#include "window/winapi.h"

namespace vcl {

class TScreen : public TComponent {
  VCL_CLASS(TScreen, TComponent)
 public:
  explicit TScreen(TComponent* AOwner);

  // The display's logical pixels per inch: VELMORIN_DPI, else the desktop's scale (Xft.dpi), else 96. The first
  // call opens the display.
  int PixelsPerInch() const;
  int Width() const;
  int Height() const;
  // The cursor shown everywhere while it is not crDefault (then each control's own Cursor shows).
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);
  // The cursor handle of a shape (crDefault: the arrow).
  HCURSOR Cursors(TCursor Index) const;

 private:
  TCursor FCursor = crDefault;
};

class TMouse {
 public:
  // A drag starts at the press itself (True), or once the mouse has moved DragThreshold pixels.
  bool DragImmediate() const { return FDragImmediate; }
  void SetDragImmediate(bool Value) { FDragImmediate = Value; }
  int DragThreshold() const { return FDragThreshold; }
  void SetDragThreshold(int Value) { FDragThreshold = Value; }
  TPoint CursorPos() const;
  void SetCursorPos(const TPoint& Value);
  HWND Capture() const { return GetCapture(); }
  void SetCapture(HWND Value);
  bool WheelPresent() const { return true; }
  // Lines one wheel notch scrolls.
  int WheelScrollLines() const { return 3; }

 private:
  bool FDragImmediate = true;
  int FDragThreshold = 5;
};

extern TScreen* Screen;
extern TMouse* Mouse;

}  // namespace vcl
