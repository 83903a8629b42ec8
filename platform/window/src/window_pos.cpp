// Moving, sizing, restacking, showing, hiding, enabling and reparenting windows, with the repainting each needs.
#include <algorithm>

#include "service.h"

namespace vcl {

namespace {

std::vector<TWnd*>& SiblingList(TWnd* w) { return Service().Tree.SiblingsOf(w); }

// Gives whether the position in the z-order changed.
bool Restack(TWnd* w, HWND after) {
  // The target index is counted after the window is taken out. With A, B, C, putting A after C
  // leaves B, C, finds C at 1 and inserts at 2, giving B, C, A; index 2 against the old 0 reports
  // a change. An unknown sibling means the top.
  std::vector<TWnd*>& list = SiblingList(w);
  auto it = std::find(list.begin(), list.end(), w);
  if (it == list.end()) return false;
  const std::size_t oldIndex = std::size_t(it - list.begin());
  list.erase(it);
  std::size_t index = 0;
  if (after == HWND_BOTTOM) {
    index = list.size();
  } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
    index = 0;
  } else {
    auto a = std::find(list.begin(), list.end(), after);
    index = a == list.end() ? 0 : std::size_t(a - list.begin()) + 1;
  }
  list.insert(list.begin() + std::ptrdiff_t(index), w);
  // The display is told even if the window was on top of this list already.
  if (!w->IsChild() && index == 0 && w->DisplayId) Service().Display.RaiseWindow(w->DisplayId);
  return index != oldIndex;
}

// WindowRect must already be in screen coordinates and Surface unset or replaceable; linking into
// the tree is the caller's part. A window with WS_VISIBLE is shown at once, as no SWP_SHOWWINDOW
// follows.
void MakeTopLevel(TWnd* w) {
  TWindowService& s = Service();
  w->Surface = std::make_shared<TSurface>(std::max(w->WindowRect.Width(), 1), std::max(w->WindowRect.Height(), 1));
  w->DisplayId = s.Display.CreateWindow(w->Text, w->WindowRect);
  if (w->Style & WS_VISIBLE) s.Display.ShowWindow(w->DisplayId, true);
}

}  // namespace

