// TScreen and TMouse: the display's resolution, size and cursors; the drag settings and the cursor position.
#include "controls/screen_mouse.h"

#include "classes/classbuilder.h"

namespace vcl {

VCL_CLASS_TABLE(TScreen)
    .Factory(nullptr)
VCL_END_CLASS_TABLE

TScreen* Screen = new TScreen(nullptr);
TMouse* Mouse = new TMouse;

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}

// Asked of the display each time: it is the display's for the whole of its life, and a new window system (a test's
// fresh one) may have another.
int TScreen::PixelsPerInch() const { return GetLogicalDpi(); }

int TScreen::Width() const { return GetSystemMetrics(SM_CXSCREEN); }

int TScreen::Height() const { return GetSystemMetrics(SM_CYSCREEN); }

HCURSOR TScreen::Cursors(TCursor Index) const {
  int id = IDC_ARROW;
  switch (Index) {
    case crNone: return nullptr;
    case crCross: id = IDC_CROSS; break;
    case crIBeam: id = IDC_IBEAM; break;
    case crSizeNESW: id = IDC_SIZENESW; break;
    case crSizeNS: case crVSplit: id = IDC_SIZENS; break;
    case crSizeNWSE: id = IDC_SIZENWSE; break;
    case crSizeWE: case crHSplit: id = IDC_SIZEWE; break;
    case crUpArrow: id = IDC_UPARROW; break;
    case crHourGlass: case crSQLWait: id = IDC_WAIT; break;
    case crDrag: id = IDC_DRAG; break;
    case crNoDrop: case crNo: id = IDC_NO; break;
    case crMultiDrag: id = IDC_MULTIDRAG; break;
    case crAppStart: id = IDC_APPSTARTING; break;
    case crHelp: id = IDC_HELP; break;
    case crHandPoint: id = IDC_HAND; break;
    case crSizeAll: id = IDC_SIZEALL; break;
    default: break;
  }
  return LoadCursorA(nullptr, id);
}

void TScreen::SetCursor(TCursor Value) {
  if (FCursor == Value) return;
  FCursor = Value;
  if (Value != crDefault) {
    ::vcl::SetCursor(Cursors(Value));
    return;
  }
  // Back to the controls' own cursors: the window under the mouse picks its cursor again.
  TPoint p;
  GetCursorPos(&p);
  if (HWND wnd = WindowFromPoint(p)) {
    const LRESULT hit = SendMessageA(wnd, WM_NCHITTEST, 0, MakeLParam(p.X, p.Y));
    SendMessageA(wnd, WM_SETCURSOR, WPARAM(wnd), MakeLParam(int(hit), int(WM_MOUSEMOVE)));
  } else {
    ::vcl::SetCursor(Cursors(crDefault));
  }
}

TPoint TMouse::CursorPos() const {
  TPoint p;
  GetCursorPos(&p);
  return p;
}

void TMouse::SetCursorPos(const TPoint& Value) { ::vcl::SetCursorPos(Value.X, Value.Y); }

void TMouse::SetCapture(HWND Value) {
  if (Value) {
    ::vcl::SetCapture(Value);
  } else {
    ReleaseCapture();
  }
}

}  // namespace vcl
