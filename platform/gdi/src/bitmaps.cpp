// Device-dependent bitmaps (32-bit surfaces) and block transfers between DCs.
#include <new>
#include <vector>

#include "raster.h"

namespace vcl {

// Sizes are checked before anything is allocated, so a null result means a bad size or no memory.
// For example 32767 x 8192 (268,427,264 pixels) passes, while 20000 x 20000 is within the side
// limit but exceeds 2^28 pixels.
HBITMAP CreateBitmapFromSurface(int width, int height) {
  if (width <= 0 || height <= 0 || !SurfaceSizeAllowed(width, height)) return nullptr;
  try {
    return new TBitmapObject(width, height);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) { return CreateBitmapFromSurface(width, height); }

TSurface* GetBitmapSurface(HBITMAP bitmap) {
  TBitmapObject* b = AsBitmap(bitmap);
  return b ? &b->Surface : nullptr;
}

BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop) {
  if (!dst || !dst->Draws()) return 0;
  const unsigned code = Rop3Code(rop);
  // Codes that read no source leave here, before src is looked at, so src may be null for them.
  if (!Rop3UsesSource(code)) return PatBlt(dst, x, y, w, h, rop);
  if (!src || !src->Surface || w <= 0 || h <= 0) return 0;
  TRasterOp op;
  op.Code = code;
  if (Rop3UsesPattern(code)) {
    std::uint32_t pattern = 0;
    // Without a solid brush colour, pattern stays 0 and PatternPaints tells the device not to use
    // it.
    op.PatternPaints = BrushPixel(dst->State.Brush, &pattern);
    op.Pattern = COLORREF(PixelToColor(pattern));
  }
  const TPoint d0 = dst->ToSurface(TPoint{x, y});
  const TRect dest{d0.X, d0.Y, AddClamped(d0.X, w), AddClamped(d0.Y, h)};
  // Each point goes through its own DC's origin, but only dst's clip is passed on.
  return dst->Device->CopySurface(dest, *src->Surface, src->ToSurface(TPoint{sx, sy}), op,
                                  TDeviceClip(dst->EffectiveClip(), dest))
             ? 1
             : 0;
}

}  // namespace vcl
