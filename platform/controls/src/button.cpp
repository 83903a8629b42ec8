// TButton: the classic push button, drawn by itself, clicked by the mouse, Space, Enter and Escape.
#include "controls/button.h"

#include "classes/component_link.h"
#include "classes/component_watch.h"
#include "controls/control_scope.h"
#include "controls/focus_owner.h"
#include "controls/published.h"
#include "gdi/dc_scope.h"
#include "graphics/colors.h"

namespace vcl {

VCL_CLASS_TABLE(TButton)
    VCL_ROW_ANCHORS(TButton)
    VCL_ROW_BIDIMODE(TButton)
    .Bool("Cancel", &TButton::Cancel, &TButton::SetCancel).Default(false)
    VCL_ROW_CAPTION(TButton)
    VCL_ROW_CONSTRAINTS(TButton)
    .Bool("Default", &TButton::Default, &TButton::SetDefault).Default(false)
    VCL_ROW_DRAGCURSOR(TButton)
    VCL_ROW_DRAGKIND(TButton)
    VCL_ROW_DRAGMODE(TButton)
    VCL_ROW_ENABLED(TButton)
    VCL_ROW_FONT(TButton)
    .Int("ModalResult", &TButton::ModalResult, &TButton::SetModalResult).Default(mrNone)
    VCL_ROW_PARENTBIDIMODE(TButton)
    VCL_ROW_PARENTFONT(TButton)
    VCL_ROW_PARENTSHOWHINT(TButton)
    VCL_ROW_POPUPMENU(TButton)
    VCL_ROW_SHOWHINT(TButton)
    VCL_ROW_TABORDER(TButton)
    VCL_ROW_TABSTOP(TButton).Default(true)
    VCL_ROW_VISIBLE(TButton)
    VCL_ROW_EVENT(TButton, OnClick)
    VCL_ROW_EVENT(TButton, OnContextPopup)
    VCL_ROW_EVENT(TButton, OnDragDrop)
    VCL_ROW_EVENT(TButton, OnDragOver)
    VCL_ROW_EVENT(TButton, OnEndDock)
    VCL_ROW_EVENT(TButton, OnEndDrag)
    VCL_ROW_EVENT(TButton, OnEnter)
    VCL_ROW_EVENT(TButton, OnExit)
    VCL_ROW_EVENT(TButton, OnKeyDown)
    VCL_ROW_EVENT(TButton, OnKeyPress)
    VCL_ROW_EVENT(TButton, OnKeyUp)
    VCL_ROW_EVENT(TButton, OnMouseDown)
    VCL_ROW_EVENT(TButton, OnMouseMove)
    VCL_ROW_EVENT(TButton, OnMouseUp)
    VCL_ROW_EVENT(TButton, OnStartDock)
    VCL_ROW_EVENT(TButton, OnStartDrag)
VCL_END_CLASS_TABLE

VCL_BEGIN_MESSAGE_MAP(TButton)
  VCL_MESSAGE(WM_PAINT, WMPaint)
  VCL_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown)
  VCL_MESSAGE(WM_LBUTTONDBLCLK, WMLButtonDblClk)
  VCL_MESSAGE(WM_LBUTTONUP, WMLButtonUp)
  VCL_MESSAGE(WM_MOUSEMOVE, WMMouseMove)
  VCL_MESSAGE(WM_KEYDOWN, WMKeyDown)
  VCL_MESSAGE(WM_KEYUP, WMKeyUp)
  VCL_MESSAGE(WM_GETDLGCODE, WMGetDlgCode)
  VCL_MESSAGE(WM_SETFOCUS, WMSetFocus)
  VCL_MESSAGE(WM_KILLFOCUS, WMKillFocus)
  VCL_MESSAGE(WM_CAPTURECHANGED, WMCaptureChanged)
  VCL_MESSAGE(CM_DIALOGKEY, CMDialogKey)
  VCL_MESSAGE(CM_TEXTCHANGED, CMTextChanged)
  VCL_MESSAGE(CM_FOCUSCHANGED, CMFocusChanged)
VCL_END_MESSAGE_MAP

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
  // The button takes its own capture and makes its own clicks; it paints every pixel of itself.
  FControlStyle = {csSetCaption, csDoubleClicks, csOpaque};
  SetBounds(FLeft, FTop, 75, 25);
  FTabStop = true;
  FColor = clBtnFace;
  FBrush->SetColor(clBtnFace);
  FParentColor = false;
}

void TButton::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.WinClassName = "TButton";
}

void TButton::SetDefault(bool Value) {
  if (FDefault == Value) return;
  FDefault = Value;
  Invalidate();
}

bool TButton::IsActive() const {
  const TWinControl* focused = FindControl(GetFocus());
  if (focused == this) return true;
  if (dynamic_cast<const TButton*>(focused)) return false;
  return FDefault;
}

void TButton::Click() {
  if (TFocusOwner* owner = FocusOwnerOf(this)) owner->SetModalResult(FModalResult);
  TWinControl::Click();
}

void TButton::SetPressed(bool Value) {
  if (FPressed == Value) return;
  FPressed = Value;
  Repaint();
}

// ---- Painting --------------------------------------------------------------------------------------------------

void TButton::WMPaint(TMessage& Message) {
  // The button has no windowless children: csCustomPaint makes the paint go through PaintWindow all the same.
  TControlStateChange customPaint(*this, csCustomPaint);
  TWinControl::Dispatch(Message);
}

