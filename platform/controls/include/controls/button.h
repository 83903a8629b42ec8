// TButton: a windowed push button drawn in the classic 3D look: a raised face in clBtnFace, sunken with the text
// moved 1 px while pressed, an extra black frame when it is the default or focused button, and a focus rectangle.
// A click is a left release inside after a press on it, Space released while focused, or Enter while focused (or
// while it is the form's Default button); Escape clicks the Cancel button.
#pragma once

#include "controls/win_control.h"

namespace vcl {

class TButton : public TWinControl {
  VCL_CLASS(TButton, TWinControl)
 public:
  explicit TButton(TComponent* AOwner);

  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  // Set on the form when the button is clicked (a modal form then closes).
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  bool Pressed() const { return FPressed; }

  void Click() override;

  VCL_DECLARE_MESSAGE_MAP

 protected:
  void CreateParams(TCreateParams& Params) override;
  void PaintWindow(HDC DC) override;
  // Whether Enter clicks it: it has the focus, or it is the default and no other button has it.
  bool IsActive() const;

  void WMPaint(TMessage& Message);
  void WMLButtonDown(TMessage& Message);
  void WMLButtonDblClk(TMessage& Message);
  void WMLButtonUp(TMessage& Message);
  void WMMouseMove(TMessage& Message);
  void WMKeyDown(TMessage& Message);
  void WMKeyUp(TMessage& Message);
  void WMGetDlgCode(TMessage& Message);
  void WMSetFocus(TMessage& Message);
  void WMKillFocus(TMessage& Message);
  void WMCaptureChanged(TMessage& Message);
  void CMDialogKey(TMessage& Message);
  void CMTextChanged(TMessage& Message);
  void CMFocusChanged(TMessage& Message);

 private:
  void SetPressed(bool Value);

  bool FDefault = false;
  bool FCancel = false;
  TModalResult FModalResult = mrNone;
  bool FPressed = false;      // drawn pushed in
  bool FMouseDown = false;    // a left press on it is held
  bool FSpaceDown = false;    // Space is held while focused
};

}  // namespace vcl
