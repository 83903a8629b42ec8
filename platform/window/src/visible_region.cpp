// The visible region of a window on its top-level surface: what drawing into the window may touch. A child is
// clipped to the client area of each of its ancestors.
#include "service.h"

namespace vcl {

void ComputeVisibleRgn(TWnd* w, DWORD flags, TRgn& out) {
  out.Clear();
  TWnd* root = w->Root();
  if (!ReallyVisible(w) || !root->Surface) return;
  out.Set((flags & DCX_WINDOW) ? SurfaceWindowRect(w) : SurfaceClientRect(w));
  out.Intersect(Rect(0, 0, root->Surface->Width(), root->Surface->Height()));
  for (TWnd* a = w->Parent; a; a = a->Parent) out.Intersect(SurfaceClientRect(a));
  // Higher siblings cover the window (and each ancestor) where it asks to be clipped by them.
  for (TWnd* x = w; x->Parent; x = x->Parent) {
    const bool clip = (x->Style & WS_CLIPSIBLINGS) || (x == w && (flags & DCX_CLIPSIBLINGS));
    if (!clip) continue;
    for (TWnd* sib : x->Parent->Children) {
      if (sib == x) break;
      if (sib->Style & WS_VISIBLE) out.Subtract(SurfaceWindowRect(sib));
    }
  }
  // The children cover only what they show of themselves, which is inside this window's client area: its frame
  // and scroll bars stay its own wherever the children lie.
  if (!(flags & kDcxKeepChildren) && ((w->Style & WS_CLIPCHILDREN) || (flags & DCX_CLIPCHILDREN))) {
    TRgn children;
    for (TWnd* c : w->Children)
      if (c->Style & WS_VISIBLE) children.Unite(SurfaceWindowRect(c));
    children.Intersect(SurfaceClientRect(w));
    out.Subtract(children);
  }
}

int GetVisibleRgn(HWND hwnd, HRGN rgn, DWORD dcxFlags) {
  TWnd* w = Service().Wnd(hwnd);
  if (!w || !rgn) return RGN_ERROR;
  TRgn vis;
  ComputeVisibleRgn(w, dcxFlags, vis);
  const TPoint o = (dcxFlags & DCX_WINDOW) ? SurfaceWindowRect(w).TopLeft() : SurfaceClientRect(w).TopLeft();
  vis.Offset(-o.X, -o.Y);
  return CombineRgn(rgn, vis, nullptr, RGN_COPY);
}

}  // namespace vcl
