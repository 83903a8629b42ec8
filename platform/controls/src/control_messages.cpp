// TControl: the message path (Perform, WndProc, the message map, DefaultHandler), the mouse handlers with the
// automatic-drag entry point, the capture, and the handlers that follow the parent's colour and font.
#include <cstring>

#include "classes/component_link.h"
#include "classes/component_watch.h"
#include "controls/control.h"
#include "controls/win_control.h"

namespace vcl {

// TControl is the root of the message maps: what its table does not take goes to DefaultHandler.
void TControl::Dispatch(TMessage& Message) {
  static constexpr TMessageMapEntry<TControl> kMessageMap[] = {
      {WM_LBUTTONDOWN, &TControl::WMLButtonDown},
      {WM_LBUTTONDBLCLK, &TControl::WMLButtonDblClk},
      {WM_LBUTTONUP, &TControl::WMLButtonUp},
      {WM_RBUTTONDOWN, &TControl::WMRButtonDown},
      {WM_RBUTTONDBLCLK, &TControl::WMRButtonDblClk},
      {WM_RBUTTONUP, &TControl::WMRButtonUp},
      {WM_MBUTTONDOWN, &TControl::WMMButtonDown},
      {WM_MBUTTONDBLCLK, &TControl::WMMButtonDblClk},
      {WM_MBUTTONUP, &TControl::WMMButtonUp},
      {WM_MOUSEMOVE, &TControl::WMMouseMove},
      {WM_MOUSEWHEEL, &TControl::WMMouseWheel},
      {WM_MOUSEHWHEEL, &TControl::WMMouseWheel},
      {WM_CANCELMODE, &TControl::WMCancelMode},
      {CM_ENABLEDCHANGED, &TControl::CMEnabledChanged},
      {CM_VISIBLECHANGED, &TControl::CMVisibleChanged},
      {CM_COLORCHANGED, &TControl::CMColorChanged},
      {CM_FONTCHANGED, &TControl::CMFontChanged},
      {CM_PARENTCOLORCHANGED, &TControl::CMParentColorChanged},
      {CM_PARENTFONTCHANGED, &TControl::CMParentFontChanged},
      {CM_PARENTSHOWHINTCHANGED, &TControl::CMParentShowHintChanged},
      {CM_PARENTBIDIMODECHANGED, &TControl::CMParentBiDiModeChanged},
  };
  for (const auto& entry : kMessageMap) {
    // The first match ends the search. A handler that also wants the default handling calls
    // DefaultHandler itself, as the mouse handlers do.
    if (entry.Msg == Message.Msg) {
      (this->*entry.Handler)(Message);
      // Nothing of the control is read after its handler has run, since the handler may have freed
      // it.
      return;
    }
  }
  DefaultHandler(Message);
}

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
  TMessage message{Msg, WParam, LParam, 0};
  return Perform(message);
}

LRESULT TControl::Perform(TMessage& Message) {
  // Cleared first, so a message that is passed on again does not carry an old answer, and one that
  // nobody handles returns 0.
  Message.Result = 0;
  // A replacement window procedure gets the message instead of WndProc, so it has to call WndProc
  // itself for the normal handling to take place.
  if (FWindowProc && *FWindowProc) {
    (*FWindowProc)(Message);
  } else {
    WndProc(Message);
  }
  // The message belongs to the caller, so its result can still be read if the control was freed
  // while handling it.
  return Message.Result;
}

void TControl::WndProc(TMessage& Message) {
  // The range covers moves and the left, right and middle buttons; the wheel messages lie above it
  // and go straight to Dispatch.
  if (Message.Msg >= WM_MOUSEMOVE && Message.Msg <= WM_MBUTTONDBLCLK) {
    // Without csDoubleClicks a quick second press is just another press.
    if (!FControlStyle.Contains(csDoubleClicks)) {
      switch (Message.Msg) {
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
          // For each of the three buttons the double-click message is two above the press, so one
          // difference serves them all: 0x203 - 0x201 = 2 turns WM_RBUTTONDBLCLK, 0x206, into
          // WM_RBUTTONDOWN, 0x204. This comes before the next switch, which then sees the changed
          // message.
          Message.Msg -= WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
          break;
        default:
          break;
      }
    }
    switch (Message.Msg) {
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        // The automatic drag mode turns a left press at run time into the start of a drag, and the press goes
        // no further: no mouse-down handling, no click.
        if (FDragMode == dmAutomatic && !ComponentState().Contains(csDesigning)) {
          BeginAutoDrag();
          return;
        }
        // Remembers the press until the button comes up; WMCancelMode also looks at it to drop a
        // pending click.
        FControlState.Include(csLButtonDown);
        break;
      case WM_LBUTTONUP:
        FControlState.Exclude(csLButtonDown);
        break;
      default:
        break;
    }
  }
  Dispatch(Message);
}

