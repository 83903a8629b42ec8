// TWinControl: its message map, the mouse routing to windowless children, the default window procedure, and the
// handlers that keep the window in step with the control (bounds, colour, font, visibility, frame).
#include <cstring>

#include "base/scope.h"
#include "classes/component_link.h"
#include "classes/component_watch.h"
#include "controls/focus_owner.h"
#include "controls/screen_mouse.h"
#include "controls/win_control.h"
#include "graphics/control_canvas.h"

namespace vcl {

VCL_BEGIN_MESSAGE_MAP(TWinControl)
  VCL_MESSAGE(WM_PAINT, WMPaint)
  VCL_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
  VCL_MESSAGE(WM_WINDOWPOSCHANGED, WMWindowPosChanged)
  VCL_MESSAGE(WM_SIZE, WMSize)
  VCL_MESSAGE(WM_SETFOCUS, WMSetFocus)
  VCL_MESSAGE(WM_KILLFOCUS, WMKillFocus)
  VCL_MESSAGE(WM_KEYDOWN, WMKeyDown)
  VCL_MESSAGE(WM_SYSKEYDOWN, WMKeyDown)
  VCL_MESSAGE(WM_KEYUP, WMKeyUp)
  VCL_MESSAGE(WM_SYSKEYUP, WMKeyUp)
  VCL_MESSAGE(WM_CHAR, WMChar)
  VCL_MESSAGE(WM_SETCURSOR, WMSetCursor)
  VCL_MESSAGE(WM_NCDESTROY, WMNCDestroy)
  VCL_MESSAGE(CM_COLORCHANGED, CMColorChanged)
  VCL_MESSAGE(CM_FONTCHANGED, CMFontChanged)
  VCL_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged)
  VCL_MESSAGE(CM_VISIBLECHANGED, CMVisibleChanged)
  VCL_MESSAGE(CM_BORDERCHANGED, CMBorderChanged)
  VCL_MESSAGE(CM_CTL3DCHANGED, CMCtl3DChanged)
  VCL_MESSAGE(CM_PARENTCTL3DCHANGED, CMParentCtl3DChanged)
  VCL_MESSAGE(CM_RECREATEWND, CMRecreateWnd)
  VCL_MESSAGE(CM_DIALOGKEY, CMDialogKey)
VCL_END_MESSAGE_MAP

void TWinControl::WndProc(TMessage& Message) {
  if ((Message.Msg == WM_MOUSEWHEEL || Message.Msg == WM_MOUSEHWHEEL) && RouteWheelToControlUnderMouse(Message))
    return;
  if (Message.Msg >= WM_MOUSEMOVE && Message.Msg <= WM_MBUTTONDBLCLK && IsControlMouseMsg(Message)) return;
  TControl::WndProc(Message);
}

// Either wheel arrives at the focused window; it goes first to the control under the mouse (from which it rises
// through the parents while nobody takes it), as desktops do today.
bool TWinControl::RouteWheelToControlUnderMouse(TMessage& Message) {
  static bool routing = false;
  if (routing) return false;
  TWinControl* under = FindControl(WindowFromPoint({LoWordSigned(Message.LParam), HiWordSigned(Message.LParam)}));
  if (!under || under == this) return false;
  const TTemporaryValue<bool> busy(routing, true);
  Message.Result = under->Perform(Message.Msg, Message.WParam, Message.LParam);
  return true;
}

// Mouse messages over a windowless child (or for the one holding the capture) go to that child, in its own
// client coordinates; the window still gets the system's own handling, unless the child's handlers freed it.
bool TWinControl::IsControlMouseMsg(TMessage& Message) {
  TControl* control = nullptr;
  if (FHandle && GetCapture() == FHandle) {
    TControl* capture = GetCaptureControl();
    if (capture && capture->Parent() == this) control = capture;
  } else {
    control = ControlAtPos({LoWordSigned(Message.LParam), HiWordSigned(Message.LParam)}, false);
  }
  if (!control) return false;
  const int x = LoWordSigned(Message.LParam) - control->Left();
  const int y = HiWordSigned(Message.LParam) - control->Top();
  const TComponentLink self(this);
  Message.Result = control->Perform(Message.Msg, Message.WParam, MakeLParam(x, y));
  if (Message.Result == 0 && self.Get() && FHandle)
    DefWindowProcA(FHandle, Message.Msg, Message.WParam, Message.LParam);
  return true;
}

