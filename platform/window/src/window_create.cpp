// Making and destroying windows, and the data each window keeps (styles, id, user data, text).
#include <algorithm>
#include <cstring>

#include "service.h"

namespace vcl {

namespace {

// A top-level window takes this size for CW_USEDEFAULT; a child starts at 0 instead.
constexpr int kDefaultWidth = 640, kDefaultHeight = 480;

// Position and size are tested through x and w alone: a default x replaces y as well, and a
// default w replaces h. The position is clamped here but the size is not, since CreateWindowExA
// must first test the size as asked against what a surface can back.
void PlaceDefault(int& x, int& y, int& w, int& h, bool topLevel) {
  if (x == CW_USEDEFAULT) {
    if (topLevel) {
      // Cascade new top-level windows a little, as a desktop would.
      const int step = Service().Tree.NextCascadeStep();
      // Step 2, for example, puts the window at 112, 96.
      x = 64 + 24 * step;
      y = 48 + 24 * step;
    } else {
      x = y = 0;
    }
  }
  if (w == CW_USEDEFAULT) {
    w = topLevel ? kDefaultWidth : 0;
    h = topLevel ? kDefaultHeight : 0;
  }
  x = ClampWindowPos(x);
  y = ClampWindowPos(y);
}

// Forgets every reference the service keeps to a window that is going away.
void Forget(TWnd* w) {
  TWindowService& s = Service();
  s.Router.Forget(w);
  // LastFocus is a bare pointer, so one left behind in another top-level window would dangle once
  // this window is freed.
  for (TWnd* t : s.Tree.TopLevels())
    if (t->LastFocus == w) t->LastFocus = nullptr;
  s.DCs.Orphan(w);
  s.Queue.Forget(w);
}

// First pass of destruction: WM_DESTROY goes to the parent before its children, while the whole
// subtree is still linked. Destroying is set before the message, so a DestroyWindow call from the
// handler returns at once instead of starting over.
void SendDestroy(TWnd* w) {
  if (!Service().Wnd(w)) return;
  w->Destroying = true;
  Send(w, WM_DESTROY, 0, 0);
  // A copy, taken after the handler ran: children it destroyed are already out of the list, and
  // handlers further down may change the list during the loop.
  std::vector<TWnd*> children = w->Children;
  for (TWnd* c : children) SendDestroy(c);
}

// Second pass, children before parent: WM_NCDESTROY is the last message, then the service's
// references, the tree link, the display window and the surface go. The window is checked again
// after the message because its handler can run arbitrary code.
void FinishDestroy(TWnd* w) {
  TWindowService& s = Service();
  if (!s.Wnd(w)) return;
  std::vector<TWnd*> children = w->Children;
  for (TWnd* c : children) FinishDestroy(c);
  Send(w, WM_NCDESTROY, 0, 0);
  if (!s.Wnd(w)) return;
  Forget(w);
  s.Tree.Unlink(w);
  w->Destroyed = true;
  if (w->DisplayId) {
    s.Display.DestroyWindow(w->DisplayId);
    w->DisplayId = 0;
  }
  w->Surface.reset();
  // The memory outlives this call while a TCallScope is open, so callers further up the stack can
  // still test the pointer.
  s.Tree.Bury(w);
}

}  // namespace

// This form needs a registered class; the empty procedure passed on makes the window use the
// class's own.
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, std::uintptr_t id, HINSTANCE instance, void* param) {
  TWindowService& s = Service();
  if (!className || !s.Tree.FindClass(className)) return nullptr;
  (void)instance;
  return CreateWindowExA(exStyle, className, windowName, style, x, y, width, height, parent, id, param,
                         WNDPROC{});
}

