// The paint cycle of a windowed control: background erase, its own drawing with the opaque windowless children cut
// out of the clip, then the windowless children in stacking order; and painting a control into a given DC.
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
  ::vcl::FillRect(dc, &r, FBrush->Handle());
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
      // The opaque children are cut out of the clip in one operation, and only those that meet it: cutting them one
      // by one costs a region operation each, which grows with every box already cut out.
      TRect clipBox;
      int clip = GetClipBox(dc, &clipBox);
      if (clip != NULLREGION) {
        std::vector<TRect> opaque;
        for (std::size_t i = 0; i < FControls.Slots(); ++i) {
          TRect box;
          const TRect& bounds = FControls.SideAt(i);
          if (!Meets(bounds, clipBox) || !IntersectRect(box, bounds, clipBox)) continue;
          const TControl* c = FControls[i];
          if (c->IsVisibleOrDesigned() && c->ControlStyle().Contains(csOpaque)) opaque.push_back(box);
        }
        if (!opaque.empty()) clip = ExcludeClipRects(dc, opaque.data(), int(opaque.size()));
      }
      if (clip != NULLREGION) PaintWindow(dc);
    }
  }
  PaintControls(dc, nullptr);
}

void TWinControl::PaintWindow(HDC DC) {
  TMessage m{WM_PAINT, WPARAM(DC), 0, 0};
  DefaultHandler(m);
}

void TWinControl::PaintControls(HDC DC, TControl* First) {
  std::size_t i = First ? IndexOfControl(First) : 0;
  if (i == FControls.Slots()) i = 0;  // not a child: all of them, as for nullptr
  // Children off the clip's box are turned away by a rectangle test; only the others ask the clip itself.
  TRect clipBox, box;
  if (GetClipBox(DC, &clipBox) == NULLREGION) return;
  for (; i < FControls.Slots(); ++i) {
    const TRect& bounds = FControls.SideAt(i);
    if (!Meets(bounds, clipBox) || !IntersectRect(box, bounds, clipBox)) continue;
    TControl* c = FControls[i];
    if (!c->IsVisibleOrDesigned()) continue;
    if (!RectVisible(DC, &box)) continue;
    PaintChild(DC, c);
  }
}

void TWinControl::PaintControlsOver(HDC DC, const std::vector<TControl*>& List, std::size_t First,
                                    const TRect& Area) {
  for (std::size_t i = First; i < List.size(); ++i) {
    TControl* c = List[i];
    TRect box;
    if (c && c->IsVisibleOrDesigned() && IntersectRect(box, c->BoundsRect(), Area)) PaintChild(DC, c);
  }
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
  // The windowless children in view, in stacking order: only these can show over a repainted one.
  std::vector<TControl*> inView;
  std::vector<std::size_t> place(FControls.Slots(), SIZE_MAX);
  for (std::size_t i = 0; i < FControls.Slots(); ++i) {
    TControl* c = FControls[i];
    TRect box;
    if (IntersectRect(box, FControls.SideAt(i), client) && c->IsVisibleOrDesigned()) {
      place[i] = inView.size();
      inView.push_back(c);
    }
  }
  if (inView.empty()) return;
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
    if (index >= place.size() || place[index] == SIZE_MAX) continue;
    const std::size_t at = place[index];
    const TSavedDCState saved(dc);
    const TRect box = c->BoundsRect();
    IntersectClipRect(dc, box.Left, box.Top, box.Right, box.Bottom);
    PaintControlsOver(dc, inView, at, box);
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
