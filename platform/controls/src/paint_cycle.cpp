// The paint cycle of a windowed control: background erase and its own drawing, both with the opaque windowless
// children cut out of the clip, then the windowless children in stacking order; and painting a control into a given DC.
#include <cstdint>
#include <optional>
#include <vector>

#include "base/sysutils.h"
#include "controls/control_scope.h"
#include "controls/win_control.h"
#include "gdi/dc_scope.h"
#include "window/window_scope.h"

namespace vcl {

namespace {

// Whether two rectangles share a pixel: the test the paint loops make for every child, inline.
inline bool Meets(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom && !a.IsEmpty();
}

// The paint-order walk every paint makes: of the candidate Slots of List (in stacking order, as the index of the
// boxes found them), the children that are visible and meet Area, bottom first, each given with its slot and the
// part of its box inside Area. List is a child list with a box kept beside each child (operator[], SideAt). The
// kept boxes turn the children out of the way without touching their objects.
template <class TList, class TVisit>
void ForEachShownChild(const TList& List, const std::vector<std::size_t>& Slots, const TRect& Area, TVisit&& Visit) {
  TRect box;
  for (const std::size_t i : Slots) {
    const TRect& bounds = List.SideAt(i);
    if (!Meets(bounds, Area) || !IntersectRect(box, bounds, Area)) continue;
    TControl* c = List[i];
    if (c->IsVisibleOrDesigned()) Visit(i, c, box);
  }
}

void MoveOrigin(HDC dc, int dx, int dy) {
  TPoint org;
  GetViewportOrgEx(dc, &org);
  SetViewportOrgEx(dc, org.X + dx, org.Y + dy, nullptr);
}

}  // namespace

void TWinControl::WMPaint(TMessage& Message) {
  // Without windowless children and without csCustomPaint there is nothing of ours to paint.
  if (!FControlState.Contains(csCustomPaint) && FControls.Empty()) {
    DefaultHandler(Message);
  } else {
    PaintHandler(Message);
  }
}

void TWinControl::WMEraseBkgnd(TMessage& Message) {
  const HDC dc = HDC(Message.WParam);
  const TRect r = GetClientRect();
  // An opaque windowless child paints every pixel of its box in the paint that follows, so the background is not
  // filled under it: the pixels are the same, and a crowded client is not filled twice over.
  if (FControls.Empty()) {
    ::vcl::FillRect(dc, &r, FBrush->Handle());
  } else {
    const TSavedDCState saved(dc);
    if (CutOutOpaqueChildren(dc) != NULLREGION) ::vcl::FillRect(dc, &r, FBrush->Handle());
  }
  Message.Result = 1;
}

void TWinControl::PaintHandler(TMessage& Message) {
  HDC dc = HDC(Message.WParam);
  // Without a DC of the message the window's own paint is begun here, and ended on every path.
  std::optional<TWindowPaint> paint;
  if (!dc) {
    dc = paint.emplace(Handle()).DC();
    if (!dc) return;
  }
  if (FControls.Empty()) {
    PaintWindow(dc);
  } else {
    {
      const TSavedDCState saved(dc);
      if (CutOutOpaqueChildren(dc) != NULLREGION) PaintWindow(dc);
    }
  }
  PaintControls(dc, nullptr);
}

int TWinControl::CutOutOpaqueChildren(HDC DC) const {
  TRect clipBox;
  const int clip = GetClipBox(DC, &clipBox);
  if (clip == NULLREGION) return clip;
  std::vector<TRect> opaque;
  std::vector<std::size_t> slots;
  CandidateSlots(0, clipBox, slots);
  ForEachShownChild(FControls, slots, clipBox, [&](std::size_t, const TControl* c, const TRect& box) {
    if (c->ControlStyle().Contains(csOpaque)) opaque.push_back(box);
  });
  return opaque.empty() ? clip : ExcludeClipRects(DC, opaque.data(), int(opaque.size()));
}

void TWinControl::PaintWindow(HDC DC) {
  TMessage m{WM_PAINT, WPARAM(DC), 0, 0};
  DefaultHandler(m);
}

void TWinControl::PaintControls(HDC DC, TControl* First) {
  std::size_t i = First ? IndexOfControl(First) : 0;
  if (i == FControls.Slots()) i = 0;  // not a child: all of them, as for nullptr
  // Children off the clip's box are turned away by a rectangle test; only the others ask the clip itself.
  TRect clipBox;
  if (GetClipBox(DC, &clipBox) == NULLREGION) return;
  std::vector<std::size_t> slots;
  CandidateSlots(i, clipBox, slots);
  ForEachShownChild(FControls, slots, clipBox, [&](std::size_t, TControl* c, const TRect& box) {
    if (RectVisible(DC, &box)) PaintChild(DC, c);
  });
}

void TWinControl::PaintControlsOver(HDC DC, std::size_t First, const TRect& Area) {
  std::vector<std::size_t> slots;
  CandidateSlots(First, Area, slots);
  ForEachShownChild(FControls, slots, Area, [&](std::size_t, TControl* c, const TRect&) { PaintChild(DC, c); });
}

void TWinControl::PaintChild(HDC DC, TControl* c) {
  // A copy into another DC is a copy for every child too.
  std::optional<TControlStateChange> copy;
  if (FControlState.Contains(csPaintCopy)) copy.emplace(*c, csPaintCopy);
  const TSavedDCState saved(DC);
  MoveOrigin(DC, c->Left(), c->Top());
  IntersectClipRect(DC, 0, 0, c->Width(), c->Height());
  c->Perform(WM_PAINT, WPARAM(DC), 0);
}

void TWinControl::RepaintControls(const std::vector<TControl*>& Children) {
  if (!FHandle || Children.empty()) return;
  TRect client;
  ::vcl::GetClientRect(FHandle, &client);
  // Only the windowless children in view can show over a repainted one; the index finds those over each.
  std::vector<std::size_t> slots;
  CandidateSlots(0, client, slots);
  bool anyInView = false;
  ForEachShownChild(FControls, slots, client, [&](std::size_t, TControl*, const TRect&) { anyInView = true; });
  if (!anyInView) return;
  const TWindowDC windowDC(FHandle);
  const HDC dc = windowDC.DC();
  if (!dc) throw EOutOfResources(strings::SWindowDCError);
  for (TControl* c : Children) {
    if (c->FParent != this) continue;
    if (!c->ControlStyle().Contains(csOpaque)) {
      c->Repaint();  // through the paint cycle, which draws what lies under it
      continue;
    }
    const std::size_t index = IndexOfControl(c);
    if (index >= FControls.Slots()) continue;
    const TRect& kept = FControls.SideAt(index);
    if (!Meets(kept, client) || !c->IsVisibleOrDesigned()) continue;
    const TSavedDCState saved(dc);
    const TRect box = c->BoundsRect();
    IntersectClipRect(dc, box.Left, box.Top, box.Right, box.Bottom);
    CandidateSlots(index, box, slots);
    ForEachShownChild(FControls, slots, box, [&](std::size_t slot, TControl* over, const TRect&) {
      if (Meets(FControls.SideAt(slot), client)) PaintChild(dc, over);
    });
  }
}

void TWinControl::RepaintPickedControls(bool (*Picks)(const TControl*)) {
  if (!FHandle) return;
  TRect client;
  ::vcl::GetClientRect(FHandle, &client);
  std::vector<std::size_t> inView;
  CandidateSlots(0, client, inView);
  bool once = true;
  std::vector<std::size_t> shown;
  ForEachShownChild(FControls, inView, client, [&](std::size_t slot, const TControl* c, const TRect&) {
    once = once && Picks(c) && c->ControlStyle().Contains(csOpaque);
    shown.push_back(slot);
  });
  if (!once) {
    // Something in view is not picked or not opaque: every picked child the long way, as RepaintControls does.
    std::vector<TControl*> picked;
    for (TControl* c : FControls.Items())
      if (Picks(c)) picked.push_back(c);
    RepaintControls(picked);
    return;
  }
  if (shown.empty()) return;
  const TWindowDC windowDC(FHandle);
  const HDC dc = windowDC.DC();
  if (!dc) throw EOutOfResources(strings::SWindowDCError);
  // Bottom first, each child clipped to its box less the opaque children in view over it, so the child that shows
  // at a pixel is the last to draw it, as the repaint of each child followed by those over it would leave it. In a
  // crowded view (the boxes cover the client area more than twice) or under a crowd, the children are painted whole
  // instead: the later ones paint over them all the same, and finding and cutting out many boxes costs more than
  // the pixels it saves.
  constexpr std::size_t kMostCut = 8;
  double covered = 0;
  for (const std::size_t slot : shown) {
    const TRect& box = FControls.SideAt(slot);
    covered += double(box.Right - box.Left) * double(box.Bottom - box.Top);
  }
  const bool cutOut = covered <= 2.0 * double(client.Right - client.Left) * double(client.Bottom - client.Top);
  std::vector<std::size_t> over;
  std::vector<TRect> cut;
  for (const std::size_t slot : shown) {
    TControl* c = FControls[slot];
    const TRect box = FControls.SideAt(slot);
    over.clear();
    if (cutOut) CandidateSlots(slot + 1, box, over);
    cut.clear();
    if (over.size() <= kMostCut) {
      ForEachShownChild(FControls, over, box, [&](std::size_t at, const TControl*, const TRect& part) {
        if (Meets(FControls.SideAt(at), client)) cut.push_back(part);
      });
    }
    const TSavedDCState saved(dc);
    int clip = IntersectClipRect(dc, box.Left, box.Top, box.Right, box.Bottom);
    if (!cut.empty() && clip != NULLREGION) clip = ExcludeClipRects(dc, cut.data(), int(cut.size()));
    if (clip != NULLREGION) PaintChild(dc, c);
  }
}

void TWinControl::PaintTo(HDC DC, int X, int Y) {
  const HWND wnd = Handle();
  const TControlStateChange copy(*this, csPaintCopy);
  const TSavedDCState saved(DC);
  MoveOrigin(DC, X, Y);
  IntersectClipRect(DC, 0, 0, FWidth, FHeight);
  const DWORD style = DWORD(GetWindowLongA(wnd, GWL_STYLE));
  const DWORD exStyle = DWORD(GetWindowLongA(wnd, GWL_EXSTYLE));
  TRect r = Rect(0, 0, FWidth, FHeight);
  bool framed = false;
  if (exStyle & WS_EX_CLIENTEDGE) {
    DrawEdge(DC, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    framed = true;
  } else if (style & WS_BORDER) {
    DrawEdge(DC, &r, BDR_OUTER, BF_RECT | BF_ADJUST | BF_MONO);
    framed = true;
  }
  if (framed) {
    MoveOrigin(DC, r.Left, r.Top);
    IntersectClipRect(DC, 0, 0, r.Width(), r.Height());
  }
  Perform(WM_ERASEBKGND, WPARAM(DC), 0);
  Perform(WM_PAINT, WPARAM(DC), 0);
  for (std::size_t i = 0; i < FWinControls.size(); ++i) {
    TWinControl* w = FWinControls[i];
    if (w->Visible()) w->PaintTo(DC, w->Left(), w->Top());
  }
}

void TWinControl::Invalidate() {
  if (FHandle) InvalidateRect(FHandle, nullptr, !FControlStyle.Contains(csOpaque));
}

void TWinControl::Repaint() {
  if (!FHandle) return;
  Invalidate();
  Update();
}

void TWinControl::Update() {
  if (FHandle) UpdateWindow(FHandle);
}

}  // namespace vcl
