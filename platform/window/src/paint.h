// Internal: painting: the update regions and their walk (paint.cpp), the visible region of a window on its surface
// (visible_region.cpp), and the DCs the service makes for windows (dc.cpp).
#pragma once

#include "gdi/region.h"
#include "window/winapi.h"

namespace vcl {

struct TWnd;

// paint.cpp
// RedrawWindow's walk, surface coordinates.
void InvalidateSurfaceRgn(TWnd* w, const TRegion& surfaceRgn, UINT flags);
void InvalidateSurfaceRect(TWnd* w, const TRect& surfaceRect, UINT flags);
void InvalidateUncovered(TWnd* w, const TRect& surfaceRect);     // what a moved or hidden window leaves
TWnd* FindWindowToPaint(TWnd* filter);
void PaintNow(TWnd* w, bool children);

// visible_region.cpp
// Internal DCX flag: keep the children in (a scroll that moves them moves their pixels too).
constexpr DWORD kDcxKeepChildren = 0x80000000;
void ComputeVisibleRgn(TWnd* w, DWORD dcxFlags, TRegion& out);  // surface coordinates

// dc.cpp
HDC MakeDC(TWnd* w, const TRegion& surfaceClip, DWORD flags, bool paint);
void DropDC(HDC dc);

// A DC the service draws through itself (an erase, a frame, a scroll bar), dropped at scope end on every path.
class TServiceDC {
 public:
  explicit TServiceDC(HDC dc) : FDC(dc) {}
  ~TServiceDC() {
    if (FDC) DropDC(FDC);
  }
  TServiceDC(const TServiceDC&) = delete;
  TServiceDC& operator=(const TServiceDC&) = delete;
  HDC DC() const { return FDC; }
  explicit operator bool() const { return FDC != nullptr; }

 private:
  HDC FDC;
};

}  // namespace vcl
