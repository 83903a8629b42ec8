// The raster device: fills, patterns, raster operations and pixels on the DC's surface, clipped to the region
// the drawing call worked out.
#include "devices/raster_device.h"

#include "raster.h"

namespace vcl {

namespace {

// The remainder of a negative number is negative in C++, so it is moved up by one period: -3 with
// period 8 gives 5. The period must be positive.
int Wrap(long long v, int period) {
  const long long m = v % period;
  return int(m < 0 ? m + period : m);
}

// Sets every visible pixel d of `area` to op(pattern pixel, d), the tile repeated from its origin. Only the
// clipped rectangles are walked, so a far larger area costs what is visible.
template <class Op>
void FillTile(TSurface& s, const pixman_region32_t* clip, const TRect& area, const TPatternTile& tile, Op&& op) {
  const int w = tile.Width;
  ForEachClipRect(clip, area, [&](const TRect& r) {
    // The phase is worked out anew for each clipped rectangle, so the pattern joins up however the
    // clip is cut. With a tile 8 wide, origin 3 and Left 1, -2 wraps to 6 and the row reads
    // columns 6, 7, 0.
    const int x0 = Wrap((long long)r.Left - tile.Origin.X, w);
    for (int y = r.Top; y < r.Bottom; ++y) {
      const std::uint32_t* p =
          tile.Pixels + std::size_t(Wrap((long long)y - tile.Origin.Y, tile.Height)) * std::size_t(w);
      std::uint32_t* d = s.Row(y) + r.Left;
      for (int i = 0, px = x0; i < r.Width(); ++i) {
        d[i] = op(p[px], d[i]);
        if (++px == w) px = 0;
      }
    }
  });
  s.MarkDrawn(ClippedBounds(clip, area));
}

}  // namespace

bool TRasterDevice::Fill(const TRect& R, COLORREF Color, int Rop2, const TDeviceClip& Clip) {
  // Nothing to draw counts as success, and the surface is not marked as drawn.
  if (!FDC.Surface || R.IsEmpty() || Rop2 == R2_NOP) return true;
  const pixman_region32_t* clip = Clip.Region();
  const std::uint32_t pixel = ColorRefToPixel(Color);
  TSurface& s = *FDC.Surface;
  ForEachClipRect(clip, R, [&](const TRect& r) {
    const int n = r.Right - r.Left;
    // A plain copy does not depend on the pixels beneath, so the whole block is filled at once;
    // other modes combine with the destination row by row.
    if (Rop2 == R2_COPYPEN) {
      FillPixelRows(s.Row(r.Top) + r.Left, s.Stride(), n, r.Bottom - r.Top, pixel);
      return;
    }
    for (int y = r.Top; y < r.Bottom; ++y) FillSpanRop2(s.Row(y) + r.Left, n, pixel, Rop2);
  });
  s.MarkDrawn(ClippedBounds(clip, R));
  return true;
}

bool TRasterDevice::FillPattern(const TRect& R, const TPatternTile& Tile, int Rop2, const TDeviceClip& Clip) {
  if (!FDC.Surface || R.IsEmpty() || Rop2 == R2_NOP) return true;
  FillTile(*FDC.Surface, Clip.Region(), R, Tile, [Rop2](std::uint32_t p, std::uint32_t d) {
    return Rop2 == R2_COPYPEN ? p : Rop2Pixel(Rop2, p, d);
  });
  return true;
}

// When a tile is given, Pattern is ignored. There is no source picture here, so the source operand
// is passed as 0 or null.
bool TRasterDevice::ApplyPattern(const TRect& R, unsigned Code, COLORREF Pattern, const TPatternTile* Tile,
                                 const TDeviceClip& Clip) {
  if (!FDC.Surface || R.IsEmpty()) return true;
  const pixman_region32_t* clip = Clip.Region();
  TSurface& s = *FDC.Surface;
  if (Tile) {
    // FillTile marks the surface itself, hence the early return.
    FillTile(s, clip, R, *Tile, [Code](std::uint32_t p, std::uint32_t d) { return Rop3Pixel(Code, p, 0, d); });
    return true;
  }
  const std::uint32_t pattern = ColorRefToPixel(Pattern);
  ForEachClipRect(clip, R, [&](const TRect& c) {
    for (int row = c.Top; row < c.Bottom; ++row) ApplyRop3Span(s.Row(row) + c.Left, nullptr, c.Width(), pattern, Code);
  });
  s.MarkDrawn(ClippedBounds(clip, R));
  return true;
}

// Inverts every other pixel along the frame, so a second call with the same rectangle, phase and
// clip restores the picture.
bool TRasterDevice::InvertFrameDots(const TRect& R, TPoint Phase, const TDeviceClip& Clip) {
  if (!FDC.Surface) return true;
  const pixman_region32_t* clip = Clip.Region();
  TSurface& s = *FDC.Surface;
  ForEachFrameSide(R, [&](const TRect& side) {
    ForEachClipRect(clip, side, [&](const TRect& c) {
      for (int y = c.Top; y < c.Bottom; ++y) {
        std::uint32_t* row = s.Row(y);
        int x = c.Left;
        // Only pixels with an even coordinate sum relative to Phase are inverted. With Phase (0,
        // 0), row 2 starting at 5 sums to 7 and moves on to 6, while row 3 starts at 5 itself.
        // Using absolute coordinates keeps the dots in step across clip rectangles.
        if (((x - Phase.X) + (y - Phase.Y)) & 1) ++x;
        for (; x < c.Right; x += 2) row[x] ^= kPixelMask;
      }
    });
  });
  s.MarkDrawn(ClippedBounds(clip, R));
  return true;
}

COLORREF TRasterDevice::ReadPixel(TPoint P, const TDeviceClip& Clip) {
  // The clip is tested before the row is read, as P indexes the surface directly.
  if (!FDC.Surface || !RegionContains(Clip.Region(), P)) return CLR_INVALID;
  return COLORREF(PixelToColor(FDC.Surface->Row(P.Y)[P.X]));
}

}  // namespace vcl
