// The headless display: memory windows on a virtual screen, input injected by tests, presented copies kept for
// reading back.
#include <algorithm>
#include <cstring>

#include "base/sysutils.h"
#include "service.h"
#include "window/headless.h"

namespace vcl {

THeadlessDisplay::THeadlessDisplay(int dpi, TSize screen) : FDpi(dpi), FScreen(screen) {}

void THeadlessDisplay::SetLogicalDpi(int dpi) {
  FDpi = dpi;
  SetScreenLogicalDpi(dpi);
}

// The new window goes to the front of FStack, which is the top of the stacking order. Its
// presented copy starts as zeros, and negative sizes count as 0 so that the pixel count cannot
// wrap.
TDisplayWindowId THeadlessDisplay::CreateWindow(const std::string& title, const TRect& bounds) {
  const TDisplayWindowId id = FNextId++;
  TWindow& w = FWindows[id];
  w.Title = title;
  w.Bounds = bounds;
  w.FrontWidth = std::max(bounds.Width(), 0);
  w.FrontHeight = std::max(bounds.Height(), 0);
  w.Front.assign(std::size_t(w.FrontWidth) * std::size_t(w.FrontHeight), 0);
  FStack.insert(FStack.begin(), id);
  return id;
}

void THeadlessDisplay::DestroyWindow(TDisplayWindowId id) {
  FWindows.erase(id);
  // FStack and FWindows must hold the same ids: WindowAt and TopLevelWindows look up each stacked
  // id with at(), which throws for a missing one. A focus id of 0 means no window.
  FStack.erase(std::remove(FStack.begin(), FStack.end(), id), FStack.end());
  if (FMouseFocus == id) FMouseFocus = 0;
  if (FKeyFocus == id) FKeyFocus = 0;
}

void THeadlessDisplay::SetWindowTitle(TDisplayWindowId id, const std::string& title) {
  auto it = FWindows.find(id);
  if (it != FWindows.end()) it->second.Title = title;
}

void THeadlessDisplay::SetWindowBounds(TDisplayWindowId id, const TRect& bounds) {
  auto it = FWindows.find(id);
  if (it == FWindows.end()) return;
  TWindow& w = it->second;
  // Only a new size discards the presented pixels; a mere move keeps them readable.
  if (bounds.Width() != w.Bounds.Width() || bounds.Height() != w.Bounds.Height()) {
    w.FrontWidth = std::max(bounds.Width(), 0);
    w.FrontHeight = std::max(bounds.Height(), 0);
    w.Front.assign(std::size_t(w.FrontWidth) * std::size_t(w.FrontHeight), 0);
  }
  w.Bounds = bounds;
}

void THeadlessDisplay::ShowWindow(TDisplayWindowId id, bool show) {
  auto it = FWindows.find(id);
  if (it != FWindows.end()) it->second.Visible = show;
}

void THeadlessDisplay::RaiseWindow(TDisplayWindowId id) {
  auto it = std::find(FStack.begin(), FStack.end(), id);
  // An id without a window must not get into the stack.
  if (it == FStack.end()) return;
  FStack.erase(it);
  FStack.insert(FStack.begin(), id);
}

void THeadlessDisplay::SetWindowIcon(TDisplayWindowId id, int width, int, const std::uint32_t*) {
  auto it = FWindows.find(id);
  if (it != FWindows.end()) it->second.IconWidth = width;
}

void THeadlessDisplay::Present(TDisplayWindowId id, const TSurface& surface, const std::vector<TRect>& rects) {
  auto it = FWindows.find(id);
  if (it == FWindows.end()) return;
  TWindow& w = it->second;
  ++FPresentCount;
  // Copying stays within both pictures, which may differ in size until the next resize or repaint:
  // a 100 x 80 front and a 120 x 60 surface allow 100 x 60.
  const TRect limit = Rect(0, 0, std::min(w.FrontWidth, surface.Width()), std::min(w.FrontHeight, surface.Height()));
  for (const TRect& r : rects) {
    TRect c;
    if (!IntersectRect(c, r, limit)) continue;
    for (int y = c.Top; y < c.Bottom; ++y)
      std::memcpy(&w.Front[std::size_t(y) * std::size_t(w.FrontWidth) + std::size_t(c.Left)], surface.Row(y) + c.Left,
                  std::size_t(c.Width()) * 4);
  }
}

bool THeadlessDisplay::PollEvent(TDisplayEvent& event) {
  if (FEvents.empty()) return false;
  event = FEvents.front();
  FEvents.pop_front();
  return true;
}

bool THeadlessDisplay::WaitEvent(TDisplayEvent& event) {
  // Nothing blocks here. The idle callback gets one chance to inject input; if the queue is still
  // empty the result is false, and PumpDisplay throws unless it has other work waiting.
  if (FEvents.empty() && FIdle) FIdle();
  return PollEvent(event);
}

void THeadlessDisplay::SetCursor(const TCursorImage* cursor) {
  FCursorHidden = cursor == nullptr;
  FCursorId = cursor ? cursor->Id : 0;
  // A cursor without pixels is remembered by its id alone, and the picture of an earlier cursor is
  // dropped.
  FCursorImage = cursor && cursor->Width > 0 ? *cursor : TCursorImage{};
}

// ---- Input -----------------------------------------------------------------------------------------------------

TDisplayWindowId THeadlessDisplay::WindowAt(TPoint screen) const {
  // The stack runs from top to bottom, so the first visible hit is the window a user would see
  // there.
  for (TDisplayWindowId id : FStack) {
    const TWindow& w = FWindows.at(id);
    if (w.Visible && w.Bounds.Contains(screen)) return id;
  }
  return 0;
}

// Like a real display: a held button (or a capture) keeps the mouse with the window it was pressed in.
TDisplayWindowId THeadlessDisplay::TargetFor(TPoint screen) const {
  if ((FButtons || FCaptured) && FMouseFocus && FWindows.count(FMouseFocus)) return FMouseFocus;
  return WindowAt(screen);
}

// Time stands still until AdvanceClock moves it. Two presses with no advance between them are 0 ms
// apart and can therefore count as a double click.
void THeadlessDisplay::Push(TDisplayEvent e) {
  e.Time = FClock;
  e.Modifiers = FModifiers;
  FEvents.push_back(std::move(e));
}

void THeadlessDisplay::PushMouse(TDisplayEventKind kind, int x, int y, int button, int wheel) {
  FCursor = {x, y};
  // The target is chosen before the button bits change. On a release the button still counts as
  // held, so the event reaches the window that was pressed even when the cursor is now outside it.
  const TDisplayWindowId target = TargetFor(FCursor);
  if (kind == TDisplayEventKind::MouseDown) {
    // Only the first button down picks the window that holds the mouse; a second button pressed
    // during a drag does not move it.
    if (!FButtons) FMouseFocus = target;
    FButtons |= 1u << button;
  } else if (kind == TDisplayEventKind::MouseUp) {
    FButtons &= ~(1u << button);
  }
  if (!target) return;  // outside every window, with nothing holding the mouse: no window hears of it
  TDisplayEvent e;
  e.Kind = kind;
  e.Window = target;
  const TRect& b = FWindows.at(target).Bounds;
  // Events carry positions relative to the window: x = 130 over a window whose left edge is 100
  // becomes 30, and ScreenPoint adds the window's corner back.
  e.Pos = {x - b.Left, y - b.Top};
  e.Button = button;
  e.WheelDelta = wheel;
  Push(std::move(e));
}

void THeadlessDisplay::MouseMove(int x, int y) { PushMouse(TDisplayEventKind::MouseMove, x, y, 0, 0); }
void THeadlessDisplay::MouseDown(int x, int y, int button) { PushMouse(TDisplayEventKind::MouseDown, x, y, button, 0); }
void THeadlessDisplay::MouseUp(int x, int y, int button) { PushMouse(TDisplayEventKind::MouseUp, x, y, button, 0); }
void THeadlessDisplay::Wheel(int x, int y, int delta) { PushMouse(TDisplayEventKind::MouseWheel, x, y, 0, delta); }
void THeadlessDisplay::HorizontalWheel(int x, int y, int delta) {
  PushMouse(TDisplayEventKind::MouseHWheel, x, y, 0, delta);
}

// Keyboard focus at the display is not touched; a test that needs it calls FocusWindow.
void THeadlessDisplay::Click(int x, int y, int button) {
  MouseDown(x, y, button);
  MouseUp(x, y, button);
}

namespace {
unsigned ModifierOf(int vk) {
  switch (vk) {
    case VK_SHIFT: case VK_LSHIFT: case VK_RSHIFT: return dmShift;
    case VK_CONTROL: case VK_LCONTROL: case VK_RCONTROL: return dmControl;
    case VK_MENU: case VK_LMENU: case VK_RMENU: return dmAlt;
    default: return 0;
  }
}
}  // namespace

void THeadlessDisplay::KeyDown(int vk, const std::string& text) {
  // The modifier is set before Push stamps the event, so pressing Shift already reports dmShift.
  FModifiers |= ModifierOf(vk);
  TDisplayEvent e;
  e.Kind = TDisplayEventKind::KeyDown;
  e.Window = FKeyFocus;
  e.Key = vk;
  e.Text = text;
  Push(std::move(e));
}

void THeadlessDisplay::KeyUp(int vk) {
  TDisplayEvent e;
  e.Kind = TDisplayEventKind::KeyUp;
  e.Window = FKeyFocus;
  e.Key = vk;
  Push(std::move(e));
  FModifiers &= ~ModifierOf(vk);
  // The key's own modifier is put back into the queued event only, while FModifiers has dropped it
  // for later ones. KeyEvent thus still sees dmAlt when Alt is released and makes WM_SYSKEYUP of
  // it.
  FEvents.back().Modifiers = FModifiers | ModifierOf(vk);
}

void THeadlessDisplay::KeyPress(int vk, const std::string& text) {
  KeyDown(vk, text);
  KeyUp(vk);
}

// On its own this becomes one WM_CHAR per character. Directly behind a KeyDown without text,
// KeyEvent may take it as the text of that key instead.
void THeadlessDisplay::Text(const std::string& text) {
  TDisplayEvent e;
  e.Kind = TDisplayEventKind::Text;
  e.Window = FKeyFocus;
  e.Text = text;
  Push(std::move(e));
}

// A child's handle stands for its top-level window. The loss is queued before the gain, as the
// messages must follow in that order; an unknown or null handle takes the focus away and gives it
// to no window.
void THeadlessDisplay::FocusWindow(HWND topLevel) {
  TWnd* w = Service().Wnd(topLevel);
  const TDisplayWindowId id = w ? w->Root()->DisplayId : 0;
  if (FKeyFocus && FKeyFocus != id) {
    TDisplayEvent lost;
    lost.Kind = TDisplayEventKind::FocusLost;
    lost.Window = FKeyFocus;
    Push(std::move(lost));
  }
  FKeyFocus = id;
  if (!id) return;
  TDisplayEvent gained;
  gained.Kind = TDisplayEventKind::FocusGained;
  gained.Window = id;
  Push(std::move(gained));
}

void THeadlessDisplay::FocusLost() {
  TDisplayEvent e;
  e.Kind = TDisplayEventKind::FocusLost;
  e.Window = FKeyFocus;
  FKeyFocus = 0;
  // Held buttons are forgotten, so without a capture later mouse input goes to the window under
  // the cursor again.
  FButtons = 0;
  Push(std::move(e));
}

void THeadlessDisplay::CloseRequest(HWND topLevel) { PushWindowEvent(topLevel, TDisplayEventKind::Close); }

// Only the display's window goes at once. The TWnd lives on until the queued event is turned into
// WM_CLOSE, and a second call finds no display window and queues nothing.
void THeadlessDisplay::DestroyFromOutside(HWND topLevel) {
  TWnd* w = Service().Wnd(topLevel);
  if (!w) return;
  const TDisplayWindowId id = w->Root()->DisplayId;
  if (!FWindows.count(id)) return;
  PushWindowEvent(topLevel, TDisplayEventKind::Destroyed);
  DestroyWindow(id);
}

void THeadlessDisplay::QuitRequest() {
  TDisplayEvent e;
  // No window is set: ConvertOne makes a thread message of this event.
  e.Kind = TDisplayEventKind::Quit;
  Push(std::move(e));
}

void THeadlessDisplay::MapFromOutside(HWND topLevel) {
  TWnd* w = Service().Wnd(topLevel);
  if (!w) return;
  auto it = FWindows.find(w->Root()->DisplayId);
  // A window already visible produces no second Shown event.
  if (it == FWindows.end() || it->second.Visible) return;
  it->second.Visible = true;
  PushWindowEvent(topLevel, TDisplayEventKind::Shown);
}

void THeadlessDisplay::Expose(HWND topLevel) { PushWindowEvent(topLevel, TDisplayEventKind::Expose); }

void THeadlessDisplay::PushWindowEvent(HWND topLevel, TDisplayEventKind kind) {
  TWnd* w = Service().Wnd(topLevel);
  if (!w) return;
  TDisplayEvent e;
  e.Kind = kind;
  e.Window = w->Root()->DisplayId;
  Push(std::move(e));
}

void THeadlessDisplay::WindowManagerBounds(HWND topLevel, const TRect& bounds) {
  TWnd* w = Service().Wnd(topLevel);
  if (!w) return;
  const TDisplayWindowId id = w->Root()->DisplayId;
  // The display's bounds change before the events are read, as if the manager had already acted.
  // Both events carry the full rectangle, so once the first has brought WindowRect to it, the
  // second changes nothing.
  SetWindowBounds(id, bounds);
  TDisplayEvent moved;
  moved.Kind = TDisplayEventKind::Moved;
  moved.Window = id;
  moved.Area = bounds;
  Push(moved);
  TDisplayEvent resized;
  resized.Kind = TDisplayEventKind::Resized;
  resized.Window = id;
  resized.Area = bounds;
  Push(resized);
}

void THeadlessDisplay::AdvanceClock(std::uint32_t ms) { FClock += ms; }

// ---- Reading back ----------------------------------------------------------------------------------------------

std::vector<THeadlessDisplay::TTopLevelInfo> THeadlessDisplay::TopLevelWindows() const {
  // The order is that of the stack, topmost window first, hidden windows included.
  std::vector<TTopLevelInfo> out;
  for (TDisplayWindowId id : FStack) {
    const TWindow& w = FWindows.at(id);
    out.push_back(TTopLevelInfo{WindowOfDisplay(id), id, w.Title, w.Bounds, w.Visible});
  }
  return out;
}

// Handles of child windows resolve to their top-level window. The pointer is valid only while that
// display window exists.
const THeadlessDisplay::TWindow* THeadlessDisplay::Find(HWND topLevel) const {
  TWnd* w = Service().Wnd(topLevel);
  if (!w) return nullptr;
  auto it = FWindows.find(w->Root()->DisplayId);
  return it == FWindows.end() ? nullptr : &it->second;
}

// This reads what has been drawn so far, presented or not, while PresentedColor reads what Present
// copied. Comparing them shows whether a change has reached the screen. Positions outside give
// clNone.
TColor THeadlessDisplay::SurfaceColor(HWND topLevel, int x, int y) const {
  TSurface* s = GetWindowSurface(topLevel);
  if (!s || x < 0 || y < 0 || x >= s->Width() || y >= s->Height()) return clNone;
  return PixelToColor(s->Row(y)[x] & 0xFFFFFF);
}

TColor THeadlessDisplay::PresentedColor(HWND topLevel, int x, int y) const {
  const TWindow* w = Find(topLevel);
  if (!w || x < 0 || y < 0 || x >= w->FrontWidth || y >= w->FrontHeight) return clNone;
  // The top byte is masked off before the conversion. After a resize the copy is all zeros, so
  // this reads black until the next Present.
  return PixelToColor(w->Front[std::size_t(y) * std::size_t(w->FrontWidth) + std::size_t(x)] & 0xFFFFFF);
}

int THeadlessDisplay::IconWidth(HWND topLevel) const {
  const TWindow* w = Find(topLevel);
  return w ? w->IconWidth : 0;
}

}  // namespace vcl
