// The window tree: links between windows, their rectangles and coordinate conversions, and finding windows at
// points.
#include <algorithm>

#include "service.h"

namespace vcl {

// ---- The window objects and the top-level order -------------------------------------------------------------------

TWindowTree::TWindowTree() = default;

TWindowTree::~TWindowTree() = default;

// The lookup by address comes before Destroyed is read, so a handle whose object has already been
// freed is never dereferenced.
TWnd* TWindowTree::Wnd(HWND h) const { return (h && FOwned.count(h) && !h->Destroyed) ? h : nullptr; }

TWnd* TWindowTree::Adopt(std::unique_ptr<TWnd> w) {
  // The raw pointer is taken first because w is empty once it has been moved into the map; it
  // serves as both the key and the handle.
  TWnd* raw = w.get();
  FOwned.emplace(raw, std::move(w));
  return raw;
}

// Only queues the window. The object stays in FOwned, so pointers held further up the call stack
// remain valid until LeaveCall brings the depth to zero.
void TWindowTree::Bury(TWnd* w) { FDead.push_back(w); }

void TWindowTree::LeaveCall() {
  // Calls nest, so a depth going 1, 2, 1 frees nothing; only the step from 1 to 0 does. Each
  // EnterCall needs exactly one LeaveCall.
  if (--FCallDepth == 0) FreeDead();
}

void TWindowTree::FreeDead() {
  std::vector<TWnd*> dead;
  // The list is swapped out first, so a window buried while these are being freed lands in the
  // fresh FDead and does not disturb the loop.
  dead.swap(FDead);
  for (TWnd* w : dead) FOwned.erase(w);
}

// Gives the live list, chosen by the current Parent. Unlink therefore has to run before Parent is
// changed, or it searches the wrong list.
std::vector<TWnd*>& TWindowTree::SiblingsOf(TWnd* w) { return w->Parent ? w->Parent->Children : FTopLevels; }

void TWindowTree::AddTopLevel(TWnd* w) { FTopLevels.insert(FTopLevels.begin(), w); }

bool TWindowTree::RaiseTopLevel(TWnd* w) {
  // The others keep their relative order: raising C in A, B, C gives C, A, B.
  auto it = std::find(FTopLevels.begin(), FTopLevels.end(), w);
  if (it == FTopLevels.end() || it == FTopLevels.begin()) return false;
  FTopLevels.erase(it);
  FTopLevels.insert(FTopLevels.begin(), w);
  return true;
}

void TWindowTree::Unlink(TWnd* w) { std::erase(SiblingsOf(w), w); }

ATOM TWindowTree::RegisterClass(std::shared_ptr<TWindowClass> cls) {
  auto it = FClasses.find(cls->Name);
  // The first class gets 0xC000 and the next new name 0xC001. A name that was unregistered in
  // between is no longer found here, so it takes a new atom.
  cls->Atom = it != FClasses.end() ? it->second->Atom : FNextAtom++;
  FClasses[cls->Name] = cls;  // windows made earlier keep the class they were made with
  return cls->Atom;
}

std::shared_ptr<TWindowClass> TWindowTree::FindClass(const std::string& name) const {
  auto it = FClasses.find(name);
  return it == FClasses.end() ? nullptr : it->second;
}

int TWindowTree::NextCascadeStep() {
  const int step = FCascade;
  // The steps run from 0 to 7 and then start at 0 again.
  FCascade = (FCascade + 1) % 8;
  return step;
}

// ---- Coordinates -----------------------------------------------------------------------------------------------

TPoint ScreenOriginOfClient(TWnd* w) {
  // A child's rectangles are relative to its parent's client area, a top-level window's to the
  // screen, so the sum runs up to the root. With a root client area at (110, 130) and a child's at
  // (5, 5), the result is (115, 135).
  TPoint base = w->Parent ? ScreenOriginOfClient(w->Parent) : TPoint{};
  return {base.X + w->ClientRect.Left, base.Y + w->ClientRect.Top};
}

TPoint ScreenOriginOfWindow(TWnd* w) {
  TPoint base = w->Parent ? ScreenOriginOfClient(w->Parent) : TPoint{};
  return {base.X + w->WindowRect.Left, base.Y + w->WindowRect.Top};
}

TRect ScreenWindowRect(TWnd* w) {
  TPoint o = ScreenOriginOfWindow(w);
  return Bounds(o.X, o.Y, w->WindowRect.Width(), w->WindowRect.Height());
}

TRect ScreenClientRect(TWnd* w) {
  TPoint o = ScreenOriginOfClient(w);
  return Bounds(o.X, o.Y, w->ClientRect.Width(), w->ClientRect.Height());
}

TRect SurfaceWindowRect(TWnd* w) {
  // A surface covers the whole top-level window including its frame, so its (0, 0) is the root's
  // window corner, not its client corner. A root window at (100, 100) with its client area at
  // (104, 130) has its client origin at (4, 30) on the surface.
  TPoint root = ScreenOriginOfWindow(w->Root());
  return ScreenWindowRect(w).Offset(-root.X, -root.Y);
}

TRect SurfaceClientRect(TWnd* w) {
  TPoint root = ScreenOriginOfWindow(w->Root());
  return ScreenClientRect(w).Offset(-root.X, -root.Y);
}

bool ReallyVisible(TWnd* w) {
  for (; w; w = w->Parent)
    if (!(w->Style & WS_VISIBLE)) return false;
  return true;
}

TWnd* WindowOfDisplay(TDisplayWindowId id) {
  // Zero stands for no display window; without this check it could match a top-level window whose
  // DisplayId is zero.
  if (!id) return nullptr;
  for (TWnd* t : Service().Tree.TopLevels())
    if (t->DisplayId == id) return t;
  return nullptr;
}

TSurface* GetWindowSurface(HWND hwnd) {
  TWnd* w = Service().Wnd(hwnd);
  return w ? w->Root()->Surface.get() : nullptr;
}

TPoint ClientOriginOnSurface(HWND hwnd) {
  TWnd* w = Service().Wnd(hwnd);
  return w ? SurfaceClientRect(w).TopLeft() : TPoint{};
}

TPoint WindowOriginOnSurface(HWND hwnd) {
  TWnd* w = Service().Wnd(hwnd);
  return w ? SurfaceWindowRect(w).TopLeft() : TPoint{};
}

bool GetWindowRect(HWND hwnd, TRect* r) {
  TWnd* w = Service().Wnd(hwnd);
  if (!w || !r) return false;
  *r = ScreenWindowRect(w);
  return true;
}

bool GetClientRect(HWND hwnd, TRect* r) {
  TWnd* w = Service().Wnd(hwnd);
  if (!w || !r) return false;
  *r = Rect(0, 0, w->ClientRect.Width(), w->ClientRect.Height());
  return true;
}

bool ClientToScreen(HWND hwnd, TPoint* p) {
  TWnd* w = Service().Wnd(hwnd);
  if (!w || !p) return false;
  // The point is the caller's and may be anywhere in the int range.
  TPoint o = ScreenOriginOfClient(w);
  p->X = AddClamped(p->X, o.X);
  p->Y = AddClamped(p->Y, o.Y);
  return true;
}

bool ScreenToClient(HWND hwnd, TPoint* p) {
  TWnd* w = Service().Wnd(hwnd);
  if (!w || !p) return false;
  TPoint o = ScreenOriginOfClient(w);
  p->X = SubClamped(p->X, o.X);
  p->Y = SubClamped(p->Y, o.Y);
  return true;
}

int MapWindowPoints(HWND from, HWND to, TPoint* points, UINT count) {
  TWindowService& s = Service();
  // A null or dead handle counts as the screen, with its origin at (0, 0).
  TPoint a = s.Wnd(from) ? ScreenOriginOfClient(from) : TPoint{};
  TPoint b = s.Wnd(to) ? ScreenOriginOfClient(to) : TPoint{};
  // With from at (100, 50) and to at (30, 20) the shift is (70, 30), so the point (5, 5) becomes
  // (75, 35).
  const int dx = a.X - b.X, dy = a.Y - b.Y;
  for (UINT i = 0; i < count; ++i) {
    points[i].X = AddClamped(points[i].X, dx);
    points[i].Y = AddClamped(points[i].Y, dy);
  }
  return int(MakeLParam(dx, dy));
}

int MapWindowPoints(HWND from, HWND to, TRect* r) {
  // Each corner is clamped by itself, so a rectangle pushed against the end of the int range can
  // come out smaller. r must not be null.
  TPoint pts[2] = {r->TopLeft(), r->BottomRight()};
  int res = MapWindowPoints(from, to, pts, 2);
  *r = Rect(pts[0].X, pts[0].Y, pts[1].X, pts[1].Y);
  return res;
}

// ---- Finding windows -------------------------------------------------------------------------------------------

TWnd* TopLevelAt(TPoint screen) {
  for (TWnd* t : Service().Tree.TopLevels())
    if ((t->Style & WS_VISIBLE) && t->WindowRect.Contains(screen)) return t;
  return nullptr;
}

TWnd* ChildAt(TWnd* parent, TPoint screen, bool skipDisabled) {
  // A point on the parent's frame belongs to the parent, even where a child's rectangle reaches
  // under it. Otherwise the first matching child in z-order is entered and its lower siblings are
  // not tried.
  if (!ScreenClientRect(parent).Contains(screen)) return parent;
  for (TWnd* c : parent->Children) {
    if (!(c->Style & WS_VISIBLE)) continue;
    if (skipDisabled && (c->Style & WS_DISABLED)) continue;
    if (ScreenWindowRect(c).Contains(screen)) return ChildAt(c, screen, skipDisabled);
  }
  return parent;
}

HWND WindowFromPoint(TPoint screen) {
  TWnd* top = TopLevelAt(screen);
  // Disabled children are passed over in favour of what lies behind them, but a disabled top-level
  // window is still returned.
  return top ? ChildAt(top, screen, true) : nullptr;
}

HWND ChildWindowFromPointEx(HWND parent, TPoint client, UINT flags) {
  TWnd* p = Service().Wnd(parent);
  if (!p) return nullptr;
  if (!Rect(0, 0, p->ClientRect.Width(), p->ClientRect.Height()).Contains(client)) {
    // Outside the client area but on the frame: the parent itself.
    TPoint screen = client;
    ClientToScreen(p, &screen);
    return ScreenWindowRect(p).Contains(screen) ? p : nullptr;
  }
  // Looks at direct children only. Their WindowRect is already in the parent's client coordinates,
  // so the point needs no conversion.
  for (TWnd* c : p->Children) {
    if ((flags & CWP_SKIPINVISIBLE) && !(c->Style & WS_VISIBLE)) continue;
    if ((flags & CWP_SKIPDISABLED) && (c->Style & WS_DISABLED)) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (c->ExStyle & WS_EX_TRANSPARENT)) continue;
    if (c->WindowRect.Contains(client)) return c;
  }
  return p;
}