void TControl::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SETTEXT: {
      const char* text = reinterpret_cast<const char*>(Message.LParam);
      // The text is copied, because the sender's pointer need not outlive the message. A null
      // pointer gives an empty text.
      FText = text ? std::string(text) : std::string();
      Message.Result = 1;
      break;
    }
    case WM_GETTEXT: {
      char* buffer = reinterpret_cast<char*>(Message.LParam);
      const std::size_t size = Message.WParam;
      // Besides having nowhere to write, a size of 0 would make size - 1 below wrap round to a
      // huge unsigned number.
      if (!buffer || size == 0) {
        Message.Result = 0;
        break;
      }
      // The size counts the closing zero. With the text Button and a size of 4, n is min(6, 3) =
      // 3, the buffer receives But and a zero, and the result is 3.
      const std::size_t n = std::min(FText.size(), size - 1);
      std::memcpy(buffer, FText.data(), n);
      buffer[n] = '\0';
      Message.Result = LRESULT(n);
      break;
    }
    case WM_GETTEXTLENGTH:
      // The closing zero is not counted, so a caller needs a buffer one larger than this.
      Message.Result = LRESULT(FText.size());
      break;
    default:
      break;
  }
}

// ---- Mouse -----------------------------------------------------------------------------------------------------

TShiftState KeysToShiftState(WPARAM Keys) {
  TShiftState s;
  if (Keys & MK_SHIFT) s.Include(ssShift);
  if (Keys & MK_CONTROL) s.Include(ssCtrl);
  if (Keys & MK_LBUTTON) s.Include(ssLeft);
  if (Keys & MK_RBUTTON) s.Include(ssRight);
  if (Keys & MK_MBUTTON) s.Include(ssMiddle);
  // Mouse messages carry no flag for Alt, so it is asked of the keyboard. GetKeyState sets the top
  // bit of its result while the key is down, which makes the value negative.
  if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
  return s;
}

// For messages that carry no key flags, such as a dialog key: just Shift, Ctrl and Alt, without
// the mouse buttons.
TShiftState KeyboardShiftState() {
  TShiftState s;
  if (GetKeyState(VK_SHIFT) < 0) s.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) s.Include(ssCtrl);
  if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
  return s;
}

void TControl::DoMouseDown(TMessage& Message, TMouseButton Button, TShiftState Shift) {
  if (FControlStyle.Contains(csNoStdEvents)) return;
  // Shift adds what the message's flags do not tell, such as ssDouble. The coordinates are read as
  // signed words, because with the capture held the mouse may be left of or above the control:
  // 0xFFFB is -5, not 65531.
  MouseDown(Button, KeysToShiftState(Message.WParam) + Shift, LoWordSigned(Message.LParam),
            HiWordSigned(Message.LParam));
}

void TControl::DoMouseUp(TMessage& Message, TMouseButton Button) {
  if (FControlStyle.Contains(csNoStdEvents)) return;
  MouseUp(Button, KeysToShiftState(Message.WParam), LoWordSigned(Message.LParam), HiWordSigned(Message.LParam));
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) { OnMouseMove(this, Shift, X, Y); }

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::Click() { OnClick(this); }

void TControl::DblClick() { OnDblClick(this); }

// A mouse handler that calls out (the click, the cancel of another control's mouse mode, which may end a drag and
// tell its source) goes on only while its watch of the control still sees it: any handler may free it.
void TControl::WMLButtonDown(TMessage& Message) {
  const TComponentLink self(this);
  // Another control that holds the capture must give up its mouse mode before this one starts. Its
  // handlers may free this control, hence the test that follows.
  SendCancelMode(this);
  if (!self.Get()) return;
  DefaultHandler(Message);
  if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
  // Marks that the press began on this control; WMLButtonUp makes a click only if it finds the
  // mark.
  if (FControlStyle.Contains(csClickEvents)) FControlState.Include(csClicked);
  DoMouseDown(Message, mbLeft, {});
}

void TControl::WMLButtonDblClk(TMessage& Message) {
  const TComponentLink self(this);
  SendCancelMode(this);
  if (!self.Get()) return;
  DefaultHandler(Message);
  if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
  // csClicked is not set for the second press, so the release after a double click does not fire a
  // further Click.
  if (FControlStyle.Contains(csClickEvents)) DblClick();
  if (self.Get()) DoMouseDown(Message, mbLeft, {ssDouble});
}

