// Rectangle fills, frames, pattern blits, single pixels and the focus rectangle.
#include "raster.h"
#include "recording_dc.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

// The four one-pixel sides of a rectangle (surface coordinates), each pixel in exactly one of them, so that
// inverting operations touch every pixel of the frame once.
void ForEachFrameSide(const TRect& r, auto&& f) {
  if (r.IsEmpty()) return;
  f(TRect{r.Left, r.Top, r.Right, r.Top + 1});
  if (r.Bottom - 1 > r.Top) f(TRect{r.Left, r.Bottom - 1, r.Right, r.Bottom});
  if (r.Bottom - r.Top > 2) {
    f(TRect{r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1});
    if (r.Right - 1 > r.Left) f(TRect{r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1});
  }
}

int Wrap(long long v, int period) {
  const long long m = v % period;
  return int(m < 0 ? m + period : m);
}

// Sets every visible pixel d of `area` (surface coordinates) to op(pattern pixel, d), the brush's pattern tiled
// from the device origin. Only the clipped rectangles are walked, so a far larger area costs what is visible.
template <class Op>
void FillSurfacePattern(TDeviceContext* dc, const TRect& area, const TBrushObject& b, Op&& op) {
  if (!dc->Surface || area.IsEmpty()) return;
  const pixman_region32_t* clip = dc->EffectiveClip();
  TSurface& s = *dc->Surface;
  const int w = b.PatternWidth;
  ForEachClipRect(clip, area, [&](const TRect& r) {
    const int x0 = Wrap((long long)r.Left - dc->Origin.X, w);
    for (int y = r.Top; y < r.Bottom; ++y) {
      const std::uint32_t* p =
          b.Pattern.data() + std::size_t(Wrap((long long)y - dc->Origin.Y, b.PatternHeight)) * std::size_t(w);
      std::uint32_t* d = s.Row(y) + r.Left;
      for (int i = 0, px = x0; i < r.Width(); ++i) {
        d[i] = op(p[px], d[i]);
        if (++px == w) px = 0;
      }
    }
  });
  s.MarkDrawn(ClippedBounds(clip, area));
}

// Fills with whatever the brush paints (solid colour or pattern) under a binary raster operation; false for a
// brush that paints nothing.
bool FillSurfaceBrush(TDeviceContext* dc, const TRect& area, HBRUSH brush, int rop2 = R2_COPYPEN) {
  TBrushObject* b = AsBrush(brush);
  if (!b) return false;
  if (b->Style == BS_PATTERN) {
    if (rop2 == R2_NOP) return true;
    FillSurfacePattern(dc, area, *b, [rop2](std::uint32_t p, std::uint32_t d) {
      return rop2 == R2_COPYPEN ? p : Rop2Pixel(rop2, p, d);
    });
    return true;
  }
  std::uint32_t pixel;
  if (!BrushPixel(brush, &pixel)) return false;
  FillSurfaceRect(dc, area, pixel, rop2);
  return true;
}

// PatBlt on a device-backed DC: the operations that paint without reading the page.
BOOL RecordPatBlt(TDeviceContext* dc, const TRect& area, unsigned code) {
  switch (code) {
    case 0xAA: return 1;                                                     // destination kept
    case 0x00: return RecordSolidArea(dc, area, 0) ? 1 : 0;                  // BLACKNESS
    case 0xFF: return RecordSolidArea(dc, area, kPixelMask) ? 1 : 0;         // WHITENESS
    case 0xF0: {                                                             // PATCOPY
      const TBrushObject* b = AsBrush(dc->State.Brush);
      return !b || RecordBrushArea(dc, area, *b) ? 1 : DeviceUnsupported();
    }
    default: return DeviceUnsupported();
  }
}

bool PaintsSomething(HBRUSH brush) {
  const TBrushObject* b = AsBrush(brush);
  return b && (b->Style == BS_SOLID || b->Style == BS_PATTERN);
}

}  // namespace

#if defined(__x86_64__)
namespace {

// Rows of a surface start anywhere: one unaligned store covers the head, then the stores are aligned so that
// none of them straddles a cache line, and one unaligned store, overlapping, covers the tail.
__attribute__((target("avx2"))) inline void FillRowAvx2(std::uint32_t* d, int n, __m256i v) {
  std::uint32_t* const end = d + n;
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), v);
  d = reinterpret_cast<std::uint32_t*>((reinterpret_cast<std::uintptr_t>(d) + 32) & ~std::uintptr_t(31));
  for (; end - d >= 32; d += 32) {
    _mm256_store_si256(reinterpret_cast<__m256i*>(d), v);
    _mm256_store_si256(reinterpret_cast<__m256i*>(d + 8), v);
    _mm256_store_si256(reinterpret_cast<__m256i*>(d + 16), v);
    _mm256_store_si256(reinterpret_cast<__m256i*>(d + 24), v);
  }
  for (; end - d >= 8; d += 8) _mm256_store_si256(reinterpret_cast<__m256i*>(d), v);
  if (d < end) _mm256_storeu_si256(reinterpret_cast<__m256i*>(end - 8), v);
}

