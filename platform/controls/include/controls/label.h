// TLabel: a windowless text control. It draws its caption with DrawTextA (word-wrapped with WordWrap, with the
// ampersand as the accelerator prefix while ShowAccelChar), on its Color unless Transparent, and with AutoSize it
// takes the size of its text (with WordWrap the width stays and the height follows).
#pragma once

#include "controls/graphic_control.h"

namespace vcl {

class TLabel : public TGraphicControl {
  VCL_CLASS(TLabel, TGraphicControl)
 public:
  explicit TLabel(TComponent* AOwner);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool Value);
  // Without a background of its own the label is not opaque, and its parent draws under it.
  bool Transparent() const { return !ControlStyle().Contains(csOpaque); }
  void SetTransparent(bool Value);
  void SetAutoSize(bool Value) override;
  // The windowed control that an accelerator of the caption focuses; only stored.
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* Value);
  void Notification(TComponent* AComponent, TOperation Operation) override;

  // The DrawTextA flags of the caption for a paint (DT_CALCRECT added for measuring).
  UINT DrawTextFlags() const;

  VCL_DECLARE_MESSAGE_MAP

 protected:
  void Paint() override;
  void Loaded() override;
  // Draws (or with DT_CALCRECT measures) the caption into Rect on Canvas.
  void DoDrawText(TRect& Rect, UINT Flags);
  // With AutoSize: the size of the text, measured on a screen DC.
  void AdjustBounds();

  void CMTextChanged(TMessage& Message);
  void CMFontChanged(TMessage& Message);

 private:
  TAlignment FAlignment = taLeftJustify;
  TTextLayout FLayout = tlTop;
  bool FWordWrap = false;
  bool FShowAccelChar = true;
  TWinControl* FFocusControl = nullptr;
};

}  // namespace vcl