// Creation runs in a fixed order: WM_NCCREATE, the client rectangle, WM_CREATE, WM_SIZE, WM_MOVE,
// then showing. A handler may destroy the window at each step, hence the repeated checks; null is
// returned if it is gone.
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, std::uintptr_t id, void* param, WNDPROC proc) {
  TWindowService& s = Service();
  TCallScope scope;
  std::shared_ptr<TWindowClass> cls;
  if (className) {
    cls = s.Tree.FindClass(className);
    if (!cls) return nullptr;
  } else {
    if (!proc) return nullptr;
    // Without a class name the window gets a class object of its own, which is not registered and
    // has an empty name.
    cls = std::make_shared<TWindowClass>();
    cls->Style = CS_DBLCLKS;
  }
  TWnd* parentWnd = s.Wnd(parent);
  const bool child = (style & WS_CHILD) != 0;
  if (child && !parentWnd) return nullptr;
  PlaceDefault(x, y, width, height, !child);
  // A top-level window draws on a surface of its own size: one the platform cannot back is refused here.
  if (!child && !SurfaceSizeAllowed(std::max(width, 1), std::max(height, 1))) return nullptr;
  // Clamped only after the surface test: a top-level width of 40000 must be judged as 40000, not
  // as 32767.
  width = ClampWindowSize(width);
  height = ClampWindowSize(height);

  TWnd* w = s.Tree.Adopt(std::make_unique<TWnd>());
  w->Class = cls;
  // The procedure is kept per window, so SetWindowProc changes this window and leaves the class
  // alone.
  w->Proc = proc ? std::move(proc) : cls->Proc;
  w->Style = style & ~WS_VISIBLE;  // shown at the end, once it is complete
  w->ExStyle = exStyle;
  w->Id = id;
  w->Text = windowName ? windowName : "";
  w->WindowRect = Bounds(x, y, width, height);
  w->ClientRect = w->WindowRect;
  if (child) {
    w->Parent = parentWnd;
    // Children lists the top of the z-order first, so a new child starts below its siblings.
    parentWnd->Children.push_back(w);
  } else {
    // An owner is always a top-level window: given a child as parent, its root becomes the owner.
    w->Owner = parentWnd ? parentWnd->Root() : nullptr;
    s.Tree.AddTopLevel(w);
    w->Surface = std::make_shared<TSurface>(std::max(width, 1), std::max(height, 1));
    w->DisplayId = s.Display.CreateWindow(w->Text, w->WindowRect);
    s.Display.SetWindowSizeable(w->DisplayId, (style & WS_THICKFRAME) != 0);
  }

  // Handlers see the defaulted and clamped geometry, and the style with WS_VISIBLE still in it.
  // The structure lives on this stack frame and is not read back, so changes a handler makes to it
  // have no effect.
  CREATESTRUCTA cs;
  cs.lpCreateParams = param;
  cs.hMenu = id;
  cs.hwndParent = parent;
  cs.x = x, cs.y = y, cs.cx = width, cs.cy = height;
  cs.style = style;
  cs.dwExStyle = exStyle;
  cs.lpszName = windowName;
  cs.lpszClass = className;

  // A refused window goes through the normal destruction, so its procedure still gets WM_DESTROY
  // and WM_NCDESTROY.
  auto fail = [&]() -> HWND {
    if (s.Wnd(w)) DestroyWindow(w);
    return nullptr;
  };
  if (!Send(w, WM_NCCREATE, 0, LPARAM(&cs))) return fail();
  if (!s.Wnd(w)) return nullptr;
  RecalcClientRect(w, nullptr);
  // Only -1 refuses here, whereas WM_NCCREATE refuses with 0.
  if (Send(w, WM_CREATE, 0, LPARAM(&cs)) == -1) return fail();
  if (!s.Wnd(w)) return nullptr;
  const TRect c = w->ClientRect;
  // Send drops messages to a window that is gone, so one check after both is enough.
  Send(w, WM_SIZE, SIZE_RESTORED, MakeLParam(c.Width(), c.Height()));
  Send(w, WM_MOVE, 0, MakeLParam(c.Left, c.Top));
  if (!s.Wnd(w)) return nullptr;
  if (style & WS_VISIBLE) ShowWindow(w, child ? SW_SHOWNOACTIVATE : SW_SHOW);
  return s.Wnd(w);
}

