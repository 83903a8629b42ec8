// The mouse grab and the memory of mouse routing.
#include "input_router.h"

#include <cstdlib>

namespace vcl {

void TInputRouter::SetCaptureWindow(TWnd* w) {
  FCapture = w;
  SyncDisplayGrab();
}

TScrollTrack TInputRouter::EndTrack() {
  TScrollTrack t = FTrack;
  FTrack = {};
  return t;
}

void TInputRouter::ButtonDown(unsigned bit) {
  FButtons |= bit;
  SyncDisplayGrab();
}

void TInputRouter::ButtonUp(unsigned bit) { FButtons &= ~bit; }

void TInputRouter::ButtonsLost() { FButtons = 0; }

// A capture kept without a button held must not hold the pointer of the whole screen.
void TInputRouter::SyncDisplayGrab() {
  const bool want = FCapture != nullptr && FButtons != 0;
  if (want == FDisplayGrab) return;
  FDisplayGrab = want;
  FDisplay.CaptureMouse(want);
}

bool TInputRouter::IsDoubleClick(TWnd* w, UINT msg, DWORD time, TPoint screen) {
  const bool dbl = FLastClickValid && FLastClick.Wnd == w && FLastClick.Msg == msg &&
                   time - FLastClick.Time <= GetDoubleClickTime() &&
                   std::abs(screen.X - FLastClick.Pos.X) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                   std::abs(screen.Y - FLastClick.Pos.Y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  if (dbl) {
    FLastClickValid = false;  // a third press starts over
    return true;
  }
  FLastClickValid = true;
  FLastClick = {w, msg, time, screen};
  return false;
}

void TInputRouter::Forget(TWnd* w) {
  if (FCapture == w) FCapture = nullptr;
  if (FLastClick.Wnd == w) FLastClickValid = false, FLastClick.Wnd = nullptr;
  if (FTrack.Wnd == w) FTrack = {};
}

}  // namespace vcl