HWND ChildWindowFromPoint(HWND parent, TPoint client) { return ChildWindowFromPointEx(parent, client, CWP_ALL); }

// ---- The tree --------------------------------------------------------------------------------------------------

bool IsWindow(HWND hwnd) { return Service().Wnd(hwnd) != nullptr; }

bool IsWindowVisible(HWND hwnd) {
  TWnd* w = Service().Wnd(hwnd);
  return w && ReallyVisible(w);
}

bool IsWindowEnabled(HWND hwnd) {
  TWnd* w = Service().Wnd(hwnd);
  return w && !(w->Style & WS_DISABLED);
}

bool IsChild(HWND parent, HWND hwnd) {
  TWnd* w = Service().Wnd(hwnd);
  if (!w || !parent) return false;
  // Starts at the parent, so a window is not its own child. The parent handle is only compared,
  // never dereferenced.
  for (TWnd* p = w->Parent; p; p = p->Parent)
    if (p == parent) return true;
  return false;
}

HWND GetParent(HWND hwnd) {
  TWnd* w = Service().Wnd(hwnd);
  if (!w) return nullptr;
  return w->IsChild() ? w->Parent : w->Owner;
}


HWND GetAncestor(HWND hwnd, UINT flags) {
  TWnd* w = Service().Wnd(hwnd);
  if (!w) return nullptr;
  switch (flags) {
    case GA_PARENT: return w->Parent;
    case GA_ROOT: return w->Root();
    case GA_ROOTOWNER: {
      // An owner may itself be a child, so each step goes on to the owner's root before looking
      // for the next owner.
      TWnd* r = w->Root();
      while (r->Owner) r = r->Owner->Root();
      return r;
    }
    default: return nullptr;
  }
}

