/*
 * Draws on a DC that may be bound late, with tools selected into it only when a call needs them. A
 * typical drawing call runs Changing, RequiredState, the gdi function and Changed. RequiredState
 * compares what is asked for with FState, gets a DC from CreateHandle if there is none and selects
 * the missing tools. A change to a tool clears its bit and puts the DC's former object back, so
 * the next call that needs the tool selects it again.
 */
#include "graphics/canvas.h"

#include "base/sysutils.h"
#include "classes/classbuilder.h"
#include "gdi/dc_scope.h"
#include "graphics/colors.h"
#include "graphics/graphic.h"
#include "stretch.h"

namespace vcl {

VCL_CLASS_TABLE(TCanvas)
    .Object("Brush", &TCanvas::Brush)
    .Int("CopyMode", &TCanvas::CopyMode, &TCanvas::SetCopyMode).Default(cmSrcCopy)
    .Object("Font", &TCanvas::Font)
    .Object("Pen", &TCanvas::Pen)
VCL_END_CLASS_TABLE

TCanvas::TCanvas()
    : FFont(std::make_unique<TFont>()), FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()) {
  FFont->OnChange = TNotifyEvent([this](TObject*) { FontChanged(); });
  FPen->OnChange = TNotifyEvent([this](TObject*) { PenChanged(); });
  FBrush->OnChange = TNotifyEvent([this](TObject*) { BrushChanged(); });
}

TCanvas::~TCanvas() {
  // The tools' handles can only be deleted once no DC holds them.
  SetHandle(nullptr);
}

// Announces a change before giving out the DC, since the caller may draw on it directly. No
// Changed follows, so OnChange does not report such drawing.
HDC TCanvas::Handle() {
  Changing();
  RequiredState(csAllValid);
  return FHandle;
}

void TCanvas::SetHandle(HDC dc) {
  if (dc == FHandle) return;
  if (FHandle != nullptr) {
    // Must come before FHandle is cleared, because the former objects go back into that DC. It
    // also clears the tool bits, so the next DC starts with none selected.
    DeselectHandles();
    TPoint pos;
    if (GetCurrentPositionEx(FHandle, &pos)) FPenPos = pos;
    FHandle = nullptr;
    FState.Exclude(csHandleValid);
  }
  if (dc != nullptr) {
    FState.Include(csHandleValid);
    FHandle = dc;
    // The pen position belongs to the DC, so it is carried over: a pen left at (10, 20) on the old
    // DC starts at (10, 20) on this one.
    MoveToEx(FHandle, FPenPos.X, FPenPos.Y, nullptr);
  }
}

void TCanvas::Lock() { ++FLockCount; }

void TCanvas::Unlock() {
  // A surplus Unlock is ignored, so the count stays at 0 and TryLock still works.
  if (FLockCount > 0) --FLockCount;
}

bool TCanvas::TryLock() {
  if (FLockCount != 0) return false;
  Lock();
  return true;
}

void TCanvas::RequiredState(TCanvasState state) {
  // Only the missing parts cost work: asked for handle, pen and brush with handle and brush in
  // place, needed is just the pen. Tool bits are set only while a DC is bound, so with no DC every
  // tool asked for is in needed.
  const TCanvasState needed = state - FState;
  if (needed.Empty()) return;
  if (needed.Contains(csHandleValid)) {
    CreateHandle();
    // CreateHandle returns nothing; it succeeds by binding a DC through SetHandle, so FHandle
    // tells the outcome.
    if (FHandle == nullptr) throw EInvalidOperation(strings::SNoCanvasHandle);
  }
  // Each tool counts as selected as soon as it is, so a failure part way leaves nothing unaccounted in the DC.
  if (needed.Contains(csFontValid)) {
    SelectFont();
    FState.Include(csFontValid);
  }
  if (needed.Contains(csPenValid)) {
    SelectPen();
    FState.Include(csPenValid);
  }
  if (needed.Contains(csBrushValid)) {
    SelectBrush();
    FState.Include(csBrushValid);
  }
}