void TControl::WMLButtonUp(TMessage& Message) {
  const TComponentLink self(this);
  DefaultHandler(Message);
  // The capture is given back before the click, so that an OnClick handler does not run with the
  // mouse still held.
  if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
  if (!self.Get()) return;
  if (FControlState.Contains(csClicked)) {
    // The mark is removed before Click runs, as the handler may free the control or let further
    // messages in.
    FControlState.Exclude(csClicked);
    // A release outside the control cancels the click but not the mouse-up event: in a control 75
    // wide, letting go at x = 80 fires OnMouseUp alone.
    if (GetClientRect().Contains({LoWordSigned(Message.LParam), HiWordSigned(Message.LParam)})) Click();
  }
  if (self.Get()) DoMouseUp(Message, mbLeft);
}

// The right and middle buttons neither take the capture nor make clicks. Their event is the last
// step of the handler, so no watch of the control is needed.
void TControl::WMRButtonDown(TMessage& Message) {
  DefaultHandler(Message);
  DoMouseDown(Message, mbRight, {});
}

void TControl::WMRButtonDblClk(TMessage& Message) {
  DefaultHandler(Message);
  DoMouseDown(Message, mbRight, {ssDouble});
}

void TControl::WMRButtonUp(TMessage& Message) {
  DefaultHandler(Message);
  DoMouseUp(Message, mbRight);
}

void TControl::WMMButtonDown(TMessage& Message) {
  DefaultHandler(Message);
  DoMouseDown(Message, mbMiddle, {});
}

void TControl::WMMButtonDblClk(TMessage& Message) {
  DefaultHandler(Message);
  DoMouseDown(Message, mbMiddle, {ssDouble});
}

void TControl::WMMButtonUp(TMessage& Message) {
  DefaultHandler(Message);
  DoMouseUp(Message, mbMiddle);
}

void TControl::WMMouseMove(TMessage& Message) {
  DefaultHandler(Message);
  if (!FControlStyle.Contains(csNoStdEvents)) {
    MouseMove(KeysToShiftState(Message.WParam), LoWordSigned(Message.LParam), HiWordSigned(Message.LParam));
  }
}

// Both wheels, WM_MOUSEWHEEL and WM_MOUSEHWHEEL.
void TControl::WMMouseWheel(TMessage& Message) {
  // The high word is signed: 0xFF88 is -120, a turn towards the user. Without the narrowing to 16
  // bits it would read as 65416, a turn the other way.
  const int delta = std::int16_t(HiWord(Message.WParam));
  const TShiftState shift = KeysToShiftState(LoWord(Message.WParam));
  const TPoint pos{LoWordSigned(Message.LParam), HiWordSigned(Message.LParam)};  // screen coordinates
  // A control freed by its wheel events counts as having taken the wheel (DoMouseWheel).
  const bool handled =
      Message.Msg == WM_MOUSEHWHEEL ? DoMouseHWheel(shift, delta, pos) : DoMouseWheel(shift, delta, pos);
  if (handled) {
    Message.Result = 1;
    return;
  }
  // Unhandled, the wheel goes up to the container.
  if (FParent) Message.Result = FParent->Perform(Message.Msg, Message.WParam, Message.LParam);
}

// OnMouseWheel is asked first, and the event for the direction follows only if that leaves the
// wheel unhandled. A delta of 0 fires neither direction.
bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  const TComponentLink self(this);
  bool handled = false;
  if (OnMouseWheel) OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
  // Returning true for a freed control keeps WMMouseWheel from reading FParent afterwards. The
  // last line does the same for the direction events.
  if (!self.Get()) return true;
  if (!handled) {
    if (WheelDelta < 0) {
      handled = DoMouseWheelDown(Shift, MousePos);
    } else if (WheelDelta > 0) {
      handled = DoMouseWheelUp(Shift, MousePos);
    }
  }
  return handled || !self.Get();
}

// The base class leaves the horizontal wheel unhandled, so WMMouseWheel offers it to the parent.
bool TControl::DoMouseHWheel(TShiftState, int, TPoint) { return false; }

bool TControl::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  bool handled = false;
  OnMouseWheelDown(this, Shift, MousePos, handled);
  return handled;
}

bool TControl::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  bool handled = false;
  OnMouseWheelUp(this, Shift, MousePos, handled);
  return handled;
}

void TControl::WMCancelMode(TMessage& Message) {
  DefaultHandler(Message);
  if (MouseCapture()) {
    // Giving the capture back may end a drag of this control, whose OnEndDrag may free it.
    const TComponentLink self(this);
    SetMouseCapture(false);
    if (!self.Get()) return;
    // A press that was cancelled must not become a click when the button later comes up over the
    // control, so both marks go.
    if (FControlState.Contains(csLButtonDown)) {
      FControlState.Exclude(csLButtonDown);
      FControlState.Exclude(csClicked);
    }
  }
}

