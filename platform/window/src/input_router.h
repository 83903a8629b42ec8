// Internal: the one owner of the mouse grab. While a window has the capture (SetCapture: a control's own drag, the
// drag of the class library, a press being followed) every mouse message goes to it; while a scroll bar, a caption
// button or the frame is pressed, the track takes the mouse input first, until the release. Both, the buttons held
// and the display's own grab are kept here, with the press that may start a double click.
#pragma once

#include "window/display.h"
#include "window/winapi.h"

namespace vcl {

struct TWnd;

// A press being tracked by the service itself (from the press until the release).
struct TScrollTrack {
  TWnd* Wnd = nullptr;
  int Bar = SB_VERT;    // or kTrackCaptionButton, kTrackFrame
  int Part = 0;         // which part was pressed (TScrollPart; the hit test code for the caption and frame)
  int PressOffset = 0;  // thumb drags: where in the thumb the press was, along the bar
  bool Active = false;
  TPoint Press;  // frame drags: the press on the screen and the window's bounds then
  TRect Start;
};

constexpr int kTrackCaptionButton = -1;  // a button of the caption
constexpr int kTrackFrame = -2;          // the caption (moving the window) or a border (sizing it)

class TInputRouter {
 public:
  explicit TInputRouter(TDisplay& display) : FDisplay(display) {}

  TWnd* Capture() const { return FCapture; }
  // Gives the capture to `w` (nullptr: nobody), and the display's grab with it while a button is held.
  void SetCaptureWindow(TWnd* w);

  const TScrollTrack& Track() const { return FTrack; }
  bool Tracking(TWnd* w) const { return FTrack.Active && FTrack.Wnd == w; }
  void BeginTrack(const TScrollTrack& t) { FTrack = t; }
  TScrollTrack EndTrack();  // gives the track that ran and ends it

  unsigned Buttons() const { return FButtons; }  // MK_LBUTTON | MK_RBUTTON | MK_MBUTTON held
  void ButtonDown(unsigned bit);  // and the display's grab follows
  void ButtonUp(unsigned bit);    // the grab follows at the next SyncDisplayGrab, once the release is routed
  void ButtonsLost();  // the application lost the display focus: nothing is held any more

  // Whether a press of `msg` in `w` at `time` completes a double click with the one before; if not, it may start
  // one.
  bool IsDoubleClick(TWnd* w, UINT msg, DWORD time, TPoint screen);

  void Forget(TWnd* w);  // the window goes: no grab, track or click refers to it any more

  // The display grabs the mouse for the capture only while a button is held.
  void SyncDisplayGrab();

 private:
  TDisplay& FDisplay;
  TWnd* FCapture = nullptr;
  TScrollTrack FTrack;
  unsigned FButtons = 0;
  bool FDisplayGrab = false;
  struct TClick {
    TWnd* Wnd = nullptr;
    UINT Msg = 0;
    DWORD Time = 0;
    TPoint Pos;
  };
  TClick FLastClick;
  bool FLastClickValid = false;
};

}  // namespace vcl
