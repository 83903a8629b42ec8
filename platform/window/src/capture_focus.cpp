// Mouse capture, keyboard focus, window activation, and the keyboard state that GetKeyState reports.
#include <algorithm>

#include "service.h"

namespace vcl {

namespace {

// A null `w` gives false, so callers can pass the current focus or capture without checking that
// there is one.
bool InTree(TWnd* root, TWnd* w) { return w && (w == root || IsChild(root, w)); }

void RedrawCaption(TWnd* top) {
  if (top && Service().Wnd(top) && top->HasCaptionFrame())
    RedrawWindow(top, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
}

// Gives back the window that was active before. The router holds the new window before any message
// goes out, so a handler that activates something else is noticed by comparing `Active()` with
// `top` after the sends. SetFocus passes false for `setFocus`, since it places the focus itself.
TWnd* Activate(TWnd* top, bool setFocus) {
  TWindowService& s = Service();
  TWnd* old = s.Router.Active();
  if (old == top) return old;
  s.Router.SetActiveWnd(top);
  if (old && s.Wnd(old)) {
    Send(old, WM_NCACTIVATE, 0, 0);
    Send(old, WM_ACTIVATE, WA_INACTIVE, LPARAM(top));
    RedrawCaption(old);
  }
  // The handlers of the deactivation may have destroyed `top` or activated another window; the
  // later activation then stands.
  if (!top || !s.Wnd(top) || s.Router.Active() != top) return old;
  if (top->DisplayId) {
    if (s.Tree.RaiseTopLevel(top)) s.Display.RaiseWindow(top->DisplayId);
  }
  Send(top, WM_NCACTIVATE, 1, 0);
  Send(top, WM_ACTIVATE, WA_ACTIVE, LPARAM(old));
  RedrawCaption(top);
  // A WM_ACTIVATE handler that already put the focus inside `top` is respected. Otherwise the
  // focus returns to `LastFocus` if that is still a visible window of this tree, else to `top`.
  if (setFocus && s.Wnd(top) && s.Router.Active() == top && !InTree(top, s.Router.Focus())) {
    TWnd* f = s.Wnd(top->LastFocus);
    SetFocus(f && InTree(top, f) && ReallyVisible(f) ? f : top);
  }
  return old;
}

// The next top-level window to take the activation from one that goes away: its owner, else the topmost other.
TWnd* NextToActivate(TWnd* going) {
  TWindowService& s = Service();
  if (going->Owner && s.Wnd(going->Owner) && (going->Owner->Style & WS_VISIBLE) &&
      !(going->Owner->Style & WS_DISABLED))
    return going->Owner;
  for (TWnd* t : s.Tree.TopLevels())
    if (t != going && (t->Style & WS_VISIBLE) && !(t->Style & WS_DISABLED)) return t;
  return nullptr;
}

}  // namespace

HWND SetCapture(HWND hwnd) {
  TWindowService& s = Service();
  TWnd* w = s.Wnd(hwnd);
  TWnd* old = s.Router.Capture();
  if (w == old) return old;
  TCallScope scope;
  if (s.Router.Tracking(old)) EndMouseTrack(true);
  s.Router.SetCaptureWindow(w);
  if (old && s.Wnd(old)) Send(old, WM_CAPTURECHANGED, 0, LPARAM(w));
  return old;
}

// The capture is cleared before anything else runs, so a nested call from a handler finds none and
// returns at once.
bool ReleaseCapture() {
  TWindowService& s = Service();
  TWnd* old = s.Router.Capture();
  if (!old) return true;
  TCallScope scope;
  s.Router.SetCaptureWindow(nullptr);
  if (s.Router.Tracking(old)) EndMouseTrack(true);
  if (s.Wnd(old)) Send(old, WM_CAPTURECHANGED, 0, 0);
  return true;
}

HWND GetCapture() { return Service().Router.Capture(); }

// Null takes the focus away; a handle that is no window changes nothing and gives nullptr.
HWND SetFocus(HWND hwnd) {
  TWindowService& s = Service();
  TWnd* w = hwnd ? s.Wnd(hwnd) : nullptr;
  if (hwnd && !w) return nullptr;
  TCallScope scope;
  if (w && w->Root() != s.Router.Active()) Activate(w->Root(), false);
  TWnd* old = s.Router.Focus();
  if (old == w) return old;
  if (old && s.Wnd(old)) {
    // The router still names `old` during WM_KILLFOCUS, which is how the next line detects that
    // the handler moved the focus.
    Send(old, WM_KILLFOCUS, WPARAM(w), 0);
    if (s.Router.Focus() != old) return old;  // the handler moved the focus itself
  }
  // The handler may also have destroyed the target; the focus then goes to no window.
  if (w && !s.Wnd(w)) w = nullptr;
  s.Router.SetFocusWnd(w);
  if (w) {
    w->Root()->LastFocus = w;
    Send(w, WM_SETFOCUS, WPARAM(old), 0);
  }
  return old;
}

HWND GetFocus() { return Service().Router.Focus(); }

HWND SetActiveWindow(HWND hwnd) {
  TWindowService& s = Service();
  TWnd* w = hwnd ? s.Wnd(hwnd) : nullptr;
  if (hwnd && !w) return nullptr;
  TCallScope scope;
  return Activate(w ? w->Root() : nullptr, true);
}

HWND GetActiveWindow() { return Service().Router.Active(); }

// Takes capture, focus and activation, in that order, from a window that goes away. Each step
// sends messages whose handlers may free `w`, hence the repeated lookup.
void WindowGoing(TWnd* w) {
  TWindowService& s = Service();
  if (InTree(w, s.Router.Capture())) ReleaseCapture();
  if (s.Wnd(w) && InTree(w, s.Router.Focus())) {
    TWnd* parent = w->Parent;
    SetFocus(parent && ReallyVisible(parent) && !parent->Destroying ? parent : nullptr);
  }
  if (s.Wnd(w) && !w->IsChild() && s.Router.Active() == w) {
    TWnd* next = NextToActivate(w);
    Activate(next, true);
    // Activate returns before its focus step when given null, so the focus is cleared here.
    if (!next) SetFocus(nullptr);
  }
}

void DisplayFocusChanged(TWnd* top, bool gained) {
  TWindowService& s = Service();
  TCallScope scope;
  if (!gained) {
    s.Router.SetAppFocused(false);
    // Whatever tracks the mouse is told to stop, and loses the capture if it keeps it.
    if (TWnd* c = s.Router.Capture()) {
      Send(c, WM_CANCELMODE, 0, 0);
      if (s.Router.Capture()) ReleaseCapture();
    }
    s.Router.KeysLost();
    s.Router.ButtonsLost();
    if (s.Router.Active()) {
      // Kept before the focus is cleared, so that Activate can restore it when the display gives
      // the focus back.
      if (s.Router.Focus()) s.Router.Active()->LastFocus = s.Router.Focus();
      SetFocus(nullptr);
      Activate(nullptr, false);
    }
    return;
  }
  s.Router.SetAppFocused(true);
  if (!top || !s.Wnd(top) || !(top->Style & WS_VISIBLE)) return;
  if (top->Style & WS_DISABLED) {
    // A modal window holds the activation: give it to the enabled window that top owns.
    TWnd* owned = nullptr;
    for (TWnd* t : s.Tree.TopLevels())
      if (t->Owner == top && (t->Style & WS_VISIBLE) && !(t->Style & WS_DISABLED)) owned = t;
    if (!owned) return;
    top = owned;
  }
  Activate(top, true);
}

void SetKeyDown(int vk, bool down, bool async) { Service().Router.SetKey(vk, down, async); }

// Bit 7 of the stored state moves to the sign bit and bit 0 stays: 0x81 gives 0x8001, a negative
// SHORT, and 0x01 gives 1. Codes outside 1 to 255 read as 0.
SHORT GetKeyState(int vk) {
  if (vk <= 0 || vk > 255) return 0;
  const std::uint8_t st = Service().Router.KeyState(vk);
  return SHORT(std::uint16_t(((st & 0x80) ? 0x8000u : 0u) | (st & 0x01u)));
}

// Reports only the down bit: a stored 0x81 gives 0x8000.
SHORT GetAsyncKeyState(int vk) {
  if (vk <= 0 || vk > 255) return 0;
  const std::uint8_t st = Service().Router.AsyncKeyState(vk);
  return SHORT(std::uint16_t((st & 0x80) ? 0x8000u : 0u));
}

}  // namespace vcl