void TCanvas::SelectFont() {
  HGDIOBJ old = SelectObject(FHandle, FFont->Handle());
  // Only the first object found in the DC is remembered, until PutBack clears the field; a later
  // selection must not overwrite it with one of the canvas's own.
  if (FOldFont == nullptr) FOldFont = old;
  // The colour lives in the DC and not in the font handle, so a mere colour change must also lead
  // here; FontChanged clears the bit to bring that about.
  SetTextColor(FHandle, COLORREF(ColorToRGB(FFont->Color())));
}

void TCanvas::SelectPen() {
  HGDIOBJ old = SelectObject(FHandle, FPen->Handle());
  if (FOldPen == nullptr) FOldPen = old;
  SetROP2(FHandle, PenModeToROP2(FPen->Mode()));
}

void TCanvas::SelectBrush() {
  HGDIOBJ old = SelectObject(FHandle, FBrush->Handle());
  if (FOldBrush == nullptr) FOldBrush = old;
  // The background of text and styled lines: the brush colour behind a solid brush, nothing behind a clear one.
  const COLORREF color = COLORREF(ColorToRGB(FBrush->Color()));
  if (FBrush->Style() == bsSolid) {
    SetBkColor(FHandle, color);
    SetBkMode(FHandle, OPAQUE);
  } else {
    // The inverted colour with the top byte kept 0: 0x00FF0000 gives 0x0000FFFF.
    SetBkColor(FHandle, ~color & 0x00FFFFFF);
    SetBkMode(FHandle, TRANSPARENT);
  }
}

namespace {
// Puts back what a DC held before the canvas selected its own object; a DC that held none gets the stock one,
// so the canvas's object is free to be deleted either way.
void PutBack(HDC dc, HGDIOBJ& old, int stock) {
  SelectObject(dc, old != nullptr ? old : GetStockObject(stock));
  old = nullptr;
}
}  // namespace

void TCanvas::DeselectHandles() {
  if (FHandle == nullptr) return;
  // The bits guard the DC's own objects: for a tool that was not selected the saved object is
  // null, and PutBack would put a stock object in place of what the DC holds.
  if (FState.Contains(csFontValid)) PutBack(FHandle, FOldFont, SYSTEM_FONT);
  if (FState.Contains(csPenValid)) PutBack(FHandle, FOldPen, BLACK_PEN);
  if (FState.Contains(csBrushValid)) PutBack(FHandle, FOldBrush, WHITE_BRUSH);
  FState -= TCanvasState{csFontValid, csPenValid, csBrushValid};
}

// With the bit clear the DC holds nothing of this tool, and there may be no DC at all, so there is
// nothing to undo. Otherwise the old font leaves the DC here, before TGraphicsObject deletes its
// handle. PenChanged and BrushChanged work the same way.
void TCanvas::FontChanged() {
  if (!FState.Contains(csFontValid)) return;
  FState.Exclude(csFontValid);
  PutBack(FHandle, FOldFont, SYSTEM_FONT);
}

void TCanvas::PenChanged() {
  if (!FState.Contains(csPenValid)) return;
  FState.Exclude(csPenValid);
  PutBack(FHandle, FOldPen, BLACK_PEN);
}

void TCanvas::BrushChanged() {
  if (!FState.Contains(csBrushValid)) return;
  FState.Exclude(csBrushValid);
  PutBack(FHandle, FOldBrush, WHITE_BRUSH);
}

TPoint TCanvas::PenPos() {
  RequiredState({csHandleValid});
  TPoint pos;
  GetCurrentPositionEx(FHandle, &pos);
  return pos;
}

void TCanvas::MoveTo(int x, int y) {
  RequiredState({csHandleValid});
  MoveToEx(FHandle, x, y, nullptr);
}

void TCanvas::LineTo(int x, int y) {
  Changing();
  // The brush is needed too, because SelectBrush sets the background colour and mode that show in
  // the gaps of a styled line.
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  ::vcl::LineTo(FHandle, x, y);
  Changed();
}

void TCanvas::FillRect(const TRect& r) {
  Changing();
  RequiredState({csHandleValid, csBrushValid});
  ::vcl::FillRect(FHandle, &r, FBrush->Handle());
  Changed();
}

