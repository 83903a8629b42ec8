// TCustomForm and TForm: top-level windows titled by Caption at Left, Top, whose Width and Height are the outer
// size with the classic frame (at 96 dpi 4 px each side, a 19-px caption: the client area is 8 px narrower and 27 px
// shorter; scaled at other resolutions). A form class with a form description reads it in its constructor (see
// InitInheritedComponent); a description laid out at another resolution is scaled then (ReadState).
#pragma once

#include <cstdint>
#include <vector>

#include "controls/focus_owner.h"
#include "controls/scrolling.h"

namespace vcl {

enum TCloseAction : int { caNone, caHide, caFree, caMinimize };
using TCloseEvent = TEvent<TObject* /*Sender*/, TCloseAction& /*Action*/>;
using TCloseQueryEvent = TEvent<TObject* /*Sender*/, bool& /*CanClose*/>;

enum TWindowState : int { wsNormal, wsMinimized, wsMaximized };
enum TPosition : int { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
                       poMainFormCenter, poOwnerFormCenter };
enum TBorderIcon : int { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
enum TFormStyle : int { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };

class TCustomForm : public TScrollingWinControl, public TFocusOwner {
  VCL_CLASS(TCustomForm, TScrollingWinControl)
 public:
  // Constructs the form empty (the classic CreateNew): hidden, 320 x 240 at 0, 0, clBtnFace, the screen's
  // resolution. A form class that has a form description calls InitInheritedComponent() at the end of its own
  // constructor, so that its published fields exist when the reader sets them.
  explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;
  void BeforeDestruction() override;

  // Shows the form (and brings it to the front, with the focus on the active control or the first tab stop).
  void Show();
  void Hide() { SetVisible(false); }
  // Asks OnCloseQuery, then OnClose; closing the main form terminates the application, another one hides it
  // (or frees it with caFree). A modal form only sets ModalResult to mrCancel.
  void Close();
  bool CloseQuery();
  // Frees the form once the messages already queued for it are handled (caFree, or from its own handlers).
  void Release();
  // Shows the form modally: every other top-level window is disabled until ModalResult is set; gives it.
  TModalResult ShowModal();
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) override { FModalResult = Value; }

  TWinControl* ActiveControl() const { return FActiveControl; }
  // Focuses the control when the form is active; otherwise it takes the focus when the form is next shown.
  void SetActiveControl(TWinControl* Control);
  bool Active() const;
  // Makes Control the active control and gives its window the focus.
  void FocusControl(TWinControl* Control) override;
  // Told by a control of the form whose window took the focus: it is the active control now (nothing is focused).
  void SetFocusedControl(TWinControl* Control) override;
  // Told by a control that is going, leaving or being disabled: when the active control is Control or lies inside
  // it, the form has no active control any more.
  void DefocusControl(TWinControl* Control) override;
  TWinControl* FocusOwnerControl() override { return this; }

  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons Value);
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition Value) { FPosition = Value; }
  // Minimised, maximised or normal; follows what the window manager (or the caption's buttons) did to the window.
  TWindowState WindowState() const { return FWindowState; }
  void SetWindowState(TWindowState Value);
  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle Value) { FFormStyle = Value; }
  bool KeyPreview() const override { return FKeyPreview; }
  void SetKeyPreview(bool Value) { FKeyPreview = Value; }
  // The resolution the layout was made at, and the form font's text height then; read and kept.
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int Value) { FPixelsPerInch = Value; }
  int TextHeight() const { return FTextHeight; }
  void SetTextHeight(int Value) { FTextHeight = Value; }
  bool Scaled() const { return FScaled; }
  void SetScaled(bool Value) { FScaled = Value; }
  // False: OnCreate comes after the whole construction, description included.
  bool OldCreateOrder() const { return FOldCreateOrder; }
  void SetOldCreateOrder(bool Value) { FOldCreateOrder = Value; }
  // The window's icon: 32-bit 0x00RRGGBB pixels with a transparency mask. Forms take the application icon
  // (resource MAINICON) unless given one.
  void SetIcon(int Width, int Height, std::vector<std::uint32_t> Pixels);
  // Without a window yet, the frame of the border style is taken off.
  void SetClientSize(int AWidth, int AHeight) override;

  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnPaint;

  VCL_DECLARE_MESSAGE_MAP

 protected:
  // Reads the built-in form description named after the class in upper case (TForm1 -> "TFORM1") into this
  // form, then fires OnCreate (unless OldCreateOrder). Raises EResNotFound "Resource %s not found" without one.
  void InitInheritedComponent();
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void UpdateShowing() override;
  TRect GetClientRect() const override;
  virtual void DoClose(TCloseAction& Action);
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoCreate();
  // The frame around the client area for the form's style: left/right and top/bottom widths, at the display's
  // resolution or at another one.
  TRect FrameWidths() const;
  TRect FrameWidthsForDpi(int Dpi) const;
  // After reading: a description stored at another PixelsPerInch is scaled to the screen's when Scaled is True
  // (client size, children, scroll bars, fonts; PixelsPerInch and TextHeight then are the screen's).
  void ReadState(TReader& Reader) override;
  // The client size scales, Left and Top stay: a form's frame is the display's, not the layout's.
  void ChangeScale(int M, int D) override;

  void WMClose(TMessage& Message);
  void WMSize(TMessage& Message);
  void WMSetFocus(TMessage& Message);
  void WMActivate(TMessage& Message);
  void CMDialogKey(TMessage& Message);
  void CMRelease(TMessage& Message);

 private:
  void ApplyIcon();

  TWinControl* FActiveControl = nullptr;
  TFormBorderStyle FBorderStyle = bsSizeable;
  TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
  TPosition FPosition = poDesigned;
  TWindowState FWindowState = wsNormal;
  TFormStyle FFormStyle = fsNormal;
  bool FKeyPreview = false;
  int FPixelsPerInch = 96;
  int FTextHeight = 0;
  bool FScaled = true;
  bool FOldCreateOrder = false;
  TModalResult FModalResult = mrNone;
  bool FModal = false;
  // ShowModal's showing: modal and shown for the length of a scope; at its end, on every path, no longer modal, then
  // hidden while it has a window. A form freed meanwhile (by a handler the modal loop ran) is left alone.
  class TModalShowing;
  int FIconWidth = 0, FIconHeight = 0;
  std::vector<std::uint32_t> FIconPixels;
};

// The form (TCustomForm) that holds Control, or nullptr.
TCustomForm* GetParentForm(TControl* Control);

class TForm : public TCustomForm {
  VCL_CLASS(TForm, TCustomForm)
 public:
  using TCustomForm::TCustomForm;
};

}  // namespace vcl
