// Rectangle fills, frames, pattern blits, single pixels and the focus rectangle: worked out in device pixels and
// handed to the DC's device.
#include "raster.h"

namespace vcl {

namespace {

TRect Normalized(TRect r) {
  if (r.Left > r.Right) std::swap(r.Left, r.Right);
  if (r.Top > r.Bottom) std::swap(r.Top, r.Bottom);
  return r;
}

bool PenPixel(TDeviceContext* dc, std::uint32_t* pixel) {
  TPenObject* pen = AsPen(dc->State.Pen);
  if (!pen || pen->Style == PS_NULL) return false;
  *pixel = ColorRefToPixel(pen->Color);
  return true;
}

// A pattern brush's tile, repeated from the device origin.
TPatternTile BrushTile(TDeviceContext* dc, const TBrushObject& b) {
  return TPatternTile{b.Pattern.data(), b.PatternWidth, b.PatternHeight, dc->Origin};
}

// Fills `area` (device pixels) with whatever the brush paints (solid colour or pattern) under a binary raster
// operation; a brush that paints nothing leaves it. False when the device refuses the fill.
bool FillBrushArea(TDeviceContext* dc, const TRect& area, const TBrushObject& b, int rop2 = R2_COPYPEN) {
  if (b.Style == BS_SOLID) return FillDeviceRect(dc, area, ColorRefToPixel(b.Color), rop2);
  if (b.Style != BS_PATTERN) return true;
  return dc->Device->FillPattern(area, BrushTile(dc, b), rop2, TDeviceClip(dc->EffectiveClip(), area));
}

bool PaintsSomething(const TBrushObject* b) { return b && (b->Style == BS_SOLID || b->Style == BS_PATTERN); }

}  // namespace

bool BrushPixel(HBRUSH brush, std::uint32_t* pixel) {
  TBrushObject* b = AsBrush(brush);
  if (!b || b->Style != BS_SOLID) return false;
  *pixel = ColorRefToPixel(b->Color);
  return true;
}

bool FillDeviceRect(TDeviceContext* dc, const TRect& area, std::uint32_t pixel, int rop2) {
  return dc->Device->Fill(area, COLORREF(PixelToColor(pixel)), rop2, TDeviceClip(dc->EffectiveClip(), area));
}

int FillRect(HDC dc, const TRect* r, HBRUSH brush) {
  TBrushObject* b = AsBrush(brush);
  if (!dc || !r || !b) return 0;
  return FillBrushArea(dc, dc->ToSurface(*r), *b) ? 1 : 0;
}

int FrameRect(HDC dc, const TRect* r, HBRUSH brush) {
  TBrushObject* b = AsBrush(brush);
  if (!dc || !r || !b) return 0;
  bool done = true;
  ForEachFrameSide(dc->ToSurface(*r), [&](const TRect& side) { done = done && FillBrushArea(dc, side, *b); });
  return done ? 1 : 0;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  if (!dc) return 0;
  const TRect r = dc->ToSurface(Normalized(TRect{left, top, right, bottom}));
  const int rop2 = dc->State.Rop2;
  std::uint32_t pen;
  const bool hasPen = PenPixel(dc, &pen);
  // Without a pen the interior takes the outline's place on the top and left sides only.
  const TRect inner = hasPen ? TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}
                             : TRect{r.Left, r.Top, r.Right - 1, r.Bottom - 1};
  const TBrushObject* b = AsBrush(dc->State.Brush);
  if (b && !FillBrushArea(dc, inner, *b, rop2)) return 0;
  bool done = true;
  if (hasPen) ForEachFrameSide(r, [&](const TRect& side) { done = done && FillDeviceRect(dc, side, pen, rop2); });
  return done ? 1 : 0;
}

BOOL PatBlt(HDC dc, int x, int y, int w, int h, DWORD rop) {
  if (!dc || !dc->Draws()) return 0;
  const unsigned code = Rop3Code(rop);
  if (Rop3UsesSource(code)) return 0;
  const TRect r = dc->ToSurface(Normalized(Bounds(x, y, w, h)));
  const TBrushObject* b = AsBrush(dc->State.Brush);
  // The operations that paint without reading the page are fills, which every device performs.
  switch (code) {
    case 0xAA: return 1;                                                    // destination kept
    case 0x00: return FillDeviceRect(dc, r, 0, R2_COPYPEN) ? 1 : 0;         // BLACKNESS
    case 0xFF: return FillDeviceRect(dc, r, kPixelMask, R2_COPYPEN) ? 1 : 0;  // WHITENESS
    case 0xF0: return !b || FillBrushArea(dc, r, *b) ? 1 : 0;              // PATCOPY
    default: break;
  }
  const bool usesPattern = Rop3UsesPattern(code);
  if (usesPattern && !PaintsSomething(b)) return 1;  // a hollow brush paints nothing
  const TPatternTile tile = usesPattern && b->Style == BS_PATTERN ? BrushTile(dc, *b) : TPatternTile{};
  const COLORREF pattern = usesPattern && b->Style == BS_SOLID ? b->Color & 0x00FFFFFF : 0;
  return dc->Device->ApplyPattern(r, code, pattern, tile.Pixels ? &tile : nullptr,
                                  TDeviceClip(dc->EffectiveClip(), r))
             ? 1
             : 0;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  if (!dc || !dc->Draws()) return CLR_INVALID;
  const TPoint p = dc->ToSurface(TPoint{x, y});
  if (!RegionContains(dc->EffectiveClip(), p)) return CLR_INVALID;
  const std::uint32_t pixel = ColorRefToPixel(color);
  if (!FillDeviceRect(dc, TRect{p.X, p.Y, p.X + 1, p.Y + 1}, pixel, R2_COPYPEN)) return CLR_INVALID;
  return COLORREF(PixelToColor(pixel));
}

COLORREF GetPixel(HDC dc, int x, int y) {
  if (!dc || !dc->Draws()) return CLR_INVALID;
  const TPoint p = dc->ToSurface(TPoint{x, y});
  return dc->Device->ReadPixel(p, TDeviceClip(dc->EffectiveClip(), TRect{p.X, p.Y, p.X + 1, p.Y + 1}));
}

BOOL DrawFocusRect(HDC dc, const TRect* r) {
  if (!dc || !r || !dc->Draws()) return 0;
  const TRect sr = dc->ToSurface(*r);
  // The checkerboard is fixed to the DC's origin.
  return dc->Device->InvertFrameDots(sr, dc->Origin, TDeviceClip(dc->EffectiveClip(), sr)) ? 1 : 0;
}

}  // namespace vcl
