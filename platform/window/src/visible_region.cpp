// The visible region of a window on its top-level surface: what drawing into the window may touch. A child is
// clipped to the client area of each of its ancestors.
#include "service.h"

namespace vcl {

void ComputeVisibleRgn(TWnd* w, DWORD flags, TRegion& out) {
  TWnd* root = w->Root();
  if (!ReallyVisible(w) || !root->Surface) {
    out.Clear();
    return;
  }
  // The window and its ancestors' client areas meet in one rectangle; only what covers it needs a region.
  TRect area = (flags & DCX_WINDOW) ? SurfaceWindowRect(w) : SurfaceClientRect(w);
  IntersectRect(area, area, Rect(0, 0, root->Surface->Width(), root->Surface->Height()));
  for (TWnd* a = w->Parent; a && !area.IsEmpty(); a = a->Parent) IntersectRect(area, area, SurfaceClientRect(a));
  out.Set(area);  // empty when nothing of it is left
  if (area.IsEmpty()) return;
  // Higher siblings cover the window (and each ancestor) where it asks to be clipped by them.
  auto cover = [&](const TRect& r) {
    TRect meet;
    if (IntersectRect(meet, r, area)) out.Subtract(meet);
  };
  for (TWnd* x = w; x->Parent; x = x->Parent) {
    const bool clip = (x->Style & WS_CLIPSIBLINGS) || (x == w && (flags & DCX_CLIPSIBLINGS));
    if (!clip) continue;
    for (TWnd* sib : x->Parent->Children) {
      if (sib == x) break;
      if (sib->Style & WS_VISIBLE) cover(SurfaceWindowRect(sib));
    }
  }
  // The children cover only what they show of themselves, which is inside this window's client area: its frame
  // and scroll bars stay its own wherever the children lie.
  if (!(flags & kDcxKeepChildren) && ((w->Style & WS_CLIPCHILDREN) || (flags & DCX_CLIPCHILDREN))) {
    const TRect client = SurfaceClientRect(w);
    for (TWnd* c : w->Children) {
      TRect shown;
      if ((c->Style & WS_VISIBLE) && IntersectRect(shown, SurfaceWindowRect(c), client)) cover(shown);
    }
  }
}

int GetVisibleRgn(HWND hwnd, HRGN rgn, DWORD dcxFlags) {
  TWnd* w = Service().Wnd(hwnd);
  if (!w || !rgn) return RGN_ERROR;
  TRegion vis;
  ComputeVisibleRgn(w, dcxFlags, vis);
  const TPoint o = (dcxFlags & DCX_WINDOW) ? SurfaceWindowRect(w).TopLeft() : SurfaceClientRect(w).TopLeft();
  vis.Offset(-o.X, -o.Y);
  return vis.CopyTo(rgn);
}

}  // namespace vcl
