// Device-dependent bitmaps (32-bit surfaces) and block transfers between DCs.
#include <new>
#include <vector>

#include "raster.h"
#include "recording_dc.h"

namespace vcl {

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
  if (!Rop3UsesSource(code)) return PatBlt(dst, x, y, w, h, rop);
  if (dst->OwnDevice()) {
    if (!src || !src->Surface || w <= 0 || h <= 0) return 0;
    // A page can take a copy of the pixels; mixing them with the page's own needs pixels it does not keep.
    if (code != Rop3Code(SRCCOPY)) return DeviceUnsupported();
    const TPoint d0 = dst->ToSurface(TPoint{x, y});
    return RecordSurfaceImage(dst, TRect{d0.X, d0.Y, AddClamped(d0.X, w), AddClamped(d0.Y, h)}, *src->Surface,
                              src->ToSurface(TPoint{sx, sy}));
  }
  if (!src || !src->Surface || w <= 0 || h <= 0) return 0;
  std::uint32_t pattern = 0;
  if (Rop3UsesPattern(code) && !BrushPixel(dst->State.Brush, &pattern)) return 1;

  TSurface& ds = *dst->Surface;
  const TSurface& ss = *src->Surface;
  const TPoint d0 = dst->ToSurface(TPoint{x, y});
  const TPoint s0 = src->ToSurface(TPoint{sx, sy});
  // Only the part that has source pixels is transferred; the rest of the destination stays as it is.
  TRect area{d0.X, d0.Y, d0.X + w, d0.Y + h};
  TRect fromSource;
  if (!IntersectRect(fromSource, TRect{s0.X, s0.Y, s0.X + w, s0.Y + h}, TRect{0, 0, ss.Width(), ss.Height()}))
    return 1;
  IntersectRect(area, area, fromSource.Offset(d0.X - s0.X, d0.Y - s0.Y));
  if (area.IsEmpty()) return 1;

  const pixman_region32_t* clip = dst->EffectiveClip();
  const int ox = s0.X - d0.X, oy = s0.Y - d0.Y;
  // Copying within one surface (scrolling) reads from a snapshot of the source area, so that no clip rectangle
  // reads pixels another one has already overwritten.
  std::vector<std::uint32_t> copy;
  const std::uint32_t* sbase = ss.Pixels();
  std::ptrdiff_t sstride = ss.Stride();
  TPoint sorigin{0, 0};
  if (&ss == &ds) {
    const TRect sa = area.Offset(ox, oy);
    copy.resize(std::size_t(sa.Width()) * std::size_t(sa.Height()));
    for (int row = 0; row < sa.Height(); ++row)
      std::memcpy(copy.data() + std::size_t(row) * std::size_t(sa.Width()), ss.Row(sa.Top + row) + sa.Left,
                  std::size_t(sa.Width()) * sizeof(std::uint32_t));
    sbase = copy.data();
    sstride = sa.Width();
    sorigin = {sa.Left, sa.Top};
  }
  ForEachClipRect(clip, area, [&](const TRect& c) {
    for (int row = c.Top; row < c.Bottom; ++row) {
      const std::uint32_t* s =
          sbase + std::ptrdiff_t(row + oy - sorigin.Y) * sstride + std::ptrdiff_t(c.Left + ox - sorigin.X);
      ApplyRop3Span(ds.Row(row) + c.Left, s, c.Width(), pattern, code);
    }
  });
  ds.MarkDrawn(ClippedBounds(clip, area));
  return 1;
}

}  // namespace vcl
