// Pens, brushes, stock objects and the handle rules shared by every kind of object.
#include <cstring>

#include "device_context.h"
#include "font.h"
#include "gdi_object.h"

namespace vcl {

namespace {

// The kind tag is the only check before an unchecked static_cast, so `kind` must be the tag that
// T's constructor sets. Null and objects of another kind both give nullptr, which lets callers
// validate a handle in one test.
template <class T>
T* As(HGDIOBJ obj, DWORD kind) {
  return obj && obj->Kind == kind ? static_cast<T*>(obj) : nullptr;
}

// With no buffer the answer is the size needed. Otherwise at most `size` bytes are copied, so a
// `size` of 4 gets the first 4 bytes of the record and returns 4.
int CopyOut(const void* record, int recordSize, int size, void* out) {
  if (!out) return recordSize;
  if (size <= 0) return 0;
  const int n = size < recordSize ? size : recordSize;
  std::memcpy(out, record, std::size_t(n));
  return n;
}

TPenObject* MakeStockPen(int style, COLORREF color) {
  auto* pen = new TPenObject;
  pen->Style = style;
  pen->Color = color;
  pen->Stock = true;
  return pen;
}

TBrushObject* MakeStockBrush(UINT style, COLORREF color) {
  auto* brush = new TBrushObject;
  brush->Style = style;
  brush->Color = color;
  brush->Stock = true;
  return brush;
}

// Stock objects live for the whole program; they are made on first use and never freed.
HGDIOBJ StockRasterObject(int index) {
  // An entry's position is the index callers pass, so the order must not change: 5 is the hollow
  // brush, 6 the white pen and 8 the null pen. The first call builds all nine, whatever index it
  // asks for.
  static HGDIOBJ const objects[] = {
      MakeStockBrush(BS_SOLID, 0xFFFFFF), MakeStockBrush(BS_SOLID, 0xC0C0C0), MakeStockBrush(BS_SOLID, 0x808080),
      MakeStockBrush(BS_SOLID, 0x404040), MakeStockBrush(BS_SOLID, 0x000000), MakeStockBrush(BS_NULL, 0),
      MakeStockPen(PS_SOLID, 0xFFFFFF),   MakeStockPen(PS_SOLID, 0x000000),   MakeStockPen(PS_NULL, 0)};
  if (index < 0 || index >= int(sizeof(objects) / sizeof(objects[0]))) return nullptr;
  return objects[index];
}

}  // namespace

TPenObject* AsPen(HGDIOBJ obj) { return As<TPenObject>(obj, OBJ_PEN); }
TBrushObject* AsBrush(HGDIOBJ obj) { return As<TBrushObject>(obj, OBJ_BRUSH); }
TRegionObject* AsRegion(HGDIOBJ obj) { return As<TRegionObject>(obj, OBJ_REGION); }
TBitmapObject* AsBitmap(HGDIOBJ obj) { return As<TBitmapObject>(obj, OBJ_BITMAP); }

void AddSelection(HGDIOBJ obj) {
  if (obj) ++obj->SelectCount;
}

// Each call must pair with an earlier AddSelection, as the count has no lower bound here. A bitmap
// still held by a saved DC state keeps SelectedInto until the last holder lets go.
void ReleaseSelection(HGDIOBJ obj) {
  if (!obj) return;
  --obj->SelectCount;
  if (obj->SelectCount == 0)
    if (TBitmapObject* bitmap = AsBitmap(obj)) bitmap->SelectedInto = nullptr;
}

HPEN CreatePen(int style, int width, COLORREF color) {
  if (style != PS_SOLID && style != PS_DASH && style != PS_DOT && style != PS_NULL) return nullptr;
  auto* pen = new TPenObject;
  pen->Style = style;
  // Widths of zero or less are stored as 1, and GetObjectA reports that stored value.
  pen->Width = width < 1 ? 1 : width;
  pen->Color = color;
  return pen;
}

HPEN CreatePenIndirect(const LOGPEN* lp) {
  return lp ? CreatePen(int(lp->lopnStyle), lp->lopnWidth.X, lp->lopnColor) : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto* brush = new TBrushObject;
  brush->Color = color;
  return brush;
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
  // For a pattern brush lbHatch carries the bitmap handle, not a hatch style.
  if (lb && lb->lbStyle == BS_PATTERN) return CreatePatternBrush(reinterpret_cast<HBITMAP>(lb->lbHatch));
  if (!lb || (lb->lbStyle != BS_SOLID && lb->lbStyle != BS_NULL)) return nullptr;
  auto* brush = new TBrushObject;
  brush->Style = lb->lbStyle;
  brush->Color = lb->lbStyle == BS_SOLID ? lb->lbColor : 0;
  return brush;
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  TBitmapObject* source = AsBitmap(bitmap);
  if (!source || source->Surface.Width() == 0) return nullptr;
  const TSurface& s = source->Surface;
  auto* brush = new TBrushObject;
  brush->Style = BS_PATTERN;
  // The brush owns its copy, so later drawing on the bitmap or deleting it leaves the pattern
  // unchanged. The range is Width x Height consecutive pixels, which relies on rows without gaps
  // between them.
  brush->Pattern.assign(s.Pixels(), s.Pixels() + std::size_t(s.Width()) * std::size_t(s.Height()));
  brush->PatternWidth = s.Width();
  brush->PatternHeight = s.Height();
  brush->PatternSource = bitmap;
  return brush;
}

HGDIOBJ GetStockObject(int index) {
  if (index == SYSTEM_FONT || index == DEFAULT_GUI_FONT) return StockFont(index);
  return StockRasterObject(index);
}

BOOL DeleteObject(HGDIOBJ obj) {
  // Stock objects and those held by a DC state are refused and stay valid. The virtual destructor
  // lets this delete through the base free a region's or brush's own data.
  if (!obj || obj->Stock || obj->SelectCount > 0) return 0;
  delete obj;
  return 1;
}

DWORD GetObjectType(HGDIOBJ obj) { return obj ? obj->Kind : 0; }

int GetObjectA(HGDIOBJ obj, int size, void* out) {
  if (!obj) return 0;
  switch (obj->Kind) {
    case OBJ_PEN: {
      const auto* pen = static_cast<TPenObject*>(obj);
      LOGPEN lp;
      lp.lopnStyle = UINT(pen->Style);
      lp.lopnWidth = {pen->Width, 0};
      lp.lopnColor = pen->Color;
      return CopyOut(&lp, int(sizeof lp), size, out);
    }
    case OBJ_BRUSH: {
      const auto* brush = static_cast<TBrushObject*>(obj);
      LOGBRUSH lb;
      lb.lbStyle = brush->Style;
      lb.lbColor = brush->Color;
      // The same field CreateBrushIndirect reads the handle from; a brush without a pattern has a
      // null source here.
      lb.lbHatch = reinterpret_cast<std::uintptr_t>(brush->PatternSource);
      return CopyOut(&lb, int(sizeof lb), size, out);
    }
    case OBJ_BITMAP: {
      const TSurface& s = static_cast<TBitmapObject*>(obj)->Surface;
      BITMAP bm;
      bm.bmWidth = s.Width();
      bm.bmHeight = s.Height();
      // Four bytes per pixel, so a bitmap 10 pixels wide reports 40.
      bm.bmWidthBytes = s.Width() * 4;
      return CopyOut(&bm, int(sizeof bm), size, out);
    }
    case OBJ_FONT:
      return GetFontObject(obj, size, out);
    // Regions end here too, as they have no record to copy.
    default:
      return 0;
  }
}

}  // namespace vcl
