// Moving a framed window by its caption and sizing it by its borders with the mouse, for desktops without a
// window manager (under one, the display's hit test hands both to the manager before the press reaches us).
#include <algorithm>

#include "service.h"

namespace vcl {

void BeginTrack(TWnd* w, int bar, int part, TPoint screen) {
  SetCapture(w);
  TScrollTrack t;
  t.Wnd = w;
  t.Bar = bar;
  t.Part = part;
  t.Active = true;
  t.Press = screen;
  t.Start = w->WindowRect;
  Service().Router.BeginTrack(t);
}

bool StartFrameTrack(TWnd* w, int hit, TPoint screen) {
  // A maximised window stays where it is until it is restored.
  if (w->Style & (WS_MAXIMIZE | WS_MINIMIZE)) return false;
  BeginTrack(w, kTrackFrame, hit, screen);
  return true;
}

// The outer bounds a drag of the frame part `hit` by (dx, dy) gives, never smaller than the minimum track size.
TRect FrameTrackBounds(const TRect& start, int hit, int dx, int dy) {
  if (hit == HTCAPTION) return start.Offset(dx, dy);
  const int minWidth = GetSystemMetrics(SM_CXMINTRACK), minHeight = GetSystemMetrics(SM_CYMINTRACK);
  TRect r = start;
  const bool left = hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT;
  const bool right = hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT;
  const bool top = hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT;
  const bool bottom = hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT;
  if (left) r.Left = std::min(start.Left + dx, start.Right - minWidth);
  if (right) r.Right = std::max(start.Right + dx, start.Left + minWidth);
  if (top) r.Top = std::min(start.Top + dy, start.Bottom - minHeight);
  if (bottom) r.Bottom = std::max(start.Bottom + dy, start.Top + minHeight);
  return r;
}

namespace {

void Follow(const TScrollTrack& t, TPoint cursor) {
  const TRect r = FrameTrackBounds(t.Start, t.Part, cursor.X - t.Press.X, cursor.Y - t.Press.Y);
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  if (t.Part == HTCAPTION) flags |= SWP_NOSIZE;
  SetWindowPos(t.Wnd, nullptr, r.Left, r.Top, r.Width(), r.Height(), flags);
}

}  // namespace

// The window follows the cursor's position on the screen as the display has it now: the positions of mouse
// events are relative to the window, which this very track keeps moving, so a late event would be read against
// the wrong origin.
bool FrameTrackMouse(UINT msg, TPoint /*screen*/) {
  TWindowService& s = Service();
  const TScrollTrack t = s.Router.Track();
  if (msg == WM_MOUSEMOVE) {
    Follow(t, s.Display.CursorPos());
    return true;
  }
  if (msg == WM_LBUTTONUP) {
    Follow(t, s.Display.CursorPos());
    if (!s.Wnd(t.Wnd)) return true;
    s.Router.EndTrack();
    ReleaseCapture();
    return true;
  }
  return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST;
}

}  // namespace vcl
