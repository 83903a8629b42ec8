// Invalid regions and painting: invalidation and validation, WM_PAINT, BeginPaint/EndPaint, and scrolling the
// pixels of a window.
#include <algorithm>
#include <cstring>

#include "service.h"

namespace vcl {

namespace {

TRect ClientBounds(TWnd* w) { return Rect(0, 0, w->ClientRect.Width(), w->ClientRect.Height()); }

bool NeedsPaint(TWnd* w) { return !w->Update.IsEmpty() || w->FrameNeeded; }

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
  TRgn area(w->Update);
  const TPoint o = SurfaceClientRect(w).TopLeft();
  area.Offset(o.X, o.Y);
  TRgn vis;
  ComputeVisibleRgn(w, 0, vis);
  vis.Intersect(area);
  const TServiceDC dc(MakeDC(w, vis, 0, true));
  if (!dc) return;
  Send(w, WM_ERASEBKGND, WPARAM(dc.DC()), 0);
}

}  // namespace

void InvalidateSurfaceRgn(TWnd* w, HRGN surfaceRgn, UINT flags) {
  if (!(w->Style & WS_VISIBLE)) return;
  const TRect client = SurfaceClientRect(w);
  TRgn part;
  part.Copy(surfaceRgn);
  part.Intersect(SurfaceWindowRect(w));
  if (part.IsEmpty()) return;
  TRgn inClient(part);
  inClient.Intersect(client);
  inClient.Offset(-client.Left, -client.Top);
  if (flags & RDW_INVALIDATE) {
    if (!inClient.IsEmpty()) {
      w->Update.Unite(inClient);
      if (flags & RDW_ERASE) w->EraseNeeded = true;
    }
    if (flags & RDW_FRAME) {
      TRgn frame(part);
      frame.Subtract(client);
      if (!frame.IsEmpty()) w->FrameNeeded = true;
    }
  } else if (flags & RDW_VALIDATE) {
    w->Update.Subtract(inClient);
    if (flags & RDW_NOFRAME) w->FrameNeeded = false;
    if (w->Update.IsEmpty()) w->EraseNeeded = false;
  }
  if (flags & RDW_NOERASE) w->EraseNeeded = false;

  const bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->Style & WS_CLIPCHILDREN));
  if (!children) return;
  TRgn forChildren(part);
  forChildren.Intersect(client);
  // The children's frames lie inside the area too.
  const UINT childFlags = (flags & RDW_INVALIDATE) ? (flags | RDW_FRAME) : flags;
  for (TWnd* c : w->Children) InvalidateSurfaceRgn(c, forChildren, childFlags);
}

void InvalidateUncovered(TWnd* w, const TRect& surfaceRect) {
  if (!w->Parent || surfaceRect.IsEmpty()) return;
  // A child showed only inside its parent's client area: the parent's frame and bars were never under it.
  TRgn r(surfaceRect);
  r.Intersect(SurfaceClientRect(w->Parent));
  if (ReallyVisible(w->Parent))
    InvalidateSurfaceRgn(w->Parent, r, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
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
  for (TWnd* t : s.TopLevels)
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
    std::vector<TWnd*> tops = s.TopLevels;
    for (TWnd* t : tops)
      if (s.Wnd(t)) RedrawWindow(t, update, updateRgn, flags);
    return true;
  }
  TWnd* w = s.Wnd(hwnd);
  if (!w) return false;
  const TRect client = SurfaceClientRect(w);
  TRgn r;
  if (updateRgn) {
    r.Copy(updateRgn);
    r.Offset(client.Left, client.Top);
  } else if (update) {
    r.Set(update->Offset(client.Left, client.Top));
  } else {
    r.Set((flags & RDW_FRAME) ? SurfaceWindowRect(w) : client);
  }
  if (flags & (RDW_INVALIDATE | RDW_VALIDATE | RDW_NOERASE)) InvalidateSurfaceRgn(w, r, flags);
  if (flags & RDW_UPDATENOW) {
    PaintNow(w, !(flags & RDW_NOCHILDREN));
  } else if (flags & RDW_ERASENOW) {
    EraseNow(w);
  }
  return true;
}