// Settles the new rectangle with the window's procedure, applies it to the window, the z-order and
// the display, invalidates what changed, and reports the result with WM_WINDOWPOSCHANGED. False
// means an unknown window, a refused size, or a window destroyed before the change was complete.
bool SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  TWindowService& s = Service();
  TWnd* w = s.Wnd(hwnd);
  if (!w) return false;
  TCallScope scope;
  // Showing a visible window or hiding a hidden one is dropped, so it causes no display call or
  // repaint below.
  if ((flags & SWP_SHOWWINDOW) && (w->Style & WS_VISIBLE)) flags &= ~SWP_SHOWWINDOW;
  if ((flags & SWP_HIDEWINDOW) && !(w->Style & WS_VISIBLE)) flags &= ~SWP_HIDEWINDOW;

  WINDOWPOS wp;
  wp.hwnd = w;
  wp.hwndInsertAfter = insertAfter;
  wp.x = (flags & SWP_NOMOVE) ? w->WindowRect.Left : ClampWindowPos(x);
  wp.y = (flags & SWP_NOMOVE) ? w->WindowRect.Top : ClampWindowPos(y);
  // Only negative sizes are raised here; the upper limit waits until the surface test has seen the
  // size as asked.
  wp.cx = (flags & SWP_NOSIZE) ? w->WindowRect.Width() : std::max(cx, 0);
  wp.cy = (flags & SWP_NOSIZE) ? w->WindowRect.Height() : std::max(cy, 0);
  // A top-level window's surface follows its size: a size the platform cannot back is refused, nothing changes.
  auto backed = [&] { return w->IsChild() || SurfaceSizeAllowed(std::max(wp.cx, 1), std::max(wp.cy, 1)); };
  if (!backed()) return false;
  wp.cx = ClampWindowSize(wp.cx);
  wp.cy = ClampWindowSize(wp.cy);
  wp.flags = flags;
  if (!(flags & SWP_NOSENDCHANGING)) {
    // The handler may rewrite the rectangle, the flags and the z-order place, so the size is
    // tested and everything clamped a second time. From here on the rectangle in wp decides
    // whether the window moved or was sized.
    Send(w, WM_WINDOWPOSCHANGING, 0, LPARAM(&wp));
    if (!s.Wnd(w)) return false;
    if (!backed()) return false;
  }
  flags = wp.flags;
  wp.x = ClampWindowPos(wp.x);
  wp.y = ClampWindowPos(wp.y);
  wp.cx = ClampWindowSize(wp.cx);
  wp.cy = ClampWindowSize(wp.cy);

  // The old state must be taken before anything changes: it tells which part of the parent was
  // uncovered and what to report at the end.
  const bool wasVisible = ReallyVisible(w);
  const TRect oldSurfaceRect = w->IsChild() ? SurfaceWindowRect(w) : TRect{};
  const TRect oldWindow = w->WindowRect;
  const TRect oldClient = w->ClientRect;
  const TRect newWindow = Bounds(wp.x, wp.y, wp.cx, wp.cy);
  const bool moved = newWindow.TopLeft() != oldWindow.TopLeft();
  const bool sized = newWindow.Width() != oldWindow.Width() || newWindow.Height() != oldWindow.Height();

  if (moved || sized || (flags & SWP_FRAMECHANGED)) {
    const int dx = newWindow.Left - oldWindow.Left, dy = newWindow.Top - oldWindow.Top;
    w->WindowRect = newWindow;
    // A plain move shifts the client area along: from 10, 10 to 30, 15 adds 20, 5. Only a new size
    // or SWP_FRAMECHANGED has the frame worked out again.
    w->ClientRect = w->ClientRect.Offset(dx, dy);
    if (sized || (flags & SWP_FRAMECHANGED)) {
      RecalcClientRect(w, &wp);
      if (!s.Wnd(w)) return false;
    }
  }
  bool restacked = false;
  if (!(flags & SWP_NOZORDER)) restacked = Restack(w, wp.hwndInsertAfter);
  if (flags & SWP_SHOWWINDOW) w->Style |= WS_VISIBLE;
  if (flags & SWP_HIDEWINDOW) w->Style &= ~WS_VISIBLE;
  const bool nowVisible = ReallyVisible(w);

  if (!w->IsChild()) {
    TDisplay& d = s.Display;
    if (moved || sized) d.SetWindowBounds(w->DisplayId, w->WindowRect);
    // A surface is at least 1 by 1, even for a window of size 0.
    if (sized) w->Surface->Resize(std::max(newWindow.Width(), 1), std::max(newWindow.Height(), 1));
    if (flags & SWP_SHOWWINDOW) d.ShowWindow(w->DisplayId, true);
    if (flags & SWP_HIDEWINDOW) d.ShowWindow(w->DisplayId, false);
  }

  if (!(flags & SWP_NOREDRAW)) {
    // A child shares its root's surface, so moving or restacking it means repainting both the
    // place it left and the child itself. A top-level window has its own surface, whose content
    // survives a move or restack.
    const bool geometry = moved || sized || restacked || (flags & (SWP_HIDEWINDOW | SWP_SHOWWINDOW));
    if (w->IsChild() && wasVisible && geometry) InvalidateUncovered(w, oldSurfaceRect);
    const bool whole = w->IsChild() ? (geometry || (flags & SWP_FRAMECHANGED))
                                    : (sized || (flags & (SWP_SHOWWINDOW | SWP_FRAMECHANGED)));
    if (nowVisible && whole) RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  } else if (!w->IsChild() && sized) {
    // A resized surface has lost its content whether or not the caller wants a redraw now.
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }

  // These flags compare the final client area with the one at the start, so they hold whatever the
  // procedure did with the frame.
  if (w->ClientRect.Width() == oldClient.Width() && w->ClientRect.Height() == oldClient.Height())
    wp.flags |= SWP_NOCLIENTSIZE;
  if (w->ClientRect.TopLeft() == oldClient.TopLeft()) wp.flags |= SWP_NOCLIENTMOVE;
  // Reports where the window really is, not what was asked.
  wp.x = w->WindowRect.Left;
  wp.y = w->WindowRect.Top;
  wp.cx = w->WindowRect.Width();
  wp.cy = w->WindowRect.Height();
  Send(w, WM_WINDOWPOSCHANGED, 0, LPARAM(&wp));
  // The change was carried out, so this is true even if the handler destroyed the window.
  if (!s.Wnd(w)) return true;
  if (wasVisible && !nowVisible) WindowGoing(w);
  return true;
}

// Without repaint, a top-level window that changes size is still redrawn, because SetWindowPos
// does not honour SWP_NOREDRAW there.
bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : UINT(SWP_NOREDRAW)));
}

