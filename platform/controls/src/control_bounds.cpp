// TControl: bounds, client coordinates, invalidation and the immediate repaint of a windowless control.
#include <algorithm>

#include "base/sysutils.h"
#include "controls/control.h"
#include "controls/win_control.h"
#include "window/window_scope.h"

namespace vcl {

void TControl::ConstrainSize(int& AWidth, int& AHeight) const {
  if (!FConstraints) return;
  const TSizeConstraints& c = *FConstraints;
  if (c.MinWidth() > 0 && AWidth < c.MinWidth()) AWidth = c.MinWidth();
  if (c.MaxWidth() > 0 && AWidth > c.MaxWidth()) AWidth = c.MaxWidth();
  if (c.MinHeight() > 0 && AHeight < c.MinHeight()) AHeight = c.MinHeight();
  if (c.MaxHeight() > 0 && AHeight > c.MaxHeight()) AHeight = c.MaxHeight();
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  ConstrainSize(AWidth, AHeight);
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  // The box leaves its old place whatever its style, so that place is always erased.
  InvalidateControl(FVisible, false);
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  if (FParent) FParent->ControlBoundsChanged(this);
  Invalidate();
  Perform(WM_WINDOWPOSCHANGED, 0, 0);
  RequestAlign();
  if (!ComponentState().Contains(csLoading)) Resize();
}

void TControl::SetClientSize(int AWidth, int AHeight) { SetBounds(FLeft, FTop, AWidth, AHeight); }

void TControl::Resize() { OnResize(this); }

void TControl::RequestAlign() {
  if (FParent) FParent->AlignControl(this);
}

TRect TControl::GetClientRect() const { return Rect(0, 0, FWidth, FHeight); }

TPoint TControl::GetClientOrigin() const {
  if (!FParent) throw EInvalidOperation(Format(strings::SParentRequired, Name().c_str()));
  // Held at the int range: a windowless control may lie anywhere in it.
  const TPoint p = FParent->ClientOrigin();
  return {AddClamped(p.X, FLeft), AddClamped(p.Y, FTop)};
}

TPoint TControl::ClientToScreen(const TPoint& Point) const {
  const TPoint o = ClientOrigin();
  return {AddClamped(Point.X, o.X), AddClamped(Point.Y, o.Y)};
}

TPoint TControl::ScreenToClient(const TPoint& Point) const {
  const TPoint o = ClientOrigin();
  return {SubClamped(Point.X, o.X), SubClamped(Point.Y, o.Y)};
}

void TControl::InvalidateControl(bool IsVisible, bool IsOpaque) {
  if (!(IsVisible || (ComponentState().Contains(csDesigning) && !FControlStyle.Contains(csNoDesignVisible))))
    return;
  if (!FParent || !FParent->HandleAllocated()) return;
  const TRect r = BoundsRect();
  const bool erase = !(IsOpaque || FParent->ControlStyle().Contains(csOpaque));
  InvalidateRect(FParent->FHandle, &r, erase);
}

void TControl::Invalidate() { InvalidateControl(FVisible, FControlStyle.Contains(csOpaque)); }

void TControl::Update() {
  if (FParent) FParent->Update();
}

void TControl::Repaint() {
  if (!IsVisibleOrDesigned() || !FParent || !FParent->HandleAllocated()) return;
  if (!FControlStyle.Contains(csOpaque)) {
    Invalidate();
    Update();
    return;
  }
  // A box outside the parent's client area shows nowhere: nothing to paint, and no device context to get.
  const HWND wnd = FParent->FHandle;
  TRect client, shown;
  ::vcl::GetClientRect(wnd, &client);
  const TRect box = BoundsRect();
  if (!IntersectRect(shown, box, client)) return;
  // Straight onto the parent's window: this box and every later sibling over it, nothing under it.
  TWindowDC windowDC(wnd);
  const HDC dc = windowDC.DC();
  if (!dc) throw EOutOfResources(strings::SWindowDCError);
  IntersectClipRect(dc, box.Left, box.Top, box.Right, box.Bottom);
  FParent->PaintControlsOver(dc, FParent->IndexOfControl(this), box);
}

void TControl::BringToFront() {
  if (!FParent) return;
  FParent->SetChildZOrder(this, true);
}

void TControl::SendToBack() {
  if (!FParent) return;
  FParent->SetChildZOrder(this, false);
}

}  // namespace vcl
