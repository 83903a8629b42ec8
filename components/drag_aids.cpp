#include "drag_aids.h"

#include <algorithm>

#include "controls/drag_tracking.h"
#include "gdi/gdi.h"
#include "window/window_scope.h"
#include "window/winapi.h"

namespace Velmorin {

using namespace vcl;

namespace {
// The outline's thickness: two pixels show over any face, and the inner pixel still frames a one-pixel edge.
constexpr int kOutlineThickness = 2;
}  // namespace

int TDragAids::Step(int Pos, int Extent) {
  const int toNear = Pos, toFar = Extent - 1 - Pos;
  const int distance = std::min(toNear, toFar);
  if (distance >= kScrollZone) return 0;
  const int within = std::clamp(distance, 0, kScrollZone - 1);
  const int speed = kSlowestStep + (kFastestStep - kSlowestStep) * (kScrollZone - 1 - within) / (kScrollZone - 1);
  return toNear <= toFar ? -speed : speed;
}

void TDragAids::Tracked(TObject* Source, TPoint At, TDragState State, bool Accepted, bool AutoScroll,
                        bool Outline) {
  auto* source = dynamic_cast<TControl*>(Source);
  FSource.Watch(source);
  FAt = At;
  if (source && Outline && Accepted && State != dsDragLeave) {
    const int w = source->Width(), h = source->Height();
    ShowOutline(Bounds(At.X - w / 2, At.Y - h / 2, w, h));
  } else {
    RemoveOutline();
  }
  const bool nearEdge =
      Step(At.X, FContainer.ClientWidth()) != 0 || Step(At.Y, FContainer.ClientHeight()) != 0;
  if (!source || !AutoScroll || State == dsDragLeave || !nearEdge) {
    StopScrolling();
  } else if (!FScrolling && FContainer.HandleAllocated()) {
    // Started once: a pointer moving within the zone does not put the next step off.
    SetTimer(FContainer.Handle(), kScrollTimer, kScrollInterval);
    FScrolling = true;
  }
}

void TDragAids::StopScrolling() {
  if (!FScrolling) return;
  FScrolling = false;
  if (FContainer.HandleAllocated()) KillTimer(FContainer.Handle(), kScrollTimer);
}

void TDragAids::ScrollTimer() {
  auto* source = FSource.As<TControl>();
  if (!source || !source->Dragging()) {
    // The drag ended without a last word to this container (its target was freed, say).
    StopScrolling();
    return;
  }
  TControlScrollBar* bars[2] = {FContainer.HorzScrollBar(), FContainer.VertScrollBar()};
  const int steps[2] = {Step(FAt.X, FContainer.ClientWidth()), Step(FAt.Y, FContainer.ClientHeight())};
  int to[2];
  bool moves = false;
  for (int i = 0; i < 2; ++i) {
    to[i] = std::clamp(bars[i]->Position() + steps[i], 0, bars[i]->MaxPosition());
    moves = moves || to[i] != bars[i]->Position();
  }
  if (!moves) {
    StopScrolling();  // the range ended; the next step of the pointer starts again where it can go
    return;
  }
  for (int i = 0; i < 2; ++i) bars[i]->SetPosition(to[i]);
  // The content moved under a still pointer: the target and the cursor follow. The step may free the container.
  RepeatDragStep();
}

void TDragAids::ShowOutline(const TRect& Box) {
  if (FOutlineShown && Box == FOutline) return;
  HideOutline();
  FOutline = Box;
  FOutlineHidden = false;
  Invert(FOutline);
  FOutlineShown = true;
}

void TDragAids::HideOutline() {
  if (!FOutlineShown) return;
  Invert(FOutline);
  FOutlineShown = false;
  FOutlineHidden = true;
}

void TDragAids::RemoveOutline() {
  HideOutline();
  FOutlineHidden = false;
}

void TDragAids::ShowOutlineAgain() {
  if (!FOutlineHidden) return;
  FOutlineHidden = false;
  Invert(FOutline);
  FOutlineShown = true;
}

void TDragAids::Invert(const TRect& Box) {
  if (!FContainer.HandleAllocated() || Box.IsEmpty()) return;
  const TWindowDC dc(FContainer.Handle());
  if (!dc.DC()) return;
  const int t = kOutlineThickness, w = Box.Width(), h = Box.Height();
  if (w <= 2 * t || h <= 2 * t) {
    PatBlt(dc.DC(), Box.Left, Box.Top, w, h, DSTINVERT);
    return;
  }
  // Four strips that do not overlap: every pixel of the frame is inverted once, so inverting again restores it.
  PatBlt(dc.DC(), Box.Left, Box.Top, w, t, DSTINVERT);
  PatBlt(dc.DC(), Box.Left, Box.Bottom - t, w, t, DSTINVERT);
  PatBlt(dc.DC(), Box.Left, Box.Top + t, t, h - 2 * t, DSTINVERT);
  PatBlt(dc.DC(), Box.Right - t, Box.Top + t, t, h - 2 * t, DSTINVERT);
}

}  // namespace Velmorin
