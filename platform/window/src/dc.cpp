// Device contexts for windows: window DCs for drawing outside painting, and the DCs that BeginPaint hands out.
#include "base/sysutils.h"
#include "service.h"

namespace vcl {

HDC MakeDC(TWnd* w, const TRegion& surfaceClip, DWORD flags, bool paint) {
  const TPoint origin = (flags & DCX_WINDOW) ? SurfaceWindowRect(w).TopLeft() : SurfaceClientRect(w).TopLeft();
  return Service().DCs.Make(w, w->Root()->Surface, origin, surfaceClip, paint);
}

void DropDC(HDC dc) { Service().DCs.Drop(dc); }

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags) {
  TWindowService& s = Service();
  if (!hwnd) {
    return s.DCs.MakeScreen();
  }
  TWnd* w = s.Wnd(hwnd);
  if (!w) return nullptr;
  TRegion vis;
  ComputeVisibleRgn(w, flags & (DCX_WINDOW | DCX_CLIPCHILDREN | DCX_CLIPSIBLINGS), vis);
  if (clip && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
    // The region is in the window's (DCX_WINDOW) or client coordinates.
    const TPoint o = (flags & DCX_WINDOW) ? SurfaceWindowRect(w).TopLeft() : SurfaceClientRect(w).TopLeft();
    TRegion r = TRegion::OfHandle(clip);
    r.Offset(o.X, o.Y);
    if (flags & DCX_INTERSECTRGN) vis.Intersect(r);
    else vis.Subtract(r);
  }
  return MakeDC(w, vis, flags, false);
}

HDC GetDC(HWND hwnd) { return GetDCEx(hwnd, nullptr, DCX_CACHE); }

HDC GetWindowDC(HWND hwnd) { return GetDCEx(hwnd, nullptr, DCX_CACHE | DCX_WINDOW); }

int ReleaseDC(HWND, HDC dc) {
  TDCTable& dcs = Service().DCs;
  if (!dcs.Known(dc) || dcs.IsPaint(dc)) return 0;
  return dcs.Drop(dc) ? 1 : 0;
}

HWND WindowFromDC(HDC dc) { return Service().DCs.WindowOf(dc); }

}  // namespace vcl