void TControl::SendCancelMode(TControl* Sender) {
  TControl* capture = GetCaptureControl();
  // The sender is left out, so a control that already holds the capture does not cancel itself
  // with its own press.
  if (capture && capture != Sender) capture->Perform(WM_CANCELMODE, 0, 0);
}

// ---- Capture ---------------------------------------------------------------------------------------------------

namespace {
// A windowless control holding the capture through its parent's window.
TControl* gCaptureControl = nullptr;
}  // namespace

// Windows knows only which window has the capture; gCaptureControl tells which windowless control
// inside that window it is meant for. The record counts only while its parent's window is the one
// holding the capture, and is dropped otherwise.
TControl* GetCaptureControl() {
  const HWND capture = GetCapture();
  if (!capture) {
    gCaptureControl = nullptr;
    return nullptr;
  }
  // HandleAllocated is tested before Handle, so that a mere question about the capture does not
  // ask for a window that does not exist yet.
  if (gCaptureControl && gCaptureControl->Parent() && gCaptureControl->Parent()->HandleAllocated() &&
      gCaptureControl->Parent()->Handle() == capture)
    return gCaptureControl;
  gCaptureControl = nullptr;
  return TWinControl::FindControl(capture);
}

void SetCaptureControl(TControl* Control) {
  // Cleared before the capture moves: ReleaseCapture and SetCapture send WM_CAPTURECHANGED before
  // they return, and a handler of it should not find the old control here.
  gCaptureControl = nullptr;
  if (!Control) {
    if (GetCapture()) ReleaseCapture();
    return;
  }
  auto* window = dynamic_cast<TWinControl*>(Control);
  if (!window) {
    // A windowless control borrows its parent's window, so without a parent it cannot hold the
    // capture.
    if (!Control->Parent()) return;
    window = Control->Parent();
  }
  SetCapture(window->Handle());
  // Recorded after SetCapture, because a GetCaptureControl call made while the capture is still
  // changing could drop the record again.
  if (window != Control) gCaptureControl = Control;
}

void CancelMouseCapture() {
  // The control first gets the chance to end its mouse mode and tidy its state. The capture is
  // then released if it is still held, whether or not it belonged to a control.
  if (TControl* capture = GetCaptureControl()) capture->Perform(WM_CANCELMODE, 0, 0);
  if (GetCapture()) ReleaseCapture();
}

bool TControl::MouseCapture() const { return GetCaptureControl() == this; }

void TControl::SetMouseCapture(bool Value) {
  // A control that does not hold the capture can therefore pass false without taking it from
  // another one.
  if (MouseCapture() == Value) return;
  SetCaptureControl(Value ? this : nullptr);
}

// ---- Following the parent --------------------------------------------------------------------------------------

void TControl::CMEnabledChanged(TMessage& /*Message*/) { Invalidate(); }

// Passes true for visibility because FVisible is already false when the control has just been
// hidden, and Invalidate would then leave the old picture standing.
void TControl::CMVisibleChanged(TMessage& /*Message*/) {
  // A box that goes away leaves its area to be erased; one that appears paints over it.
  InvalidateControl(true, FVisible && FControlStyle.Contains(csOpaque));
}

void TControl::CMColorChanged(TMessage& /*Message*/) { Invalidate(); }

void TControl::CMFontChanged(TMessage& /*Message*/) { Invalidate(); }

void TControl::CMParentColorChanged(TMessage& Message) {
  if (!FParentColor) return;
  // A nonzero WParam means that LParam brings the new colour; otherwise it is read from the
  // parent.
  if (Message.WParam != 0) {
    SetColor(TColor(Message.LParam));
  } else if (FParent) {
    SetColor(FParent->Color());
  }
  // SetColor clears the flag when the colour really changes, so it is set again; otherwise the
  // control would follow the parent just once.
  FParentColor = true;
}

void TControl::CMParentFontChanged(TMessage& Message) {
  if (!FParentFont) return;
  if (Message.WParam != 0) {
    // Here LParam is a pointer to the font, whose settings are copied by SetFont.
    SetFont(reinterpret_cast<TFont*>(Message.LParam));
  } else if (FParent) {
    SetFont(FParent->Font());
  }
  // A changed font clears the flag through FontChanged, so it is restored as for the colour.
  FParentFont = true;
}

void TControl::CMParentShowHintChanged(TMessage& /*Message*/) {
  // This message brings no value of its own, so a control without a parent keeps its present
  // setting.
  if (!FParentShowHint || !FParent) return;
  SetShowHint(FParent->ShowHint());
  FParentShowHint = true;
}

void TControl::CMParentBiDiModeChanged(TMessage& /*Message*/) {
  if (!FParentBiDiMode || !FParent) return;
  SetBiDiMode(FParent->BiDiMode());
  FParentBiDiMode = true;
}

}  // namespace vcl
