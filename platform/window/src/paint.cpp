// Invalid regions and painting: invalidation and validation, WM_PAINT, BeginPaint/EndPaint, and scrolling the
// pixels of a window.
#include <algorithm>
#include <cstring>
#include <utility>

#include "service.h"

namespace vcl {

namespace {

TRect ClientBounds(TWnd* w) { return Rect(0, 0, w->ClientRect.Width(), w->ClientRect.Height()); }

bool NeedsPaint(TWnd* w) { return !w->Update.IsEmpty() || w->FrameNeeded; }

// Whether `inner` lies wholly in `outer`; an empty rectangle lies anywhere.
bool Inside(const TRect& inner, const TRect& outer) {
  return inner.IsEmpty() || (inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
                             inner.Bottom <= outer.Bottom);
}

// Frame and background now, without the paint (RDW_ERASENOW, GetUpdateRect with erase).
void EraseNow(TWnd* w) {
  TWindowService& s = Service();
  if (w->FrameNeeded) {
    w->FrameNeeded = false;
    Send(w, WM_NCPAINT, 1, 0);
    if (!s.Wnd(w)) return;
  }
  if (!w->EraseNeeded || w->Update.IsEmpty()) return;
  w->EraseNeeded = false;
  TRegion area(w->Update);
  const TPoint o = SurfaceClientRect(w).TopLeft();
  area.Offset(o.X, o.Y);
  TRegion vis;
  ComputeVisibleRgn(w, 0, vis);
  vis.Intersect(area);
  const TServiceDC dc(MakeDC(w, vis, 0, true));
  if (!dc) return;
  Send(w, WM_ERASEBKGND, WPARAM(dc.DC()), 0);
}

}  // namespace

namespace {

// The area an invalidation walks the windows with: a rectangle (nearly every call) or a region. A rectangle stays
// one, so the walk touches a region only where the update regions change.
TRect Meet(const TRect& a, const TRect& r) {
  TRect out;
  IntersectRect(out, a, r);
  return out;
}
TRegion Meet(const TRegion& a, const TRect& r) {
  TRegion out(a);
  if (!Inside(a.Bounds(), r)) out.Intersect(r);
  return out;
}
TRect AreaBounds(const TRect& a) { return a; }
TRect AreaBounds(const TRegion& a) { return a.Bounds(); }
void UniteMoved(TRegion& update, const TRect& a, TPoint d) { update.Unite(a.Offset(d.X, d.Y)); }
void UniteMoved(TRegion& update, const TRegion& a, TPoint d) {
  TRegion moved(a);
  moved.Offset(d.X, d.Y);
  update.Unite(moved);
}
void SubtractMoved(TRegion& update, const TRect& a, TPoint d) { update.Subtract(a.Offset(d.X, d.Y)); }
void SubtractMoved(TRegion& update, const TRegion& a, TPoint d) {
  TRegion moved(a);
  moved.Offset(d.X, d.Y);
  update.Subtract(moved);
}

template <class TArea>
void InvalidateArea(TWnd* w, const TArea& surfaceArea, UINT flags) {
  if (!(w->Style & WS_VISIBLE)) return;
  const TRect client = SurfaceClientRect(w);
  const TArea part = Meet(surfaceArea, SurfaceWindowRect(w));
  if (AreaBounds(part).IsEmpty()) return;
  const TArea inClient = Meet(part, client);
  const TPoint toClient{-client.Left, -client.Top};
  if (flags & RDW_INVALIDATE) {
    if (!AreaBounds(inClient).IsEmpty()) {
      UniteMoved(w->Update, inClient, toClient);
      if (flags & RDW_ERASE) w->EraseNeeded = true;
    }
    // The client area is a rectangle: the part reaches the frame exactly when its bounds leave it.
    if ((flags & RDW_FRAME) && !Inside(AreaBounds(part), client)) w->FrameNeeded = true;
  } else if (flags & RDW_VALIDATE) {
    if (!AreaBounds(inClient).IsEmpty()) SubtractMoved(w->Update, inClient, toClient);
    if (flags & RDW_NOFRAME) w->FrameNeeded = false;
    if (w->Update.IsEmpty()) w->EraseNeeded = false;
  }
  if (flags & RDW_NOERASE) w->EraseNeeded = false;

  const bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->Style & WS_CLIPCHILDREN));
  if (!children || AreaBounds(inClient).IsEmpty()) return;
  // The children's frames lie inside the area too.
  const UINT childFlags = (flags & RDW_INVALIDATE) ? (flags | RDW_FRAME) : flags;
  for (TWnd* c : w->Children) InvalidateArea(c, inClient, childFlags);
}

}  // namespace