HWND GetWindow(HWND hwnd, UINT cmd) {
  TWindowService& s = Service();
  TWnd* w = s.Wnd(hwnd);
  if (!w) return nullptr;
  if (cmd == GW_CHILD) return w->Children.empty() ? nullptr : w->Children.front();
  if (cmd == GW_OWNER) return w->Owner;
  const std::vector<TWnd*>& list = w->Parent ? w->Parent->Children : s.Tree.TopLevels();
  auto it = std::find(list.begin(), list.end(), w);
  if (it == list.end()) return nullptr;
  switch (cmd) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    // Lists run topmost first, so the next window is the one below and the previous one the one
    // above.
    case GW_HWNDNEXT: return (it + 1) == list.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV: return it == list.begin() ? nullptr : *(it - 1);
    default: return nullptr;
  }
}

void EnumWindows(const std::function<bool(HWND)>& f) {
  // Works on a copy because the callback may create, destroy or raise windows. Those destroyed
  // meanwhile are skipped, and those created meanwhile are not visited.
  std::vector<TWnd*> tops = Service().Tree.TopLevels();
  for (TWnd* t : tops)
    if (Service().Wnd(t) && !f(t)) return;
}

namespace {
bool EnumDescendants(TWnd* w, const std::function<bool(HWND)>& f) {
  std::vector<TWnd*> children = w->Children;
  for (TWnd* c : children) {
    if (!Service().Wnd(c)) continue;
    if (!f(c)) return false;
    // The callback may have destroyed c, so it is looked up again before its children are read. A
    // false from any depth ends the whole walk.
    if (Service().Wnd(c) && !EnumDescendants(c, f)) return false;
  }
  return true;
}
}  // namespace

