// The non-client area: frame sizes (WM_NCCALCSIZE), hit testing (WM_NCHITTEST), drawing (WM_NCPAINT) of the flat
// border, the sunken client edge and the classic caption frame, and what a press on the frame starts.
#include <algorithm>

#include "glyphs.h"
#include "service.h"

namespace vcl {

// The frame's width at the display's resolution: the sizing frame, the fixed (dialog) frame, or the thin border.
int FrameBorder(TWnd* w) {
  const int sizing = GetSystemMetrics(SM_CXFRAME), fixed = GetSystemMetrics(SM_CXDLGFRAME);
  // A captioned window gets a sizing or fixed frame whatever its other border styles say, even
  // when it is a child.
  if (w->HasCaptionFrame()) return (w->Style & WS_THICKFRAME) ? sizing : fixed;
  // A child without a caption skips this block, so it gets the thin border at most.
  if (!w->IsChild()) {
    if (w->Style & WS_THICKFRAME) return sizing;
    if (w->Style & WS_DLGFRAME) return fixed;
  }
  return (w->Style & WS_BORDER) ? GetSystemMetrics(SM_CXBORDER) : 0;
}

namespace {

int EdgeWidth(TWnd* w) { return (w->ExStyle & WS_EX_CLIENTEDGE) ? GetSystemMetrics(SM_CXEDGE) : 0; }

// Right and Bottom stop at Left and Top, so a rectangle too small for its margins becomes empty
// and never inverted: width 10 with margins of 6 on both sides gives Left 6, Right 6.
TRect Inset(TRect r, int left, int top, int right, int bottom) {
  r.Left += left;
  r.Top += top;
  r.Right = std::max(r.Left, r.Right - right);
  r.Bottom = std::max(r.Top, r.Bottom - bottom);
  return r;
}

}  // namespace

TRect NonClientInner(TWnd* w) {
  const int b = FrameBorder(w);
  const int caption = w->HasCaptionFrame() ? CaptionHeight() : 0;
  const int e = EdgeWidth(w);
  // At 96 dpi a 100 by 50 child with WS_BORDER and a client edge has b 1 and e 2, which gives (3,
  // 3, 97, 47).
  return Inset(Rect(0, 0, w->WindowRect.Width(), w->WindowRect.Height()), b + e, b + caption + e, b + e, b + e);
}

void CalcNonClient(TWnd* w, TRect& r) {
  const TRect inner = NonClientInner(w);
  const int right = w->WindowRect.Width() - inner.Right, bottom = w->WindowRect.Height() - inner.Bottom;
  r = Inset(r, inner.Left, inner.Top, right, bottom);
  // The bars come off after border and edge, so they lie inside the client edge, where
  // ScrollBarRect places them.
  if (w->Style & WS_VSCROLL) r.Right = std::max(r.Left, r.Right - GetSystemMetrics(SM_CXVSCROLL));
  if (w->Style & WS_HSCROLL) r.Bottom = std::max(r.Top, r.Bottom - GetSystemMetrics(SM_CYHSCROLL));
}

LRESULT NonClientHitTest(TWnd* w, TPoint screen) {
  const TRect win = ScreenWindowRect(w);
  if (!win.Contains(screen)) return HTNOWHERE;
  // The client area is tested first; what follows deals only with non-client points, in window
  // coordinates.
  if (ScreenClientRect(w).Contains(screen)) return HTCLIENT;
  const TPoint p{screen.X - win.Left, screen.Y - win.Top};
  const int W = win.Width(), H = win.Height();
  TRect bar;
  if (ScrollBarRect(w, SB_VERT, bar) && bar.Contains(p)) return HTVSCROLL;
  if (ScrollBarRect(w, SB_HORZ, bar) && bar.Contains(p)) return HTHSCROLL;
  if (w->HasCaptionFrame()) {
    const int b = FrameBorder(w);
    const int captionHeight = CaptionHeight();
    const TRect caption = Rect(b, b, W - b, b + captionHeight);
    if (caption.Contains(p)) return CaptionHit(w, p);
    // A maximised window fills its screen: its borders size nothing.
    if ((w->Style & WS_THICKFRAME) && !(w->Style & (WS_MAXIMIZE | WS_MINIMIZE))) {
      const bool left = p.X < b, right = p.X >= W - b, top = p.Y < b, bottom = p.Y >= H - b;
      // A corner reaches along the border by more than the border's own width, which makes it
      // easier to grab. With b 4 and a caption height of 19, a point on the top border at X 20 is
      // below 23 and still gives HTTOPLEFT.
      const int corner = captionHeight + b;
      const bool nearLeft = p.X < corner, nearRight = p.X >= W - corner;
      const bool nearTop = p.Y < corner, nearBottom = p.Y >= H - corner;
      if (top) return nearLeft ? HTTOPLEFT : nearRight ? HTTOPRIGHT : HTTOP;
      if (bottom) return nearLeft ? HTBOTTOMLEFT : nearRight ? HTBOTTOMRIGHT : HTBOTTOM;
      if (left) return nearTop ? HTTOPLEFT : nearBottom ? HTBOTTOMLEFT : HTLEFT;
      if (right) return nearTop ? HTTOPRIGHT : nearBottom ? HTBOTTOMRIGHT : HTRIGHT;
    }
    // Fixed frames, maximised windows and points inside the sizing border, such as the client
    // edge, end here.
    return HTBORDER;
  }
  // The square between two scroll bars belongs to neither.
  const TRect inner = NonClientInner(w);
  if (inner.Contains(p)) return HTNOWHERE;
  return HTBORDER;
}

// Paints from the outside in: each step shrinks r, so the next one starts at the inner side of
// what is already drawn.
void PaintNonClient(TWnd* w, HDC dc) {
  TRect r = Rect(0, 0, w->WindowRect.Width(), w->WindowRect.Height());
  if (w->HasCaptionFrame()) {
    const int b = FrameBorder(w);
    DrawScaledEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    // The raised edge has taken the outer SM_CXEDGE pixels; at 96 dpi a sizing frame of 4 leaves
    // two rings to fill.
    for (int i = GetSystemMetrics(SM_CXEDGE); i < b; ++i) {
      FrameRect(dc, &r, GetSysColorBrush(COLOR_ACTIVEBORDER));
      r = r.Inflate(-1, -1);
    }
    PaintCaption(w, dc, r);
    r.Top += CaptionHeight();
  } else {
    const int b = FrameBorder(w);
    if (b > 0) {
      const int line = GetSystemMetrics(SM_CXBORDER);
      for (int i = 0; i < std::min(line, b); ++i) {
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        r = r.Inflate(-1, -1);
      }
      // Whatever the dark line leaves of a wider frame is filled with the face colour: for a frame
      // of 4 and a line of 1, three rings.
      for (int i = line; i < b; ++i) {
        FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        r = r.Inflate(-1, -1);
      }
    }
  }
  if (w->ExStyle & WS_EX_CLIENTEDGE) DrawScaledEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  DrawScrollBars(w, dc);
}

// Returns whether the press was used up here. The bars come first because a window without a
// caption can have them too.
bool NonClientButtonDown(TWnd* w, int hit, TPoint screen, bool doubleClick) {
  if (hit == HTVSCROLL || hit == HTHSCROLL) {
    StartScrollTrack(w, hit == HTVSCROLL ? SB_VERT : SB_HORZ, screen);
    return true;
  }
  if (!w->HasCaptionFrame()) return false;
  if (doubleClick && hit == HTCAPTION) {
    // The classic shortcut: a double click on the title toggles maximised and normal.
    if (w->Style & WS_MAXIMIZEBOX)
      Send(w, WM_SYSCOMMAND, (w->Style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE, MakeLParam(screen.X, screen.Y));
    // Handled even without a maximise box, so a double click on the title does not start a move.
    return true;
  }
  if (doubleClick && hit == HTSYSMENU) {
    Send(w, WM_SYSCOMMAND, SC_CLOSE, MakeLParam(screen.X, screen.Y));
    return true;
  }
  if (hit == HTCAPTION) return StartFrameTrack(w, hit, screen);
  if (hit == HTCLOSE || hit == HTMINBUTTON || hit == HTMAXBUTTON) {
    StartCaptionButton(w, hit);
    return true;
  }
  // The eight border and corner codes are consecutive; HTBORDER lies just past them, so a frame
  // that cannot be sized starts nothing.
  if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT) return StartFrameTrack(w, hit, screen);
  return false;
}

}  // namespace vcl