// True also for a window already being destroyed; false for an unknown handle.
bool DestroyWindow(HWND hwnd) {
  TWindowService& s = Service();
  TWnd* w = s.Wnd(hwnd);
  if (!w || w->Destroying) return w != nullptr;
  TCallScope scope;
  // Owned top-level windows go first, as their owner goes.
  if (!w->IsChild()) {
    // Collected first, because each destruction removes a window from the list being walked.
    std::vector<TWnd*> owned;
    for (TWnd* t : s.Tree.TopLevels())
      if (t->Owner == w) owned.push_back(t);
    for (TWnd* t : owned) DestroyWindow(t);
  }
  // Hidden while still linked, so that SetWindowPos can repaint what a child uncovers.
  if (w->Style & WS_VISIBLE)
    SetWindowPos(w, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (!s.Wnd(w)) return true;
  WindowGoing(w);
  SendDestroy(w);
  FinishDestroy(w);
  return true;
}

// ---- Window data ----------------------------------------------------------------------------------------------

LONG GetWindowLongA(HWND hwnd, int index) { return LONG(GetWindowLongPtrA(hwnd, index)); }

LONG SetWindowLongA(HWND hwnd, int index, LONG value) {
  // Style bits widen without a sign; an id or user data keeps its sign, so -1 stays -1.
  if (index == GWL_STYLE || index == GWL_EXSTYLE)
    return LONG(SetWindowLongPtrA(hwnd, index, std::intptr_t(std::uint32_t(value))));
  return LONG(SetWindowLongPtrA(hwnd, index, value));
}

std::intptr_t GetWindowLongPtrA(HWND hwnd, int index) {
  TWnd* w = Service().Wnd(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWL_STYLE: return std::intptr_t(std::int32_t(w->Style));
    case GWL_EXSTYLE: return std::intptr_t(std::int32_t(w->ExStyle));
    case GWL_ID: return std::intptr_t(w->Id);
    case GWL_USERDATA: return w->UserData;
    default: return 0;
  }
}

// Returns the previous value; 0 may also mean an unknown handle or index. A style change only
// stores the bits and sends the two messages: the client rectangle is not recalculated here, which
// SetWindowPos does for SWP_FRAMECHANGED.
std::intptr_t SetWindowLongPtrA(HWND hwnd, int index, std::intptr_t value) {
  TWnd* w = Service().Wnd(hwnd);
  if (!w) return 0;
  TCallScope scope;
  switch (index) {
    case GWL_STYLE:
    case GWL_EXSTYLE: {
      DWORD& field = index == GWL_STYLE ? w->Style : w->ExStyle;
      STYLESTRUCT ss{field, DWORD(value)};
      Send(w, WM_STYLECHANGING, WPARAM(index), LPARAM(&ss));
      if (!Service().Wnd(w)) return 0;
      // Read again after WM_STYLECHANGING, whose handler may have changed the field itself as well
      // as the proposed styleNew.
      const DWORD old = field;
      field = ss.styleNew;
      ss.styleOld = old;
      Send(w, WM_STYLECHANGED, WPARAM(index), LPARAM(&ss));
      return std::intptr_t(std::int32_t(old));
    }
    case GWL_ID: {
      std::intptr_t old = std::intptr_t(w->Id);
      w->Id = std::uintptr_t(value);
      return old;
    }
    case GWL_USERDATA: {
      std::intptr_t old = w->UserData;
      w->UserData = value;
      return old;
    }
    default: return 0;
  }
}

// ---- Text ------------------------------------------------------------------------------------------------------

bool SetWindowTextA(HWND hwnd, const char* text) {
  if (!Service().Wnd(hwnd)) return false;
  return Send(hwnd, WM_SETTEXT, 0, LPARAM(text ? text : "")) != 0;
}

int GetWindowTextA(HWND hwnd, char* buffer, int size) {
  if (!Service().Wnd(hwnd) || !buffer || size <= 0) return 0;
  // Leaves an empty string if the procedure writes nothing.
  buffer[0] = 0;
  return int(Send(hwnd, WM_GETTEXT, WPARAM(size), LPARAM(buffer)));
}

int GetWindowTextLengthA(HWND hwnd) { return int(Send(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

std::string GetWindowText(HWND hwnd) {
  const int len = GetWindowTextLengthA(hwnd);
  if (len <= 0) return {};
  // One extra byte for the terminator: length 5 gives a 6-byte buffer, cut back to the count
  // actually copied.
  std::string text(std::size_t(len) + 1, '\0');
  const int got = GetWindowTextA(hwnd, text.data(), len + 1);
  text.resize(std::size_t(std::max(got, 0)));
  return text;
}

// Top-level windows only; pixels must hold width times height entries.
bool SetWindowIcon(HWND hwnd, int width, int height, const std::uint32_t* pixels, bool hasAlpha) {
  TWnd* w = Service().Wnd(hwnd);
  if (!w || w->IsChild() || !pixels || width <= 0 || height <= 0) return false;
  std::vector<std::uint32_t> argb(pixels, pixels + std::size_t(width) * std::size_t(height));
  // Without alpha each pixel is made opaque: 0x00336699 becomes 0xFF336699.
  if (!hasAlpha)
    for (auto& p : argb) p |= 0xFF000000u;
  Service().Display.SetWindowIcon(w->DisplayId, width, height, argb.data());
  SetSmallIcon(w, width, height, argb.data());
  return true;
}

}  // namespace vcl