void EnumChildWindows(HWND parent, const std::function<bool(HWND)>& f) {
  TWnd* p = Service().Wnd(parent);
  if (p) EnumDescendants(p, f);
}

void RecalcClientRect(TWnd* w, WINDOWPOS* pos) {
  NCCALCSIZE_PARAMS p;
  // The first rectangle goes in as the window's bounds and comes back as the client area, in the
  // same coordinates. If the handler leaves it alone, the client area fills the window.
  p.rgrc[0] = w->WindowRect;
  p.rgrc[1] = w->WindowRect;
  p.rgrc[2] = w->ClientRect;
  p.lppos = pos;
  Send(w, WM_NCCALCSIZE, 1, LPARAM(&p));
  // The handler may have destroyed the window; its client rectangle is then left as it was.
  if (!Service().Wnd(w)) return;
  TRect c = p.rgrc[0];
  // The client area always lies within the window and is never inside out.
  c.Left = std::clamp(c.Left, w->WindowRect.Left, w->WindowRect.Right);
  c.Top = std::clamp(c.Top, w->WindowRect.Top, w->WindowRect.Bottom);
  // Left and Top have to be clamped first, as they are the lower limits here. For a window from
  // 100 to 200, an answer of left 250 and right 150 becomes 200 and 200, an empty width instead of
  // a negative one.
  c.Right = std::clamp(c.Right, c.Left, w->WindowRect.Right);
  c.Bottom = std::clamp(c.Bottom, c.Top, w->WindowRect.Bottom);
  w->ClientRect = c;
}

}  // namespace vcl
