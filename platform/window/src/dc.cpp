// Device contexts for windows: window DCs for drawing outside painting, and the DCs that BeginPaint hands out.
#include "base/sysutils.h"
#include "gdi/gdi_internal.h"
#include "service.h"

namespace vcl {

HDC MakeDC(TWnd* w, const TRegion& surfaceClip, DWORD flags, bool paint) {
  TWindowService& s = Service();
  std::shared_ptr<TSurface> surface = w->Root()->Surface;
  if (!surface) return nullptr;
  const TPoint origin = (flags & DCX_WINDOW) ? SurfaceWindowRect(w).TopLeft() : SurfaceClientRect(w).TopLeft();
  HDC dc = CreateSurfaceDC(surface.get(), origin, &surfaceClip);
  if (!dc) return nullptr;
  s.DCs[dc] = TDCRecord{w, std::move(surface), paint};
  return dc;
}

void DropDC(HDC dc) {
  TWindowService& s = Service();
  auto it = s.DCs.find(dc);
  if (it == s.DCs.end()) return;
  DeleteDC(dc);
  s.DCs.erase(it);
}

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags) {
  TWindowService& s = Service();
  if (!hwnd) {
    // The screen: a DC for asking the screen's capabilities and measuring; nothing it draws is shown.
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc) s.DCs[dc] = TDCRecord{nullptr, nullptr, false};
    return dc;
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
  TWindowService& s = Service();
  auto it = s.DCs.find(dc);
  if (it == s.DCs.end() || it->second.Paint) return 0;
  DropDC(dc);
  return 1;
}

HWND WindowFromDC(HDC dc) {
  TWindowService& s = Service();
  auto it = s.DCs.find(dc);
  return it == s.DCs.end() ? nullptr : it->second.Wnd;
}

}  // namespace vcl
