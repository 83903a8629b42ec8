// Scope type of the window service: a window's device context held for the length of a scope.
#pragma once

#include "window/winapi.h"

namespace vcl {

// GetDC on entry, ReleaseDC on exit on every path. DC() is nullptr when the window gave none.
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

}  // namespace vcl
