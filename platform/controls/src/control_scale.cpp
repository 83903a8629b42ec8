// Scaling controls by a ratio, as forms read at another resolution and ScaleBy are: bounds, constraints, own fonts,
// children, scroll ranges and positions.
#include "base/muldiv.h"
#include "controls/scrolling.h"

namespace vcl {

void TSizeConstraints::ScaleBy(int M, int D) {
  auto scaled = [&](int v) { return v > 0 ? MulDivClamped(v, M, D) : v; };
  const int maxHeight = scaled(FMaxHeight), maxWidth = scaled(FMaxWidth), minHeight = scaled(FMinHeight),
            minWidth = scaled(FMinWidth);
  if (maxHeight == FMaxHeight && maxWidth == FMaxWidth && minHeight == FMinHeight && minWidth == FMinWidth) return;
  FMaxHeight = maxHeight;
  FMaxWidth = maxWidth;
  FMinHeight = minHeight;
  FMinWidth = minWidth;
  Change();
}

void TControl::ChangeScale(int M, int D) {
  if (M == D || M <= 0 || D <= 0) return;
  const int left = MulDivClamped(FLeft, M, D), top = MulDivClamped(FTop, M, D);
  const int right = MulDivClamped(AddClamped(FLeft, FWidth), M, D);
  const int bottom = MulDivClamped(AddClamped(FTop, FHeight), M, D);
  if (FConstraints) FConstraints->ScaleBy(M, D);
  if (!FParentFont) {
    // A control still showing the default font makes its own only when the height really changes.
    const int height = MulDivClamped(ShownFont().Height(), M, D);
    if (FFont || height != ShownFont().Height()) Font()->SetHeight(height);
  }
  SetBounds(left, top, SubClamped(right, left), SubClamped(bottom, top));
}

void TWinControl::ChangeScale(int M, int D) {
  if (M == D || M <= 0 || D <= 0) return;
  DisableAlign();
  for (int i = 0; i < ControlCount(); ++i) Controls(i)->ChangeScale(M, D);
  TControl::ChangeScale(M, D);
  EnableAlign();
}

void TWinControl::ScaleBy(int M, int D) {
  const int left = FLeft, top = FTop;
  ChangeScale(M, D);
  SetBounds(left, top, FWidth, FHeight);
}

void TControlScrollBar::ScaleBy(int M, int D) {
  if (!FControl->AutoScroll()) DoSetRange(MulDivClamped(FRange, M, D));
  // The children were scaled where they show, so the content under them moved with the position: no scrolling.
  FPosition = std::max(0, MulDivClamped(FPosition, M, D));
}

void TScrollingWinControl::ChangeScale(int M, int D) {
  if (M == D || M <= 0 || D <= 0) return;
  FHorzScrollBar->ScaleBy(M, D);
  FVertScrollBar->ScaleBy(M, D);
  FExtentsValid = false;
  TWinControl::ChangeScale(M, D);
  if (HandleAllocated()) UpdateScrollBars();
}

}  // namespace vcl
