// Scope types of the window service: a device context of a window, a paint begun on a window, and the focus given
// back, each held for the length of a scope and released on every path.
#pragma once

#include "window/winapi.h"

namespace vcl {

// GetDC on entry, ReleaseDC on exit. DC() is nullptr when the window gives none (then nothing is released).
class TWindowDC {
 public:
  explicit TWindowDC(HWND Wnd) : FWnd(Wnd), FDC(GetDC(Wnd)) {}
  ~TWindowDC() {
    if (FDC) ReleaseDC(FWnd, FDC);
  }
  TWindowDC(const TWindowDC&) = delete;
  TWindowDC& operator=(const TWindowDC&) = delete;

  HDC DC() const { return FDC; }

 private:
  HWND FWnd;
  HDC FDC;
};

// BeginPaint on entry, EndPaint on exit, also when BeginPaint gave no DC: a begun paint is always ended, so the
// window's update region stays validated and its caret and cursor state come back.
class TWindowPaint {
 public:
  explicit TWindowPaint(HWND Wnd) : FWnd(Wnd), FDC(BeginPaint(Wnd, &FPaint)) {}
  ~TWindowPaint() { EndPaint(FWnd, &FPaint); }
  TWindowPaint(const TWindowPaint&) = delete;
  TWindowPaint& operator=(const TWindowPaint&) = delete;

  HDC DC() const { return FDC; }
  const PAINTSTRUCT& Paint() const { return FPaint; }

 private:
  HWND FWnd;
  PAINTSTRUCT FPaint;
  HDC FDC;  // after FPaint: BeginPaint fills it
};

// Remembers the window that has the focus on entry and gives it the focus back on exit, if it still exists. For
// modal loops and other scopes that move the focus elsewhere for a while.
class TSavedFocus {
 public:
  TSavedFocus() : FWnd(GetFocus()) {}
  ~TSavedFocus() {
    if (FWnd && IsWindow(FWnd)) SetFocus(FWnd);
  }
  TSavedFocus(const TSavedFocus&) = delete;
  TSavedFocus& operator=(const TSavedFocus&) = delete;

 private:
  HWND FWnd;
};

}  // namespace vcl