void TWinControl::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SETTEXT:
      TControl::DefaultHandler(Message);  // keeps the copy that Text gives
      if (FHandle) Message.Result = DefWindowProcA(FHandle, Message.Msg, Message.WParam, Message.LParam);
      return;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      TControl::DefaultHandler(Message);
      return;
    case WM_PAINT:
      // Painting into a given DC: the window has nothing of its own to draw there.
      if (Message.WParam != 0) return;
      break;
    default:
      break;
  }
  if (FHandle) Message.Result = DefWindowProcA(FHandle, Message.Msg, Message.WParam, Message.LParam);
}

void TWinControl::WMWindowPosChanged(TMessage& Message) {
  if (!FControlState.Contains(csDestroyingHandle)) UpdateBounds();
  TControl::Dispatch(Message);
}

void TWinControl::WMSize(TMessage& Message) {
  UpdateBounds();
  TControl::Dispatch(Message);
  // Realigning sizes the children, whose OnResize may free this control.
  const TComponentLink self(this);
  Realign();
  if (self.Get() && !ComponentState().Contains(csLoading)) Resize();
}

void TWinControl::WMSetCursor(TMessage& Message) {
  if (HWND(Message.WParam) == FHandle && LoWordSigned(Message.LParam) == HTCLIENT) {
    TCursor cursor = Screen->Cursor();
    if (cursor == crDefault) {
      TPoint p;
      GetCursorPos(&p);
      ::vcl::ScreenToClient(FHandle, &p);
      if (TControl* c = ControlAtPos(p, false)) cursor = c->Cursor();
      if (cursor == crDefault) cursor = FCursor;
    }
    if (cursor != crDefault) {
      ::vcl::SetCursor(Screen->Cursors(cursor));
      Message.Result = 1;
      return;
    }
  }
  DefaultHandler(Message);
}

void TWinControl::CMColorChanged(TMessage& Message) {
  TControl::Dispatch(Message);
  FBrush->SetColor(FColor);
  NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMFontChanged(TMessage& Message) {
  TControl::Dispatch(Message);
  NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMEnabledChanged(TMessage& Message) {
  if (!FEnabled && FParent) {
    if (TFocusOwner* owner = FocusOwnerOf(this)) owner->DefocusControl(this);
  }
  if (FHandle) EnableWindow(FHandle, FEnabled);
  TControl::Dispatch(Message);
}

void TWinControl::CMVisibleChanged(TMessage& /*Message*/) { UpdateShowing(); }

void TWinControl::CMBorderChanged(TMessage& /*Message*/) { UpdateFrameStyle(); }

void TWinControl::CMCtl3DChanged(TMessage& /*Message*/) {}

void TWinControl::CMParentCtl3DChanged(TMessage& /*Message*/) {
  if (!FParentCtl3D || !FParent) return;
  SetCtl3D(FParent->Ctl3D());
  FParentCtl3D = true;
}

void TWinControl::CMRecreateWnd(TMessage& /*Message*/) { RecreateWnd(); }

// A dialog key the form did not take goes to every child until one takes it (a default or cancel button).
void TWinControl::CMDialogKey(TMessage& Message) { Broadcast(Message); }

void TWinControl::SetCtl3D(bool Value) {
  if (FCtl3D == Value) return;
  FCtl3D = Value;
  FParentCtl3D = false;
  Perform(CM_CTL3DCHANGED, 0, 0);
  NotifyControls(CM_PARENTCTL3DCHANGED);
}

void TWinControl::SetParentCtl3D(bool Value) {
  if (FParentCtl3D == Value) return;
  FParentCtl3D = Value;
  if (FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTCTL3DCHANGED, 0, 0);
}

}  // namespace vcl