bool InvalidateRect(HWND hwnd, const TRect* r, bool erase) {
  if (hwnd && !Service().Wnd(hwnd)) return false;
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
  if (!w->Update.IsEmpty()) IntersectRect(box, w->Update.Box(), ClientBounds(w));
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
  const int kind = CombineRgn(rgn, w->Update, nullptr, RGN_COPY);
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
  TRgn update(w->Update);
  const bool erase = w->EraseNeeded;
  w->Update.Clear();
  w->EraseNeeded = false;
  update.Intersect(ClientBounds(w));
  TRect box = update.IsEmpty() ? TRect{} : update.Box();
  const TPoint o = SurfaceClientRect(w).TopLeft();
  update.Offset(o.X, o.Y);
  TRgn vis;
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

  TRgn vis;
  ComputeVisibleRgn(w, (flags & SW_SCROLLCHILDREN) ? kDcxKeepChildren : 0, vis);
  vis.Offset(-o.X, -o.Y);
  TRgn src(vis);
  src.Intersect(area);
  TRgn dst(src);
  dst.Offset(dx, dy);
  dst.Intersect(clipR);
  dst.Intersect(vis);

  // Move the pixels through a copy of the source bounds, so that overlapping rectangles read the old content.
  TSurface* surface = w->Root()->Surface.get();
  if (surface && !dst.IsEmpty() && (dx || dy)) {
    TRect box = dst.Box().Offset(o.X, o.Y);
    TRect srcBox = box.Offset(-dx, -dy);
    const int bw = srcBox.Width(), bh = srcBox.Height();
    std::vector<std::uint32_t> copy(std::size_t(bw) * std::size_t(bh));
    for (int y = 0; y < bh; ++y)
      std::memcpy(&copy[std::size_t(y) * std::size_t(bw)], surface->Row(srcBox.Top + y) + srcBox.Left,
                  std::size_t(bw) * 4);
    TRgn dstSurface(dst);
    dstSurface.Offset(o.X, o.Y);
    for (const TRect& r : GetRegionRects(dstSurface)) {
      for (int y = r.Top; y < r.Bottom; ++y) {
        const std::uint32_t* from =
            &copy[std::size_t(y - dy - srcBox.Top) * std::size_t(bw) + std::size_t(r.Left - dx - srcBox.Left)];
        std::memcpy(surface->Row(y) + r.Left, from, std::size_t(r.Width()) * 4);
      }
      surface->MarkDrawn(r);
    }
  }

  // What is left to paint: the part of the affected area that received no valid pixels.
  TRgn uncovered(vis);
  uncovered.Intersect(area);
  uncovered.Intersect(clipR);
  uncovered.Subtract(dst);

  // A pending update region moves with the content.
  TRgn moved(w->Update);
  moved.Intersect(area);
  moved.Offset(dx, dy);
  moved.Intersect(clipR);
  TRgn affected(area);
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
    TRgn inv(uncovered);
    inv.Offset(o.X, o.Y);
    InvalidateSurfaceRgn(w, inv, RDW_INVALIDATE | ((flags & SW_ERASE) ? UINT(RDW_ERASE) : 0u) |
                                     ((flags & SW_SCROLLCHILDREN) ? UINT(RDW_ALLCHILDREN) : 0u));
  }
  if (update) CombineRgn(update, uncovered, nullptr, RGN_COPY);
  if (updateRect) *updateRect = uncovered.IsEmpty() ? TRect{} : uncovered.Box();
  TRect b;
  return GetRgnBox(uncovered, &b);
}

bool ScrollWindow(HWND hwnd, int dx, int dy, const TRect* scroll, const TRect* clip) {
  const UINT flags = SW_INVALIDATE | SW_ERASE | (scroll ? 0u : UINT(SW_SCROLLCHILDREN));
  return ScrollWindowEx(hwnd, dx, dy, scroll, clip, nullptr, nullptr, flags) != RGN_ERROR;
}

}  // namespace vcl
