// A form's classic scaling: a description laid out at another resolution comes out at the screen's when Scaled.
#include "base/muldiv.h"
#include "controls/forms.h"
#include "controls/screen_mouse.h"

namespace vcl {

void TCustomForm::ReadState(TReader& Reader) {
  TScrollingWinControl::ReadState(Reader);
  const int stored = FPixelsPerInch, screen = Screen->PixelsPerInch();
  if (!FScaled || stored <= 0 || stored == screen) return;
  // The stored Width and Height are outer sizes with the frame of the stored resolution: the client size made
  // there is what scales.
  const TRect then = FrameWidthsForDpi(stored), now = FrameWidths();
  SetBounds(FLeft, FTop, AddClamped(FWidth, now.Left + now.Right - then.Left - then.Right),
            AddClamped(FHeight, now.Top + now.Bottom - then.Top - then.Bottom));
  ChangeScale(screen, stored);
  FTextHeight = MulDivClamped(FTextHeight, screen, stored);
  FPixelsPerInch = screen;
}

void TCustomForm::ChangeScale(int M, int D) {
  if (M == D || M <= 0 || D <= 0) return;
  const int left = FLeft, top = FTop;
  const TRect client = GetClientRect();
  TScrollingWinControl::ChangeScale(M, D);
  SetBounds(left, top, FWidth, FHeight);
  SetClientSize(MulDivClamped(client.Width(), M, D), MulDivClamped(client.Height(), M, D));
}

}  // namespace vcl