void TCanvas::FrameRect(const TRect& r) {
  Changing();
  RequiredState({csHandleValid, csBrushValid});
  ::vcl::FrameRect(FHandle, &r, FBrush->Handle());
  Changed();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  Changing();
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  ::vcl::Rectangle(FHandle, x1, y1, x2, y2);
  Changed();
}

void TCanvas::DrawFocusRect(const TRect& r) {
  Changing();
  RequiredState({csHandleValid, csBrushValid});
  ::vcl::DrawFocusRect(FHandle, &r);
  Changed();
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  Changing();
  RequiredState({csHandleValid, csFontValid, csBrushValid});
  TextOutA(FHandle, x, y, text.data(), int(text.size()));
  TSize size;
  GetTextExtentPoint32A(FHandle, text.data(), int(text.size()), &size);
  // The end of the text is worked out from its measured width: text 35 wide at x = 10 leaves the
  // pen at (45, y).
  MoveToEx(FHandle, x + size.cx, y, nullptr);
  Changed();
}

void TCanvas::TextRect(const TRect& r, int x, int y, const std::string& text) {
  Changing();
  RequiredState({csHandleValid, csFontValid, csBrushValid});
  {
    // Clipped to r and without a text background for this call only: the DC's own clip and mode come back.
    const TSavedDCState callState(FHandle);
    IntersectClipRect(FHandle, r.Left, r.Top, r.Right, r.Bottom);
    if (FBrush->Style() == bsSolid) ::vcl::FillRect(FHandle, &r, FBrush->Handle());
    SetBkMode(FHandle, TRANSPARENT);
    TextOutA(FHandle, x, y, text.data(), int(text.size()));
  }
  // The scope has closed by now, so OnChange handlers find the DC's own clip and background mode
  // restored.
  Changed();
}

TSize TCanvas::TextExtent(const std::string& text) {
  RequiredState({csHandleValid, csFontValid});
  TSize size;
  GetTextExtentPoint32A(FHandle, text.data(), int(text.size()), &size);
  return size;
}

void TCanvas::Draw(int x, int y, TGraphic* graphic) {
  if (graphic == nullptr || graphic->Empty()) return;
  Changing();
  RequiredState({csHandleValid});
  // Only a DC is ensured here; the graphic asks this canvas for more if it needs it. A TBitmap
  // calls Handle, which fires OnChanging a second time. Passing the graphic's own size makes
  // TBitmap take its unscaled path.
  graphic->Draw(this, Bounds(x, y, graphic->Width(), graphic->Height()));
  Changed();
}

void TCanvas::StretchDraw(const TRect& r, TGraphic* graphic) {
  if (graphic == nullptr || graphic->Empty()) return;
  Changing();
  RequiredState({csHandleValid});
  graphic->Draw(this, r);
  Changed();
}

void TCanvas::CopyRect(const TRect& dest, TCanvas* canvas, const TRect& source) {
  Changing();
  RequiredState({csHandleValid, csFontValid, csBrushValid});
  // The source canvas must not be null. It may have no DC yet: a bitmap's canvas makes its memory
  // DC here. It is only read, so its Changing and Changed are not called.
  canvas->RequiredState({csHandleValid, csBrushValid});
  StretchCopy(FHandle, dest, canvas->FHandle, source, FCopyMode);
  Changed();
}

TColor TCanvas::Pixels(int x, int y) {
  RequiredState({csHandleValid});
  return TColor(GetPixel(FHandle, x, y));
}

void TCanvas::SetPixels(int x, int y, TColor color) {
  Changing();
  RequiredState({csHandleValid, csPenValid});
  // A system colour is resolved before it is stored, so Pixels gives back a literal RGB value and
  // not the system colour's identifier.
  SetPixel(FHandle, x, y, COLORREF(ColorToRGB(color)));
  Changed();
}

TRect TCanvas::ClipRect() {
  RequiredState({csHandleValid});
  TRect r;
  GetClipBox(FHandle, &r);
  return r;
}

void TCanvas::Refresh() { DeselectHandles(); }

void TCanvas::Changing() { OnChanging(this); }

void TCanvas::Changed() { OnChange(this); }

}  // namespace vcl
