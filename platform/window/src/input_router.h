// Internal: where input goes. The display's events wait here until they are turned into messages, and those
// wait here until a message loop takes them; the keyboard focus, the active window and the key states (as of the
// message taken and as of the latest input) are kept here, with the cursor.
//
// It is also the one owner of the mouse grab. While a window has the capture (SetCapture: a control's own drag, the
// drag of the class library, a press being followed) every mouse message goes to it; while a scroll bar, a caption
// button or the frame is pressed, the track takes the mouse input first, until the release. Both, the buttons held
// and the display's own grab are kept here, with the press that may start a double click.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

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

  // ---- Input waiting to be taken
  void QueueEvent(const TDisplayEvent& e) { FEvents.push_back(e); }
  bool NextEvent(TDisplayEvent& out);  // the oldest display event not yet turned into messages
  // The text of a key, when the display gave it as an event of its own right after the key.
  bool TakeTextEvent(std::string& text);
  // A message made from display input; a key down carries the text the display gave with it.
  void QueueMessage(const MSG& m, std::string text = {}) { FMessages.push_back({m, std::move(text)}); }
  // The first message `matches` accepts, taken out when `remove`; those of windows no longer `alive` are dropped.
  bool TakeMessage(MSG& out, const std::function<bool(const MSG&)>& alive,
                   const std::function<bool(const MSG&)>& matches, bool remove);
  bool HasInput() const { return !FEvents.empty() || !FMessages.empty(); }
  // The text the key down taken last made, once: TranslateMessage asks for it with that message.
  std::string TakeKeyText(const MSG& keyDown);

  // ---- Keys: bit 0x80 held, bit 0x01 toggled
  void SetKey(int vk, bool down, bool async);  // async: as of the latest input, else as of the message taken
  std::uint8_t KeyState(int vk) const { return FKeyState[vk & 0xFF]; }
  std::uint8_t AsyncKeyState(int vk) const { return FAsyncKeyState[vk & 0xFF]; }
  void KeysLost();  // the application lost the display focus: no key is held any more

  // ---- Focus and activation
  TWnd* Focus() const { return FFocus; }
  void SetFocusWnd(TWnd* w) { FFocus = w; }
  TWnd* Active() const { return FActive; }
  void SetActiveWnd(TWnd* w) { FActive = w; }
  bool AppFocused() const { return FAppFocused; }
  void SetAppFocused(bool focused) { FAppFocused = focused; }

  // ---- The cursor: the shape shown and where it is
  HCURSOR Cursor() const { return FCursor; }
  void SetCursorShape(HCURSOR c) { FCursor = c; }
  TPoint CursorPos() const { return FCursorPos; }
  void SetCursorPos(TPoint p) { FCursorPos = p; }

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

  void Forget(TWnd* w);  // the window goes: no focus, activation, grab, track or click refers to it any more

  // The display grabs the mouse for the capture only while a button is held.
  void SyncDisplayGrab();

 private:
  struct TInputMessage {
    MSG Msg;
    std::string Text;
  };

  TDisplay& FDisplay;
  std::deque<TDisplayEvent> FEvents;
  std::deque<TInputMessage> FMessages;
  TInputMessage FTakenKey;  // the last key down taken, with the text it made
  std::uint8_t FKeyState[256] = {};
  std::uint8_t FAsyncKeyState[256] = {};
  TWnd* FFocus = nullptr;
  TWnd* FActive = nullptr;
  bool FAppFocused = true;
  HCURSOR FCursor = nullptr;
  TPoint FCursorPos;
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

// ---- What the other files of the service ask of input
// capture_focus.cpp
void WindowGoing(TWnd* w);  // focus, capture and activation leave a window that is hidden or destroyed
void DisplayFocusChanged(TWnd* top, bool gained);
void SetKeyDown(int vk, bool down, bool async);

// cursor.cpp
void ApplyCursor(HCURSOR c);

// input_router.cpp: the track pressed (a scroll bar, a caption button, the frame) takes the mouse input first; true
// when it took the message. Ending it tells the scroll bar's window (SB_ENDSCROLL) when `notify`.
bool TrackMouse(UINT msg, TPoint screen);
void EndMouseTrack(bool notify);

// input.cpp
bool TakeInputMessage(MSG& msg, TWnd* filter, UINT fmin, UINT fmax, bool remove);
void PumpDisplay(bool wait);

}  // namespace vcl
