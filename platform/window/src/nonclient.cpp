// The non-client area: frame sizes (WM_NCCALCSIZE), hit testing (WM_NCHITTEST), drawing (WM_NCPAINT) of the flat
// border, the sunken client edge and the classic caption frame, and the caption's close button.
#include <algorithm>

#include "gdi/dc_scope.h"
#include "service.h"

namespace vcl {

namespace {

constexpr int kCaption = 19;       // caption height, its 1-px bottom line included
constexpr int kCloseWidth = 16, kCloseHeight = 14;

int OuterBorder(TWnd* w) {
  if (w->HasCaptionFrame()) return (w->Style & WS_THICKFRAME) ? 4 : 3;
  if (!w->IsChild()) {
    if (w->Style & WS_THICKFRAME) return 4;
    if (w->Style & WS_DLGFRAME) return 3;
  }
  return (w->Style & WS_BORDER) ? 1 : 0;
}

int EdgeWidth(TWnd* w) { return (w->ExStyle & WS_EX_CLIENTEDGE) ? 2 : 0; }

TRect Inset(TRect r, int left, int top, int right, int bottom) {
  r.Left += left;
  r.Top += top;
  r.Right = std::max(r.Left, r.Right - right);
  r.Bottom = std::max(r.Top, r.Bottom - bottom);
  return r;
}

HFONT CaptionFont() {
  static HFONT font = [] {
    LOGFONTA lf;
    lf.lfHeight = -11;
    lf.lfWeight = FW_BOLD;
    const char face[] = "Tahoma";
    std::copy(face, face + sizeof(face), lf.lfFaceName);
    return CreateFontIndirectA(&lf);
  }();
  return font;
}

void Fill(HDC dc, const TRect& r, int sysColor) { FillRect(dc, &r, GetSysColorBrush(sysColor)); }

// The close button's cross: two 2-px diagonals in an 8 x 7 box.
void DrawCross(HDC dc, int x, int y) {
  HBRUSH black = HBRUSH(GetStockObject(BLACK_BRUSH));
  for (int i = 0; i < 7; ++i) {
    TRect a = Rect(x + i, y + i, x + i + 2, y + i + 1);
    TRect b = Rect(x + 6 - i, y + i, x + 8 - i, y + i + 1);
    FillRect(dc, &a, black);
    FillRect(dc, &b, black);
  }
}

}  // namespace

TRect NonClientInner(TWnd* w) {
  const int b = OuterBorder(w);
  const int caption = w->HasCaptionFrame() ? kCaption : 0;
  const int e = EdgeWidth(w);
  return Inset(Rect(0, 0, w->WindowRect.Width(), w->WindowRect.Height()), b + e, b + caption + e, b + e, b + e);
}

void CalcNonClient(TWnd* w, TRect& r) {
  const TRect inner = NonClientInner(w);
  const int right = w->WindowRect.Width() - inner.Right, bottom = w->WindowRect.Height() - inner.Bottom;
  r = Inset(r, inner.Left, inner.Top, right, bottom);
  if (w->Style & WS_VSCROLL) r.Right = std::max(r.Left, r.Right - GetSystemMetrics(SM_CXVSCROLL));
  if (w->Style & WS_HSCROLL) r.Bottom = std::max(r.Top, r.Bottom - GetSystemMetrics(SM_CYHSCROLL));
}

void CaptionCloseRect(TWnd* w, TRect& r) {
  const int b = OuterBorder(w);
  const int right = w->WindowRect.Width() - b - 2;
  r = Rect(right - kCloseWidth, b + 2, right, b + 2 + kCloseHeight);
}

LRESULT NonClientHitTest(TWnd* w, TPoint screen) {
  const TRect win = ScreenWindowRect(w);
  if (!win.Contains(screen)) return HTNOWHERE;
  if (ScreenClientRect(w).Contains(screen)) return HTCLIENT;
  const TPoint p{screen.X - win.Left, screen.Y - win.Top};
  const int W = win.Width(), H = win.Height();
  TRect bar;
  if (ScrollBarRect(w, SB_VERT, bar) && bar.Contains(p)) return HTVSCROLL;
  if (ScrollBarRect(w, SB_HORZ, bar) && bar.Contains(p)) return HTHSCROLL;
  if (w->HasCaptionFrame()) {
    const int b = OuterBorder(w);
    const TRect caption = Rect(b, b, W - b, b + kCaption);
    if (caption.Contains(p)) {
      TRect close;
      CaptionCloseRect(w, close);
      return close.Contains(p) ? HTCLOSE : HTCAPTION;
    }
    if (w->Style & WS_THICKFRAME) {
      const bool left = p.X < b, right = p.X >= W - b, top = p.Y < b, bottom = p.Y >= H - b;
      const int corner = kCaption + b;
      const bool nearLeft = p.X < corner, nearRight = p.X >= W - corner;
      const bool nearTop = p.Y < corner, nearBottom = p.Y >= H - corner;
      if (top) return nearLeft ? HTTOPLEFT : nearRight ? HTTOPRIGHT : HTTOP;
      if (bottom) return nearLeft ? HTBOTTOMLEFT : nearRight ? HTBOTTOMRIGHT : HTBOTTOM;
      if (left) return nearTop ? HTTOPLEFT : nearBottom ? HTBOTTOMLEFT : HTLEFT;
      if (right) return nearTop ? HTTOPRIGHT : nearBottom ? HTBOTTOMRIGHT : HTRIGHT;
    }
    return HTBORDER;
  }
  // The square between two scroll bars belongs to neither.
  const TRect inner = NonClientInner(w);
  if (inner.Contains(p)) return HTNOWHERE;
  return HTBORDER;
}

void PaintNonClient(TWnd* w, HDC dc) {
  TWindowService& s = Service();
  TRect r = Rect(0, 0, w->WindowRect.Width(), w->WindowRect.Height());
  if (w->HasCaptionFrame()) {
    const int b = OuterBorder(w);
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    for (int i = 2; i < b; ++i) {
      FrameRect(dc, &r, GetSysColorBrush(COLOR_ACTIVEBORDER));
      r = r.Inflate(-1, -1);
    }
    const bool active = s.Active == w;
    TRect caption = Rect(r.Left, r.Top, r.Right, r.Top + kCaption - 1);
    Fill(dc, caption, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    TRect line = Rect(r.Left, caption.Bottom, r.Right, caption.Bottom + 1);
    Fill(dc, line, COLOR_BTNFACE);
    TRect close;
    CaptionCloseRect(w, close);
    TRect text = Rect(caption.Left + 3, caption.Top, close.Left - 2, caption.Bottom);
    {
      const TSavedDCState saved(dc);
      SelectObject(dc, CaptionFont());
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
      DrawTextA(dc, w->Text.c_str(), -1, &text,
                DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    TRect button = close;
    const bool pressed = w->CloseHot;
    DrawEdge(dc, &button, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
    DrawCross(dc, close.Left + 4 + (pressed ? 1 : 0), close.Top + 3 + (pressed ? 1 : 0));
    r.Top += kCaption;
  } else {
    const int b = OuterBorder(w);
    if (b > 0) {
      FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
      r = r.Inflate(-1, -1);
      for (int i = 1; i < b; ++i) {
        FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        r = r.Inflate(-1, -1);
      }
    }
  }
  if (w->ExStyle & WS_EX_CLIENTEDGE) DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  DrawScrollBars(w, dc);
}

bool NonClientButtonDown(TWnd* w, int hit, TPoint screen) {
  TWindowService& s = Service();
  if (hit == HTVSCROLL || hit == HTHSCROLL) {
    StartScrollTrack(w, hit == HTVSCROLL ? SB_VERT : SB_HORZ, screen);
    return true;
  }
  if (hit == HTCAPTION && w->HasCaptionFrame()) {
    SetCapture(w);
    TScrollTrack t;
    t.Wnd = w;
    t.Bar = kTrackMove;
    t.Active = true;
    t.Press = screen;
    t.Origin = w->WindowRect.TopLeft();
    s.Track = t;
    return true;
  }
  if (hit == HTCLOSE && w->HasCaptionFrame()) {
    SetCapture(w);
    TScrollTrack t;
    t.Wnd = w;
    t.Bar = kTrackClose;
    t.Active = true;
    s.Track = t;
    w->CloseHot = true;
    RedrawWindow(w, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW);
    return true;
  }
  return false;
}

// The close button acts on the release over it, as a push button does.
bool CloseTrackMouse(UINT msg, TPoint screen) {
  TWindowService& s = Service();
  TWnd* w = s.Track.Wnd;
  TRect close;
  CaptionCloseRect(w, close);
  const TRect win = ScreenWindowRect(w);
  const bool over = close.Offset(win.Left, win.Top).Contains(screen);
  if (msg == WM_MOUSEMOVE) {
    if (over != w->CloseHot) {
      w->CloseHot = over;
      RedrawWindow(w, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW);
    }
    return true;
  }
  if (msg == WM_LBUTTONUP) {
    s.Track = {};
    w->CloseHot = false;
    ReleaseCapture();
    if (!s.Wnd(w)) return true;
    RedrawWindow(w, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW);
    if (over) Send(w, WM_SYSCOMMAND, SC_CLOSE, MakeLParam(screen.X, screen.Y));
    return true;
  }
  return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST;
}

// Without a window manager (as under Xvfb) the caption is what moves a framed window.
bool MoveTrackMouse(UINT msg, TPoint screen) {
  TWindowService& s = Service();
  TScrollTrack t = s.Track;
  if (msg == WM_MOUSEMOVE) {
    SetWindowPos(t.Wnd, nullptr, t.Origin.X + screen.X - t.Press.X, t.Origin.Y + screen.Y - t.Press.Y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
  }
  if (msg == WM_LBUTTONUP) {
    s.Track = {};
    ReleaseCapture();
    return true;
  }
  return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST;
}

}  // namespace vcl