__attribute__((target("avx2"))) void FillRowsAvx2(std::uint32_t* d, std::ptrdiff_t stride, int n, int rows,
                                                   std::uint32_t value) {
  const __m256i v = _mm256_set1_epi32(int(value));
  for (int y = 0; y < rows; ++y, d += stride) FillRowAvx2(d, n, v);
}

void FillRowsSse2(std::uint32_t* d, std::ptrdiff_t stride, int n, int rows, std::uint32_t value) {
  const __m128i v = _mm_set1_epi32(int(value));
  for (int y = 0; y < rows; ++y, d += stride) {
    std::uint32_t* p = d;
    int left = n;
    for (; left >= 16; left -= 16, p += 16) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 4), v);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 8), v);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 12), v);
    }
    for (; left >= 4; left -= 4, p += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
    for (int i = 0; i < left; ++i) p[i] = value;
  }
}

}  // namespace

void FillPixelRows(std::uint32_t* d, std::ptrdiff_t stride, int n, int rows, std::uint32_t value) {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (n < 8) {
    for (int y = 0; y < rows; ++y, d += stride)
      for (int i = 0; i < n; ++i) d[i] = value;
    return;
  }
  if (avx2) FillRowsAvx2(d, stride, n, rows, value);
  else FillRowsSse2(d, stride, n, rows, value);
}
#else
void FillPixelRows(std::uint32_t* d, std::ptrdiff_t stride, int n, int rows, std::uint32_t value) {
  for (int y = 0; y < rows; ++y, d += stride) std::fill_n(d, n, value);
}
#endif

void FillPixels(std::uint32_t* d, int n, std::uint32_t value) { FillPixelRows(d, 0, n, 1, value); }

bool BrushPixel(HBRUSH brush, std::uint32_t* pixel) {
  TBrushObject* b = AsBrush(brush);
  if (!b || b->Style != BS_SOLID) return false;
  *pixel = ColorRefToPixel(b->Color);
  return true;
}

void FillSurfaceRect(TDeviceContext* dc, const TRect& surfaceRect, std::uint32_t pixel, int rop2) {
  // A device-backed DC's callers refuse the operations that read the page before they get here.
  if (dc->Recorder) {
    RecordSolidArea(dc, surfaceRect, pixel);
    return;
  }
  if (!dc->Surface || surfaceRect.IsEmpty() || rop2 == R2_NOP) return;
  const pixman_region32_t* clip = dc->EffectiveClip();
  TSurface& s = *dc->Surface;
  ForEachClipRect(clip, surfaceRect, [&](const TRect& r) {
    const int n = r.Right - r.Left;
    if (rop2 == R2_COPYPEN) {
      FillPixelRows(s.Row(r.Top) + r.Left, s.Stride(), n, r.Bottom - r.Top, pixel);
      return;
    }
    for (int y = r.Top; y < r.Bottom; ++y) FillSpanRop2(s.Row(y) + r.Left, n, pixel, rop2);
  });
  s.MarkDrawn(ClippedBounds(clip, surfaceRect));
}

void ApplyRop3Span(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t pattern, unsigned code) {
  switch (code) {
    case 0xCC: std::memmove(d, s, std::size_t(n) * sizeof *d); break;                   // SRCCOPY
    case 0x33: for (int i = 0; i < n; ++i) d[i] = ~s[i] & kPixelMask; break;             // NOTSRCCOPY
    case 0xEE: for (int i = 0; i < n; ++i) d[i] |= s[i]; break;                          // SRCPAINT
    case 0x88: for (int i = 0; i < n; ++i) d[i] &= s[i]; break;                          // SRCAND
    case 0x66: for (int i = 0; i < n; ++i) d[i] ^= s[i]; break;                          // SRCINVERT
    case 0xF0: std::fill_n(d, n, pattern); break;                                        // PATCOPY
    case 0x5A: for (int i = 0; i < n; ++i) d[i] ^= pattern; break;                       // PATINVERT
    case 0x55: for (int i = 0; i < n; ++i) d[i] = ~d[i] & kPixelMask; break;             // DSTINVERT
    case 0x00: std::fill_n(d, n, 0u); break;                                             // BLACKNESS
    case 0xFF: std::fill_n(d, n, kPixelMask); break;                                     // WHITENESS
    case 0xAA: break;                                                                    // destination kept
    default:
      for (int i = 0; i < n; ++i) d[i] = Rop3Pixel(code, pattern, s ? s[i] : 0, d[i]);
      break;
  }
}

int FillRect(HDC dc, const TRect* r, HBRUSH brush) {
  if (!dc || !r || !AsBrush(brush)) return 0;
  if (dc->Recorder) return RecordFillRect(dc, *r, brush);
  FillSurfaceBrush(dc, dc->ToSurface(*r), brush);
  return 1;
}