void TButton::PaintWindow(HDC DC) {
  TRect r = ClientRect();
  const bool active = IsActive();
  if (active) {
    // The default (or focused) button's extra black frame.
    FrameRect(DC, &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
    r = r.Inflate(-1, -1);
  }
  if (FPressed) {
    FrameRect(DC, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    TRect face = r.Inflate(-1, -1);
    FillRect(DC, &face, GetSysColorBrush(COLOR_BTNFACE));
  } else {
    TRect edge = r;
    DrawEdge(DC, &edge, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  }
  TRect text = ClientRect();
  if (FPressed) text = text.Offset(1, 1);
  {
    // The caption's font and text settings last only for the caption.
    const TSavedDCState captionState(DC);
    SelectObject(DC, Font()->Handle());
    SetBkMode(DC, TRANSPARENT);
    SetTextColor(DC, COLORREF(ColorToRGB(FEnabled ? Font()->Color() : clGrayText)));
    const std::string caption = Caption();
    DrawTextA(DC, caption.c_str(), int(caption.size()), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  if (Focused()) {
    TRect focus = ClientRect().Inflate(-4, -4);
    DrawFocusRect(DC, &focus);
  }
}

// ---- Mouse -----------------------------------------------------------------------------------------------------

// The handlers below call out (focus events, the click, the mouse events of the base class), and any of them may
// free the button: each goes on only while its watch of the button still sees it.

void TButton::WMLButtonDown(TMessage& Message) {
  const TComponentLink self(this);
  if (CanFocus() && !Focused()) SetFocus();
  if (!self.Get()) return;
  FMouseDown = true;
  SetCapture(Handle());  // the window that loses the capture hears of it
  if (!self.Get()) return;
  SetPressed(true);
  TWinControl::Dispatch(Message);
}

void TButton::WMLButtonDblClk(TMessage& Message) {
  // A quick second press is one more press of a push button.
  Message.Msg = WM_LBUTTONDOWN;
  WMLButtonDown(Message);
}

void TButton::WMMouseMove(TMessage& Message) {
  if (FMouseDown) SetPressed(ClientRect().Contains({LoWordSigned(Message.LParam), HiWordSigned(Message.LParam)}));
  TWinControl::Dispatch(Message);
}

void TButton::WMLButtonUp(TMessage& Message) {
  const TComponentLink self(this);
  const bool wasDown = FMouseDown;
  const bool inside = ClientRect().Contains({LoWordSigned(Message.LParam), HiWordSigned(Message.LParam)});
  FMouseDown = false;
  if (GetCapture() == FHandle) ReleaseCapture();  // heard of by a drag this button may have begun
  if (!self.Get()) return;
  SetPressed(false);
  // The click comes before the mouse-up event, as the system's buttons report it.
  if (wasDown && inside) Click();
  if (self.Get()) TWinControl::Dispatch(Message);
}

void TButton::WMCaptureChanged(TMessage& Message) {
  if (FMouseDown && HWND(Message.LParam) != FHandle) {
    FMouseDown = false;
    SetPressed(false);
  }
  TWinControl::Dispatch(Message);
}

// ---- Keyboard --------------------------------------------------------------------------------------------------

void TButton::WMKeyDown(TMessage& Message) {
  if (Message.WParam == WPARAM(VK_SPACE)) {
    if (!FSpaceDown) {
      FSpaceDown = true;
      SetPressed(true);
    }
  }
  TWinControl::Dispatch(Message);
}

void TButton::WMKeyUp(TMessage& Message) {
  if (Message.WParam == WPARAM(VK_SPACE) && FSpaceDown) {
    FSpaceDown = false;
    SetPressed(false);
    const TComponentLink self(this);
    Click();
    if (!self.Get()) return;
  }
  TWinControl::Dispatch(Message);
}

void TButton::WMGetDlgCode(TMessage& Message) {
  Message.Result = DLGC_BUTTON | (IsActive() ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

void TButton::CMDialogKey(TMessage& Message) {
  const bool enter = Message.WParam == WPARAM(VK_RETURN) && IsActive();
  const bool escape = Message.WParam == WPARAM(VK_ESCAPE) && FCancel;
  if ((enter || escape) && (KeyboardShiftState() * TShiftState{ssShift, ssCtrl, ssAlt}).Empty() && CanFocus()) {
    Click();
    Message.Result = 1;
    return;
  }
  TWinControl::Dispatch(Message);
}

void TButton::CMTextChanged(TMessage& /*Message*/) { Invalidate(); }

// When the focus moves, whichever button is now the active one (focused, or the default) shows the frame.
void TButton::CMFocusChanged(TMessage& Message) {
  Invalidate();
  TWinControl::Dispatch(Message);
}

void TButton::WMSetFocus(TMessage& Message) {
  const TComponentLink self(this);
  TWinControl::Dispatch(Message);
  if (!self.Get()) return;
  if (TFocusOwner* owner = FocusOwnerOf(this)) owner->FocusOwnerControl()->NotifyControls(CM_FOCUSCHANGED);
  Invalidate();
}

void TButton::WMKillFocus(TMessage& Message) {
  const TComponentLink self(this);
  TWinControl::Dispatch(Message);
  if (!self.Get()) return;
  FSpaceDown = false;
  SetPressed(false);
  if (TFocusOwner* owner = FocusOwnerOf(this)) owner->FocusOwnerControl()->NotifyControls(CM_FOCUSCHANGED);
  Invalidate();
}

}  // namespace vcl