void InvalidateSurfaceRgn(TWnd* w, const TRegion& surfaceRgn, UINT flags) { InvalidateArea(w, surfaceRgn, flags); }

void InvalidateSurfaceRect(TWnd* w, const TRect& surfaceRect, UINT flags) { InvalidateArea(w, surfaceRect, flags); }

void InvalidateUncovered(TWnd* w, const TRect& surfaceRect) {
  if (!w->Parent || surfaceRect.IsEmpty()) return;
  // A child showed only inside its parent's client area: the parent's frame and bars were never under it.
  if (ReallyVisible(w->Parent))
    InvalidateSurfaceRect(w->Parent, Meet(surfaceRect, SurfaceClientRect(w->Parent)),
                          RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

TWnd* FindWindowToPaint(TWnd* filter) {
  TWindowService& s = Service();
  if (filter) return (ReallyVisible(filter) && NeedsPaint(filter)) ? filter : nullptr;
  std::function<TWnd*(TWnd*)> walk = [&](TWnd* w) -> TWnd* {
    if (!(w->Style & WS_VISIBLE)) return nullptr;
    if (NeedsPaint(w)) return w;
    for (TWnd* c : w->Children)
      if (TWnd* found = walk(c)) return found;
    return nullptr;
  };
  for (TWnd* t : s.Tree.TopLevels())
    if (TWnd* found = walk(t)) return found;
  return nullptr;
}

void PaintNow(TWnd* w, bool children) {
  TWindowService& s = Service();
  if (!ReallyVisible(w)) return;
  if (!w->Update.IsEmpty()) {
    Send(w, WM_PAINT, 0, 0);
  } else if (w->FrameNeeded) {
    w->FrameNeeded = false;
    Send(w, WM_NCPAINT, 1, 0);
  }
  if (!children || !s.Wnd(w)) return;
  std::vector<TWnd*> list = w->Children;
  for (TWnd* c : list)
    if (s.Wnd(c)) PaintNow(c, true);
}

bool RedrawWindow(HWND hwnd, const TRect* update, HRGN updateRgn, UINT flags) {
  TWindowService& s = Service();
  TCallScope scope;
  if (!hwnd) {
    std::vector<TWnd*> tops = s.Tree.TopLevels();
    for (TWnd* t : tops)
      if (s.Wnd(t)) RedrawWindow(t, update, updateRgn, flags);
    return true;
  }
  TWnd* w = s.Wnd(hwnd);
  if (!w) return false;
  const TRect client = SurfaceClientRect(w);
  if (flags & (RDW_INVALIDATE | RDW_VALIDATE | RDW_NOERASE)) {
    if (updateRgn) {
      TRegion r = TRegion::OfHandle(updateRgn);
      r.Offset(client.Left, client.Top);
      InvalidateSurfaceRgn(w, r, flags);
    } else {
      InvalidateSurfaceRect(w, update ? update->Offset(client.Left, client.Top)
                                      : (flags & RDW_FRAME) ? SurfaceWindowRect(w) : client, flags);
    }
  }
  if (flags & RDW_UPDATENOW) {
    PaintNow(w, !(flags & RDW_NOCHILDREN));
  } else if (flags & RDW_ERASENOW) {
    EraseNow(w);
  }
  return true;
}

bool InvalidateRect(HWND hwnd, const TRect* r, bool erase) {
  TWnd* w = hwnd ? Service().Wnd(hwnd) : nullptr;
  if (hwnd && !w) return false;
  // A rectangle that misses the client area invalidates nothing (the frame only with RDW_FRAME, the children only
  // inside the client area): the usual case of a box far out in a large content is answered at once.
  TRect meet;
  if (w && r && !IntersectRect(meet, *r, ClientBounds(w))) return true;
  return RedrawWindow(hwnd, r, nullptr, RDW_INVALIDATE | (erase ? UINT(RDW_ERASE) : 0u));
}

bool InvalidateRgn(HWND hwnd, HRGN rgn, bool erase) {
  if (hwnd && !Service().Wnd(hwnd)) return false;
  return RedrawWindow(hwnd, nullptr, rgn, RDW_INVALIDATE | (erase ? UINT(RDW_ERASE) : 0u));
}

bool ValidateRect(HWND hwnd, const TRect* r) {
  if (!Service().Wnd(hwnd)) return false;
  return RedrawWindow(hwnd, r, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

bool ValidateRgn(HWND hwnd, HRGN rgn) {
  if (!Service().Wnd(hwnd)) return false;
  return RedrawWindow(hwnd, nullptr, rgn, RDW_VALIDATE | RDW_NOCHILDREN);
}

bool GetUpdateRect(HWND hwnd, TRect* r, bool erase) {
  TWnd* w = Service().Wnd(hwnd);
  if (!w) return false;
  TRect box;
  if (!w->Update.IsEmpty()) IntersectRect(box, w->Update.Bounds(), ClientBounds(w));
  if (r) *r = box;
  if (erase && !box.IsEmpty()) {
    TCallScope scope;
    EraseNow(w);
  }
  return !box.IsEmpty();
}

int GetUpdateRgn(HWND hwnd, HRGN rgn, bool erase) {
  TWnd* w = Service().Wnd(hwnd);
  if (!w || !rgn) return RGN_ERROR;
  const int kind = w->Update.CopyTo(rgn);
  if (erase && kind != NULLREGION) {
    TCallScope scope;
    EraseNow(w);
  }
  return kind;
}

bool UpdateWindow(HWND hwnd) {
  TWnd* w = Service().Wnd(hwnd);
  if (!w) return false;
  TCallScope scope;
  PaintNow(w, true);
  return true;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  TWindowService& s = Service();
  TWnd* w = s.Wnd(hwnd);
  if (!w || !ps) return nullptr;
  TCallScope scope;
  if (w->FrameNeeded) {
    w->FrameNeeded = false;
    Send(w, WM_NCPAINT, 1, 0);
    if (!s.Wnd(w)) return nullptr;
  }
  TRegion update(std::move(w->Update));  // leaves the window's update region empty
  const bool erase = w->EraseNeeded;
  w->EraseNeeded = false;
  if (!Inside(update.Bounds(), ClientBounds(w))) update.Intersect(ClientBounds(w));
  TRect box = update.IsEmpty() ? TRect{} : update.Bounds();
  const TPoint o = SurfaceClientRect(w).TopLeft();
  update.Offset(o.X, o.Y);
  TRegion vis;
  ComputeVisibleRgn(w, 0, vis);
  vis.Intersect(update);
  HDC dc = MakeDC(w, vis, 0, true);
  ps->hdc = dc;
  ps->rcPaint = box;
  ps->fErase = erase;
  if (dc && erase) ps->fErase = Send(w, WM_ERASEBKGND, WPARAM(dc), 0) == 0;
  return dc;
}

bool EndPaint(HWND, const PAINTSTRUCT* ps) {
  if (!ps || !ps->hdc) return false;
  DropDC(ps->hdc);
  return true;
}

// ---- Scrolling -------------------------------------------------------------------------------------------------

int ScrollWindowEx(HWND hwnd, int dx, int dy, const TRect* scroll, const TRect* clip, HRGN update,
                   TRect* updateRect, UINT flags) {
  TWindowService& s = Service();
  TWnd* w = s.Wnd(hwnd);
  if (!w) return RGN_ERROR;
  TCallScope scope;
  // The children move by the whole distance; pixels and regions by at most 65,536, which already takes everything
  // out of any window (sizes stop at 32,767), so that no offset below can overflow.
  const int childDx = dx, childDy = dy;
  dx = std::clamp(dx, -65536, 65536);
  dy = std::clamp(dy, -65536, 65536);
  const TRect client = ClientBounds(w);
  TRect area = client, clipR;
  if (scroll) IntersectRect(area, *scroll, client);
  clipR = area;
  if (clip) IntersectRect(clipR, *clip, client);
  const TPoint o = SurfaceClientRect(w).TopLeft();

  TRegion vis;
  ComputeVisibleRgn(w, (flags & SW_SCROLLCHILDREN) ? kDcxKeepChildren : 0, vis);
  vis.Offset(-o.X, -o.Y);
  TRegion src(vis);
  src.Intersect(area);
  TRegion dst(src);
  dst.Offset(dx, dy);
  dst.Intersect(clipR);
  dst.Intersect(vis);

  // Move the pixels through a copy of the source bounds, so that overlapping rectangles read the old content.
  TSurface* surface = w->Root()->Surface.get();
  if (surface && !dst.IsEmpty() && (dx || dy)) {
    TRect box = dst.Bounds().Offset(o.X, o.Y);
    TRect srcBox = box.Offset(-dx, -dy);
    const int bw = srcBox.Width(), bh = srcBox.Height();
    std::vector<std::uint32_t> copy(std::size_t(bw) * std::size_t(bh));
    for (int y = 0; y < bh; ++y)
      std::memcpy(&copy[std::size_t(y) * std::size_t(bw)], surface->Row(srcBox.Top + y) + srcBox.Left,
                  std::size_t(bw) * 4);
    TRegion dstSurface(dst);
    dstSurface.Offset(o.X, o.Y);
    for (const TRect& r : dstSurface.Rects()) {
      for (int y = r.Top; y < r.Bottom; ++y) {
        const std::uint32_t* from =
            &copy[std::size_t(y - dy - srcBox.Top) * std::size_t(bw) + std::size_t(r.Left - dx - srcBox.Left)];
        std::memcpy(surface->Row(y) + r.Left, from, std::size_t(r.Width()) * 4);
      }
      surface->MarkDrawn(r);
    }
  }

  // What is left to paint: the part of the affected area that received no valid pixels.
  TRegion uncovered(vis);
  uncovered.Intersect(area);
  uncovered.Intersect(clipR);
  uncovered.Subtract(dst);

  // A pending update region moves with the content.
  TRegion moved(w->Update);
  moved.Intersect(area);
  moved.Offset(dx, dy);
  moved.Intersect(clipR);
  TRegion affected(area);
  affected.Intersect(clipR);
  w->Update.Subtract(affected);
  w->Update.Unite(moved);

  if (flags & SW_SCROLLCHILDREN) {
    std::vector<TWnd*> children = w->Children;
    for (TWnd* c : children) {
      if (!s.Wnd(c)) continue;
      TRect meet;
      if (scroll && !IntersectRect(meet, c->WindowRect, *scroll)) continue;
      SetWindowPos(c, nullptr, AddClamped(c->WindowRect.Left, childDx), AddClamped(c->WindowRect.Top, childDy),
                   0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
  }
  if (!s.Wnd(w)) return RGN_ERROR;
  if (flags & SW_INVALIDATE) {
    TRegion inv(uncovered);
    inv.Offset(o.X, o.Y);
    InvalidateSurfaceRgn(w, inv, RDW_INVALIDATE | ((flags & SW_ERASE) ? UINT(RDW_ERASE) : 0u) |
                                     ((flags & SW_SCROLLCHILDREN) ? UINT(RDW_ALLCHILDREN) : 0u));
  }
  if (update) uncovered.CopyTo(update);
  if (updateRect) *updateRect = uncovered.IsEmpty() ? TRect{} : uncovered.Bounds();
  return uncovered.Complexity();
}

bool ScrollWindow(HWND hwnd, int dx, int dy, const TRect* scroll, const TRect* clip) {
  const UINT flags = SW_INVALIDATE | SW_ERASE | (scroll ? 0u : UINT(SW_SCROLLCHILDREN));
  return ScrollWindowEx(hwnd, dx, dy, scroll, clip, nullptr, nullptr, flags) != RGN_ERROR;
}

}  // namespace vcl