int FrameRect(HDC dc, const TRect* r, HBRUSH brush) {
  if (!dc || !r || !AsBrush(brush)) return 0;
  if (dc->Recorder) {
    bool done = true;
    ForEachFrameSide(dc->ToSurface(*r),
                     [&](const TRect& side) { done = done && RecordBrushArea(dc, side, *AsBrush(brush)); });
    return done ? 1 : DeviceUnsupported();
  }
  ForEachFrameSide(dc->ToSurface(*r), [&](const TRect& side) { FillSurfaceBrush(dc, side, brush); });
  return 1;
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
  if (dc->Recorder) {
    if (rop2 != R2_COPYPEN) return DeviceUnsupported();
    const TBrushObject* b = AsBrush(dc->State.Brush);
    if (b && !RecordBrushArea(dc, inner, *b)) return DeviceUnsupported();
    if (hasPen) ForEachFrameSide(r, [&](const TRect& side) { RecordSolidArea(dc, side, pen); });
    return 1;
  }
  FillSurfaceBrush(dc, inner, dc->State.Brush, rop2);
  if (hasPen) ForEachFrameSide(r, [&](const TRect& side) { FillSurfaceRect(dc, side, pen, rop2); });
  return 1;
}

BOOL PatBlt(HDC dc, int x, int y, int w, int h, DWORD rop) {
  if (!dc || !(dc->Surface || dc->Recorder)) return 0;
  const unsigned code = Rop3Code(rop);
  if (Rop3UsesSource(code)) return 0;
  if (dc->Recorder) return RecordPatBlt(dc, dc->ToSurface(Normalized(Bounds(x, y, w, h))), code);
  const bool usesPattern = Rop3UsesPattern(code);
  if (usesPattern && !PaintsSomething(dc->State.Brush)) return 1;  // a hollow brush paints nothing
  const TRect r = dc->ToSurface(Normalized(Bounds(x, y, w, h)));
  if (usesPattern && AsBrush(dc->State.Brush)->Style == BS_PATTERN) {
    FillSurfacePattern(dc, r, *AsBrush(dc->State.Brush),
                       [code](std::uint32_t p, std::uint32_t d) { return Rop3Pixel(code, p, 0, d); });
    return 1;
  }
  std::uint32_t pattern = 0;
  if (usesPattern) BrushPixel(dc->State.Brush, &pattern);
  const pixman_region32_t* clip = dc->EffectiveClip();
  TSurface& s = *dc->Surface;
  ForEachClipRect(clip, r, [&](const TRect& c) {
    for (int row = c.Top; row < c.Bottom; ++row) ApplyRop3Span(s.Row(row) + c.Left, nullptr, c.Width(), pattern, code);
  });
  s.MarkDrawn(ClippedBounds(clip, r));
  return 1;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  if (!dc || !(dc->Surface || dc->Recorder)) return CLR_INVALID;
  const TPoint p = dc->ToSurface(TPoint{x, y});
  if (!pixman_region32_contains_point(const_cast<pixman_region32_t*>(dc->EffectiveClip()), p.X, p.Y, nullptr))
    return CLR_INVALID;
  const std::uint32_t pixel = ColorRefToPixel(color);
  if (dc->Recorder) {
    RecordSolidArea(dc, TRect{p.X, p.Y, p.X + 1, p.Y + 1}, pixel);
    return COLORREF(PixelToColor(pixel));
  }
  dc->Surface->Row(p.Y)[p.X] = pixel;
  dc->Surface->MarkDrawn(TRect{p.X, p.Y, p.X + 1, p.Y + 1});
  return COLORREF(PixelToColor(pixel));
}

COLORREF GetPixel(HDC dc, int x, int y) {
  if (dc && dc->Recorder) {
    // A page keeps no pixels to read back.
    DeviceUnsupported();
    return CLR_INVALID;
  }
  if (!dc || !dc->Surface) return CLR_INVALID;
  const TPoint p = dc->ToSurface(TPoint{x, y});
  if (!pixman_region32_contains_point(const_cast<pixman_region32_t*>(dc->EffectiveClip()), p.X, p.Y, nullptr))
    return CLR_INVALID;
  return COLORREF(PixelToColor(dc->Surface->Row(p.Y)[p.X]));
}

BOOL DrawFocusRect(HDC dc, const TRect* r) {
  // Inverting needs the pixels underneath, which a page does not keep.
  if (dc && r && dc->Recorder) return DeviceUnsupported();
  if (!dc || !r || !dc->Surface) return 0;
  const TRect sr = dc->ToSurface(*r);
  const pixman_region32_t* clip = dc->EffectiveClip();
  TSurface& s = *dc->Surface;
  // Every other pixel of the frame is inverted, on a checkerboard fixed to the DC's origin, so drawing the same
  // rectangle twice restores what was there.
  ForEachFrameSide(sr, [&](const TRect& side) {
    ForEachClipRect(clip, side, [&](const TRect& c) {
      for (int y = c.Top; y < c.Bottom; ++y) {
        std::uint32_t* row = s.Row(y);
        int x = c.Left;
        if (((x - dc->Origin.X) + (y - dc->Origin.Y)) & 1) ++x;
        for (; x < c.Right; x += 2) row[x] ^= kPixelMask;
      }
    });
  });
  s.MarkDrawn(ClippedBounds(clip, sr));
  return 1;
}

}  // namespace vcl
