// TCanvas: drawing with a pen, a brush and a font on a device context. The canvas selects its tools into the DC
// when a drawing call first needs them and takes them out again when a tool changes or the DC is unbound.
#pragma once

#include <memory>
#include <string>

#include "base/types.h"
#include "classes/events.h"
#include "classes/persistent.h"
#include "classes/set.h"
#include "gdi/gdi.h"
#include "graphics/brush.h"
#include "graphics/font.h"
#include "graphics/pen.h"

namespace vcl {

class TGraphic;

// What a canvas has in place on its DC; a drawing call asks for the parts it needs (RequiredState).
enum TCanvasStates : int { csHandleValid, csFontValid, csPenValid, csBrushValid };
using TCanvasState = TSet<TCanvasStates>;
inline constexpr TCanvasState csAllValid{csHandleValid, csFontValid, csPenValid, csBrushValid};

// Raster operation of CopyRect and Draw.
using TCopyMode = DWORD;
inline constexpr TCopyMode cmSrcCopy = SRCCOPY;

// Text output flags of a canvas are ExtTextOut's ETO_xxx (gdi.h); the right-to-left flag follows the control's
// reading order.

class TCanvas : public TPersistent {
  VCL_CLASS(TCanvas, TPersistent)
 public:
  TCanvas();
  ~TCanvas() override;

  // The bound DC, with the pen, brush and font selected into it. When none is bound, CreateHandle is asked for
  // one; a plain TCanvas has no way to get one and raises EInvalidOperation "Canvas does not allow drawing".
  HDC Handle();
  // Binds the canvas to dc. Unbinding (nullptr, or binding another DC) first puts back the objects that the DC
  // had before the canvas selected its own, and keeps the pen position for the next DC.
  void SetHandle(HDC dc);
  bool HandleAllocated() const { return FHandle != nullptr; }

  // A counted lock, taken again freely by the one GUI thread. A locked control canvas keeps its DC when the
  // cached ones are released after a message.
  void Lock();
  void Unlock();
  // Takes the lock only when nobody holds it.
  bool TryLock();
  int LockCount() const { return FLockCount; }

  TFont* Font() const { return FFont.get(); }
  TPen* Pen() const { return FPen.get(); }
  TBrush* Brush() const { return FBrush.get(); }
  // The setters copy the given tool's settings (Assign); the canvas keeps its own objects.
  void SetFont(TFont* value) { FFont->Assign(value); }
  void SetPen(TPen* value) { FPen->Assign(value); }
  void SetBrush(TBrush* value) { FBrush->Assign(value); }
  TCopyMode CopyMode() const { return FCopyMode; }
  void SetCopyMode(TCopyMode value) { FCopyMode = value; }
  int TextFlags() const { return FTextFlags; }
  void SetTextFlags(int value) { FTextFlags = value; }

  TPoint PenPos();
  void SetPenPos(TPoint value) { MoveTo(value.X, value.Y); }
  void MoveTo(int x, int y);
  // Draws from the pen position to (x, y) with the pen, leaving (x, y) itself undrawn; the pen moves there.
  void LineTo(int x, int y);

  // Fills r with the brush. A solid brush leaves the DC in OPAQUE background mode with the brush colour as the
  // background colour; a clear one leaves it TRANSPARENT.
  void FillRect(const TRect& r);
  void FrameRect(const TRect& r);
  void Rectangle(int x1, int y1, int x2, int y2);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  void DrawFocusRect(const TRect& r);

  // Text at (x, y), top-left aligned, in the font's colour; the pen position moves to the end of the text.
  void TextOut(int x, int y, const std::string& text);
  // Text at (x, y) clipped to r; with a solid brush r is filled with the brush first.
  void TextRect(const TRect& r, int x, int y, const std::string& text);
  TSize TextExtent(const std::string& text);
  int TextWidth(const std::string& text) { return TextExtent(text).cx; }
  int TextHeight(const std::string& text) { return TextExtent(text).cy; }

  // Draws the graphic at its own size with its top-left corner at (x, y); nothing for an empty graphic.
  void Draw(int x, int y, TGraphic* graphic);
  // Draws the graphic scaled into r.
  void StretchDraw(const TRect& r, TGraphic* graphic);
  // Copies source of canvas into dest of this canvas with CopyMode, scaling when the sizes differ.
  void CopyRect(const TRect& dest, TCanvas* canvas, const TRect& source);

  // The colour at (x, y) (CLR_INVALID outside the DC's surface or clip) and setting one pixel.
  TColor Pixels(int x, int y);
  void SetPixels(int x, int y, TColor color);
  // The bounds of the area drawing reaches, in logical coordinates.
  TRect ClipRect();
  // Takes the pen, brush and font out of the DC; the next drawing call selects them again.
  void Refresh();
  // Which of the DC and the tools are in place at the moment.
  TCanvasState State() const { return FState; }

  // Around every drawing call: OnChanging before, OnChange after.
  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;
  virtual void Changing();
  virtual void Changed();

 protected:
  // Asked for a DC when a drawing call needs one and none is bound; binds it with SetHandle. The plain canvas
  // has none to give.
  virtual void CreateHandle() {}
  // Makes sure the parts of state are in place: a DC (CreateHandle), and the tools selected into it.
  void RequiredState(TCanvasState state);
  HDC BoundHandle() const { return FHandle; }

 private:
  void SelectFont();
  void SelectPen();
  void SelectBrush();
  void DeselectHandles();
  void FontChanged();
  void PenChanged();
  void BrushChanged();

  HDC FHandle = nullptr;
  TCanvasState FState;
  std::unique_ptr<TFont> FFont;
  std::unique_ptr<TPen> FPen;
  std::unique_ptr<TBrush> FBrush;
  // What the DC held before the canvas selected its own objects; put back when they are taken out.
  HGDIOBJ FOldFont = nullptr;
  HGDIOBJ FOldPen = nullptr;
  HGDIOBJ FOldBrush = nullptr;
  TPoint FPenPos;
  TCopyMode FCopyMode = cmSrcCopy;
  int FTextFlags = 0;
  int FLockCount = 0;
};

}  // namespace vcl