bool BringWindowToTop(HWND hwnd) {
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Returns whether the window was visible before, not whether the call worked. Visibility changes
// first, then activation, then the minimised, maximised or normal state; a child is only shown or
// hidden. SW_SHOW leaves the state as it is.
bool ShowWindow(HWND hwnd, int cmd) {
  TWindowService& s = Service();
  TWnd* w = s.Wnd(hwnd);
  if (!w) return false;
  TCallScope scope;
  const bool wasVisible = (w->Style & WS_VISIBLE) != 0;
  const bool show = cmd != SW_HIDE;
  const bool minimize = cmd == SW_MINIMIZE || cmd == SW_SHOWMINIMIZED || cmd == SW_SHOWMINNOACTIVE;
  const bool activate = show && !w->IsChild() && !minimize && cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE;
  // WM_SHOWWINDOW is sent only on a real change.
  if (show != wasVisible) {
    Send(w, WM_SHOWWINDOW, show ? 1 : 0, 0);
    if (!s.Wnd(w)) return wasVisible;
    SetWindowPos(w, nullptr, 0, 0, 0, 0,
                 (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER |
                     SWP_NOACTIVATE);
  }
  if (activate && s.Wnd(w)) SetActiveWindow(w);
  if (!w->IsChild() && s.Wnd(w)) {
    if (minimize) ChangeWindowState(w, TDisplayWindowState::Minimized);
    else if (cmd == SW_MAXIMIZE) ChangeWindowState(w, TDisplayWindowState::Maximized);
    else if (cmd == SW_RESTORE || cmd == SW_SHOWNORMAL) ChangeWindowState(w, TDisplayWindowState::Normal);
  }
  return wasVisible;
}

// Returns whether the window was disabled before.
bool EnableWindow(HWND hwnd, bool enable) {
  TWindowService& s = Service();
  TWnd* w = s.Wnd(hwnd);
  if (!w) return false;
  TCallScope scope;
  const bool wasDisabled = (w->Style & WS_DISABLED) != 0;
  // Nothing to do: disabled and asked to disable, or enabled and asked to enable.
  if (wasDisabled == !enable) return wasDisabled;
  if (!enable) {
    // Sent while the window is still enabled, so that it can end what it has under way before
    // focus and capture are taken away.
    Send(w, WM_CANCELMODE, 0, 0);
    if (!s.Wnd(w)) return wasDisabled;
    w->Style |= WS_DISABLED;
    if (s.Router.Focus() && (s.Router.Focus() == w || IsChild(w, s.Router.Focus()))) SetFocus(nullptr);
    if (s.Router.Capture() == w) ReleaseCapture();
  } else {
    w->Style &= ~WS_DISABLED;
  }
  Send(w, WM_ENABLE, enable ? 1 : 0, 0);
  return wasDisabled;
}

// Returns the old parent, so null can mean a refusal or a window that was top-level before.
HWND SetParent(HWND hwnd, HWND newParent) {
  TWindowService& s = Service();
  TWnd* w = s.Wnd(hwnd);
  TWnd* p = s.Wnd(newParent);
  // Refusing the window itself and its descendants keeps the parent chain free of loops, on which
  // Root() would never end.
  if (!w || (newParent && !p) || p == w || (p && IsChild(w, p))) return nullptr;
  TCallScope scope;
  TWnd* old = w->Parent;
  if (old == p && (p || !w->IsChild())) return old;
  if (!p && !SurfaceSizeAllowed(std::max(w->WindowRect.Width(), 1), std::max(w->WindowRect.Height(), 1)))
    return nullptr;  // as a top-level window it would need a surface the platform cannot back
  const bool visible = ReallyVisible(w);
  // The uncovered area, the sibling list and the screen rectangle all depend on the old parent, so
  // they are taken before Parent changes.
  if (w->IsChild() && visible) InvalidateUncovered(w, SurfaceWindowRect(w));
  if (!w->IsChild()) WindowGoing(w);
  std::vector<TWnd*>& oldList = SiblingList(w);
  oldList.erase(std::remove(oldList.begin(), oldList.end(), w), oldList.end());
  const TRect screenRect = ScreenWindowRect(w);
  const TRect client = w->ClientRect;
  if (p) {
    // The window now draws on its new root's surface and gives up its own. WindowRect keeps its
    // numbers, now read in the parent's client coordinates: a window at 200, 100 on the screen
    // lands at 200, 100 in the parent.
    if (!w->IsChild()) {
      s.Display.DestroyWindow(w->DisplayId);
      w->DisplayId = 0;
      w->Surface.reset();
      w->Owner = nullptr;
      w->Style |= WS_CHILD;
      w->Style &= ~WS_POPUP;
    }
    w->Parent = p;
    // A reparented window goes on top of its new siblings.
    p->Children.insert(p->Children.begin(), w);
  } else {
    // A child becomes a top-level window where it is on the screen.
    w->Parent = nullptr;
    w->Style &= ~WS_CHILD;
    // A child at 10, 20 in a client area at 300, 200 on the screen has its screen rectangle at
    // 310, 220, so both rectangles shift by 300, 200.
    const int dx = screenRect.Left - w->WindowRect.Left, dy = screenRect.Top - w->WindowRect.Top;
    w->WindowRect = screenRect;
    w->ClientRect = client.Offset(dx, dy);
    s.Tree.AddTopLevel(w);
    MakeTopLevel(w);
  }
  if (ReallyVisible(w)) RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  return old;
}

}  // namespace vcl
