// Where input goes: the queues of input, key states, focus, the mouse grab, and which track takes the mouse.
#include "input_router.h"

#include <algorithm>
#include <cstdlib>

#include "service.h"

namespace vcl {

// ---- Which track takes the mouse --------------------------------------------------------------------------------

bool TrackMouse(UINT msg, TPoint screen) {
  TWindowService& s = Service();
  const TScrollTrack& t = s.Router.Track();
  if (!t.Active) return false;
  TCallScope scope;
  // The record `t` refers to belongs to the router, so EndTrack blanks it; nothing may read `t`
  // after that call.
  if (!s.Wnd(t.Wnd)) {
    s.Router.EndTrack();
    return false;
  }
  if (t.Bar == kTrackCaptionButton) return CaptionButtonTrackMouse(msg, screen);
  if (t.Bar == kTrackFrame) return FrameTrackMouse(msg, screen);
  return ScrollBarTrackMouse(msg, screen);
}

// The track is taken out of the router before its end is reported, so a handler that calls back
// here finds nothing active and returns. A frame track ends without a report, and `notify` matters
// to scroll bars alone.
void EndMouseTrack(bool notify) {
  TInputRouter& router = Service().Router;
  if (!router.Track().Active) return;
  const TScrollTrack t = router.EndTrack();
  if (t.Bar == kTrackCaptionButton) CaptionButtonTrackEnded(t);
  else if (t.Bar != kTrackFrame) ScrollBarTrackEnded(t, notify);
}

// ---- The router's own state ---------------------------------------------------------------------------------------

bool TInputRouter::NextEvent(TDisplayEvent& out) {
  if (FEvents.empty()) return false;
  out = FEvents.front();
  FEvents.pop_front();
  return true;
}

bool TInputRouter::TakeTextEvent(std::string& text) {
  if (FEvents.empty() || FEvents.front().Kind != TDisplayEventKind::Text) return false;
  text = FEvents.front().Text;
  FEvents.pop_front();
  return true;
}

bool TInputRouter::TakeMessage(MSG& out, const std::function<bool(const MSG&)>& alive,
                               const std::function<bool(const MSG&)>& matches, bool remove) {
  // Runs on a plain peek too, so `matches` is never asked about a message that `alive` rejects.
  std::erase_if(FMessages, [&](const TInputMessage& m) { return !alive(m.Msg); });
  for (auto it = FMessages.begin(); it != FMessages.end(); ++it) {
    if (!matches(it->Msg)) continue;
    out = it->Msg;
    if (remove) {
      // A message loop translates the key down it took next; the text waits for that beside the queue.
      if (out.message == WM_KEYDOWN || out.message == WM_SYSKEYDOWN) FTakenKey = std::move(*it);
      FMessages.erase(it);
    }
    return true;
  }
  return false;
}

// All five fields must agree, so a message other than the key down last taken gets an empty string
// and leaves the text in place. A match hands the text over and blanks the record, which keeps one
// key press from typing twice.
std::string TInputRouter::TakeKeyText(const MSG& keyDown) {
  const MSG& taken = FTakenKey.Msg;
  if (taken.message != keyDown.message || taken.hwnd != keyDown.hwnd || taken.wParam != keyDown.wParam ||
      taken.lParam != keyDown.lParam || taken.time != keyDown.time)
    return {};
  std::string text = std::move(FTakenKey.Text);
  FTakenKey = {};
  return text;
}

void TInputRouter::SetKey(int vk, bool down, bool async) {
  if (vk <= 0 || vk > 255) return;
  std::uint8_t& st = async ? FAsyncKeyState[vk] : FKeyState[vk];
  // The toggle bit flips only when the key goes from up to down, so auto-repeat leaves it alone.
  // From 0x00, a press gives 0x81, a repeat stays 0x81, the release gives 0x01, and the next press
  // gives 0x80.
  if (down && !(st & 0x80)) st ^= 0x01;
  st = down ? (st | 0x80) : (st & ~0x80);
}

void TInputRouter::KeysLost() {
  std::fill(std::begin(FKeyState), std::end(FKeyState), std::uint8_t(0));
  std::fill(std::begin(FAsyncKeyState), std::end(FAsyncKeyState), std::uint8_t(0));
}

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
  // The display is called only when the wanted state changes, so callers may sync as often as they
  // like.
  if (want == FDisplayGrab) return;
  FDisplayGrab = want;
  FDisplay.CaptureMouse(want);
}

bool TInputRouter::IsDoubleClick(TWnd* w, UINT msg, DWORD time, TPoint screen) {
  // The subtraction is unsigned and survives the tick count wrapping: 0xFFFFFFF0 to 0x00000010
  // counts as 32 ms. The system's width and height span the whole area, hence half on either side:
  // a width of 4 allows 2 pixels left or right.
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

// Input already queued for `w` is not touched here; TakeMessage drops it once `alive` rejects it.
void TInputRouter::Forget(TWnd* w) {
  if (FFocus == w) FFocus = nullptr;
  if (FActive == w) FActive = nullptr;
  if (FCapture == w) FCapture = nullptr;
  if (FLastClick.Wnd == w) FLastClickValid = false, FLastClick.Wnd = nullptr;
  if (FTrack.Wnd == w) FTrack = {};
}

}  // namespace vcl
