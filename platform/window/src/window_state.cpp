// Minimised, maximised and normal top-level windows: through the window manager when one runs (it answers with
// display events), by the service itself otherwise (a minimised window is unmapped, a maximised one covers the
// screen); the classic WM_SIZE with SIZE_MINIMIZED, SIZE_MAXIMIZED or SIZE_RESTORED tells the window. Also what
// the display's hit test answers, and the system's close requests.
#include "service.h"

namespace vcl {

namespace {

TDisplayWindowState StateOf(const TWnd* w) {
  if (w->Style & WS_MINIMIZE) return TDisplayWindowState::Minimized;
  if (w->Style & WS_MAXIMIZE) return TDisplayWindowState::Maximized;
  return TDisplayWindowState::Normal;
}

// The state a minimised window comes back to.
TDisplayWindowState Unminimized(const TWnd* w) {
  return w->RestoreMaximized ? TDisplayWindowState::Maximized : TDisplayWindowState::Normal;
}

void PresentWhole(TWnd* w) {
  if (w->Surface) Service().Display.Present(w->DisplayId, *w->Surface, {Rect(0, 0, w->Surface->Width(), w->Surface->Height())});
}

// Moves the window there; gives whether its client size changed (then WM_SIZE was sent on the way).
bool Place(TWnd* w, const TRect& r) {
  const TRect before = w->ClientRect;
  SetWindowPos(w, nullptr, r.Left, r.Top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  return Service().Wnd(w) && (w->ClientRect.Width() != before.Width() || w->ClientRect.Height() != before.Height());
}

// Takes the window from its state to `target`. `ours`: the service does the geometry and the mapping; otherwise a
// window manager did them already.
void Apply(TWnd* w, TDisplayWindowState target, bool ours) {
  TWindowService& s = Service();
  const TDisplayWindowState old = StateOf(w);
  if (old == target) return;
  TCallScope scope;
  TDisplay& d = s.Display;
  if (old == TDisplayWindowState::Minimized) {
    w->Style &= ~WS_MINIMIZE;
    if (ours) d.ShowWindow(w->DisplayId, true);
    // The surface kept the picture while the window was away.
    PresentWhole(w);
  }
  bool sized = false;
  switch (target) {
    case TDisplayWindowState::Minimized:
      w->RestoreMaximized = old == TDisplayWindowState::Maximized;
      w->Style = (w->Style & ~WS_MAXIMIZE) | WS_MINIMIZE;
      if (ours) d.ShowWindow(w->DisplayId, false);
      Send(w, WM_SIZE, SIZE_MINIMIZED, 0);
      return;
    case TDisplayWindowState::Maximized:
      if (old == TDisplayWindowState::Normal) w->RestoreRect = w->WindowRect;
      w->Style |= WS_MAXIMIZE;
      if (ours) {
        const TSize screen = d.ScreenSize();
        sized = Place(w, Rect(0, 0, screen.cx, screen.cy));
      }
      break;
    case TDisplayWindowState::Normal:
      w->RestoreMaximized = false;
      w->Style &= ~WS_MAXIMIZE;
      if (ours && old == TDisplayWindowState::Maximized && !w->RestoreRect.IsEmpty()) sized = Place(w, w->RestoreRect);
      break;
  }
  if (!s.Wnd(w)) return;
  const TRect c = w->ClientRect;
  if (!sized)
    Send(w, WM_SIZE, target == TDisplayWindowState::Maximized ? SIZE_MAXIMIZED : SIZE_RESTORED,
         MakeLParam(c.Width(), c.Height()));
  // The maximise button turns into the restore button and back.
  if (s.Wnd(w) && w->HasCaptionFrame()) RedrawWindow(w, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
}

}  // namespace

void ChangeWindowState(TWnd* w, TDisplayWindowState state) {
  if (w->IsChild()) return;
  if (state == TDisplayWindowState::Normal && StateOf(w) == TDisplayWindowState::Minimized) state = Unminimized(w);
  TDisplay& d = Service().Display;
  if (d.HasWindowManager()) {
    d.SetWindowState(w->DisplayId, state);
    return;
  }
  Apply(w, state, true);
}

void DisplayStateChanged(TWnd* w, TDisplayWindowState state) {
  // A window the program hid is not minimised by that, whatever the display makes of its unmapping.
  if (!(w->Style & WS_VISIBLE)) return;
  Apply(w, state, false);
}

void DisplayShown(TWnd* w) {
  if ((w->Style & WS_VISIBLE) && (w->Style & WS_MINIMIZE)) Apply(w, Unminimized(w), false);
}

int DisplayHitTest(TDisplayWindowId id, TPoint windowPoint) {
  TWindowService& s = Service();
  TWnd* w = WindowOfDisplay(id);
  // A disabled window (a modal box is up) and a maximised one are moved and sized by nobody.
  if (!w || !w->HasCaptionFrame() || (w->Style & (WS_DISABLED | WS_MAXIMIZE | WS_MINIMIZE)) || s.Router.Track().Active)
    return HTCLIENT;
  const TPoint screen{w->WindowRect.Left + windowPoint.X, w->WindowRect.Top + windowPoint.Y};
  return int(NonClientHitTest(w, screen));
}

bool IsIconic(HWND hwnd) {
  TWnd* w = Service().Wnd(hwnd);
  return w && (w->Style & WS_MINIMIZE);
}

bool IsZoomed(HWND hwnd) {
  TWnd* w = Service().Wnd(hwnd);
  return w && (w->Style & WS_MAXIMIZE);
}

void SetCloseRequestHandler(std::function<void()> handler) {
  Service().Queue.SetCloseRequestHandler(std::move(handler));
}

void CloseRequested() {
  if (std::function<void()> handler = Service().Queue.CloseRequestHandler()) {
    handler();
  } else {
    PostQuitMessage(0);
  }
}

}  // namespace vcl
