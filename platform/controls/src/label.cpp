// TLabel: the caption drawn with DrawTextA, its alignment, layout, word wrap and automatic size.
#include "controls/label.h"

#include "controls/published.h"
#include "controls/win_control.h"
#include "gdi/dc_scope.h"
#include "graphics/canvas_scope.h"
#include "graphics/colors.h"

namespace vcl {

// Measures and paints a windowless text control. Both jobs go through DoDrawText with the flags
// from DrawTextFlags: AdjustBounds adds DT_CALCRECT to turn the text into a size, and Paint draws
// the text where the layout puts it. Setters that can change the text's extent call AdjustBounds,
// while those that only move the text or change its background just invalidate. Sizing is held
// back while the component is being read, and Loaded makes up for it.
VCL_CLASS_TABLE(TLabel)
    VCL_ROW_ALIGN(TLabel)
    .Enum("Alignment", &TLabel::Alignment, &TLabel::SetAlignment, AlignmentNames).Default(taLeftJustify)
    VCL_ROW_ANCHORS(TLabel)
    VCL_ROW_AUTOSIZE(TLabel).Default(true)
    VCL_ROW_BIDIMODE(TLabel)
    VCL_ROW_CAPTION(TLabel)
    VCL_ROW_COLOR(TLabel)
    VCL_ROW_CONSTRAINTS(TLabel)
    VCL_ROW_DRAGCURSOR(TLabel)
    VCL_ROW_DRAGKIND(TLabel)
    VCL_ROW_DRAGMODE(TLabel)
    VCL_ROW_ENABLED(TLabel)
    .Component("FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl)
    VCL_ROW_FONT(TLabel)
    VCL_ROW_PARENTBIDIMODE(TLabel)
    VCL_ROW_PARENTCOLOR(TLabel)
    VCL_ROW_PARENTFONT(TLabel)
    VCL_ROW_PARENTSHOWHINT(TLabel)
    VCL_ROW_POPUPMENU(TLabel)
    .Bool("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar).Default(true)
    VCL_ROW_SHOWHINT(TLabel)
    .Bool("Transparent", &TLabel::Transparent, &TLabel::SetTransparent).Default(false)
    .Enum("Layout", &TLabel::Layout, &TLabel::SetLayout, TextLayoutNames).Default(tlTop)
    VCL_ROW_VISIBLE(TLabel)
    .Bool("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap).Default(false)
    VCL_ROW_EVENT(TLabel, OnClick)
    VCL_ROW_EVENT(TLabel, OnContextPopup)
    VCL_ROW_EVENT(TLabel, OnDblClick)
    VCL_ROW_EVENT(TLabel, OnDragDrop)
    VCL_ROW_EVENT(TLabel, OnDragOver)
    VCL_ROW_EVENT(TLabel, OnEndDock)
    VCL_ROW_EVENT(TLabel, OnEndDrag)
    VCL_ROW_EVENT(TLabel, OnMouseDown)
    VCL_ROW_EVENT(TLabel, OnMouseMove)
    VCL_ROW_EVENT(TLabel, OnMouseUp)
    VCL_ROW_EVENT(TLabel, OnStartDock)
    VCL_ROW_EVENT(TLabel, OnStartDrag)
VCL_END_CLASS_TABLE

VCL_BEGIN_MESSAGE_MAP(TLabel)
  VCL_MESSAGE(CM_TEXTCHANGED, CMTextChanged)
  VCL_MESSAGE(CM_FONTCHANGED, CMFontChanged)
VCL_END_MESSAGE_MAP

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  FControlStyle += csOpaque;
  FControlStyle += csReplicatable;
  SetBounds(0, 0, 65, 17);
  FAutoSize = true;
}

void TLabel::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Invalidate();
}

void TLabel::SetLayout(TTextLayout Value) {
  if (FLayout == Value) return;
  FLayout = Value;
  Invalidate();
}

void TLabel::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  AdjustBounds();
  Invalidate();
}

void TLabel::SetShowAccelChar(bool Value) {
  if (FShowAccelChar == Value) return;
  FShowAccelChar = Value;
  AdjustBounds();
  Invalidate();
}

void TLabel::SetTransparent(bool Value) {
  if (Transparent() == Value) return;
  // The parent's paint cycle cuts csOpaque children out of its background erase, so the flag may
  // be set only while Paint fills the whole box; otherwise stale pixels would show behind the
  // text.
  if (Value) {
    FControlStyle -= csOpaque;
  } else {
    FControlStyle += csOpaque;
  }
  Invalidate();
}

void TLabel::SetAutoSize(bool Value) {
  if (FAutoSize == Value) return;
  FAutoSize = Value;
  // Switching off keeps the current size, because AdjustBounds then returns at once.
  AdjustBounds();
}

void TLabel::SetFocusControl(TWinControl* Value) {
  if (FFocusControl == Value) return;
  // The control is not owned. The free notification lets Notification clear the pointer when the
  // control goes away, so it has to move along with the pointer.
  if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
  FFocusControl = Value;
  if (Value) Value->FreeNotification(this);
}

void TLabel::Notification(TComponent* AComponent, TOperation Operation) {
  TGraphicControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

UINT TLabel::DrawTextFlags() const {
  // Indexed by FAlignment, so the entries must stay in the order of the enum: left, right, center.
  static constexpr UINT kAlignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  UINT flags = DT_EXPANDTABS | kAlignments[FAlignment];
  if (FWordWrap) flags |= DT_WORDBREAK;
  if (!FShowAccelChar) flags |= DT_NOPREFIX;
  return flags;
}

void TLabel::DoDrawText(TRect& Rect, UINT Flags) {
  std::string text = Caption();
  // Measuring an empty caption gives the height of one line.
  if ((Flags & DT_CALCRECT) && (text.empty() || (FShowAccelChar && text == "&"))) text += ' ';
  if (!FShowAccelChar) Flags |= DT_NOPREFIX;
  TCanvas& canvas = *Canvas();
  canvas.SetFont(Font());
  const HDC dc = canvas.Handle();
  // With an opaque background mode the text cells would cover the fill, and the shadow copy of
  // disabled text would wipe out the highlight under it.
  SetBkMode(dc, TRANSPARENT);
  // Measuring skips the embossing, so a disabled label gets the same size as an enabled one.
  if (!FEnabled && !(Flags & DT_CALCRECT)) {
    // Disabled text: embossed, a highlight copy 1 px down and right under a shadow copy.
    TRect shifted = Rect.Offset(1, 1);
    SetTextColor(dc, COLORREF(ColorToRGB(clBtnHighlight)));
    DrawTextA(dc, text.c_str(), int(text.size()), &shifted, Flags);
    SetTextColor(dc, COLORREF(ColorToRGB(clBtnShadow)));
  }
  DrawTextA(dc, text.c_str(), int(text.size()), &Rect, Flags);
}

void TLabel::Paint() {
  TCanvas& canvas = *Canvas();
  const TRect client = ClientRect();
  if (!Transparent()) {
    canvas.Brush()->SetColor(FColor);
    canvas.Brush()->SetStyle(bsSolid);
    canvas.FillRect(client);
  }
  canvas.Brush()->SetStyle(bsClear);
  TRect r = client;
  const UINT flags = DrawTextFlags();
  if (FLayout != tlTop) {
    TRect calc = r;
    DoDrawText(calc, flags | DT_CALCRECT);
    // With a height of 50 and text 20 high, room is 30: bottom layout shifts by 30, centred by 15.
    // Text taller than the label gives a negative room and moves up, losing its top lines first.
    const long long room = (long long)FHeight - calc.Bottom;  // any height a description holds
    const int dy = ClampToInt(FLayout == tlBottom ? room : room / 2);
    r = r.Offset(0, dy);
  }
  DoDrawText(r, flags);
}

void TLabel::AdjustBounds() {
  // During reading the caption, font and bounds may be only partly set, so a size taken now could
  // be wrong.
  if (!FAutoSize || ComponentState().Contains(csReading) || ComponentState().Contains(csLoading)) return;
  // The client width goes in as the wrap limit for DT_WORDBREAK; DT_CALCRECT then replaces the
  // rectangle's extent with the measured one.
  TRect r = ClientRect();
  {
    // Measured on a memory DC: only the font's metrics matter.
    const TCompatibleDC dc(nullptr);
    if (!dc.DC()) return;
    const TCanvasBinding binding(*Canvas(), dc.DC());
    DoDrawText(r, DrawTextFlags() | DT_CALCRECT);
  }
  int left = FLeft;
  // Wrapped text keeps the width it was wrapped to and only the height follows the text.
  const int width = FWordWrap ? FWidth : r.Right;
  // Keeps the right edge in place: left 100 and width 65 shrinking to 40 give left 125, so the
  // edge stays at 165.
  if (FAlignment == taRightJustify) left = ClampToInt((long long)left + FWidth - width);
  SetBounds(left, FTop, width, r.Bottom);
}

void TLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustBounds();
}

void TLabel::CMTextChanged(TMessage& /*Message*/) {
  // Asked for separately because AdjustBounds does nothing with automatic size off, and the new
  // text may measure the same as the old.
  Invalidate();
  AdjustBounds();
}

void TLabel::CMFontChanged(TMessage& Message) {
  TGraphicControl::Dispatch(Message);
  AdjustBounds();
}

}  // namespace vcl
