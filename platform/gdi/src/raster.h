// Internal: the pixel loops every drawing call ends in: raster operations on spans, and clipped rectangle fills.
// Shared by the raster and text parts of the drawing service.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "device_context.h"
#include "region_util.h"

namespace vcl {

constexpr std::uint32_t kPixelMask = 0x00FFFFFF;  // the unused top byte of a surface pixel stays zero

// A binary raster operation (R2_x) of pen value p onto destination d; R2_x - 1 is its truth table over (p, d).
inline std::uint32_t Rop2Pixel(int rop2, std::uint32_t p, std::uint32_t d) {
  const unsigned table = unsigned(rop2 - 1);
  std::uint32_t r = 0;
  if (table & 1) r |= ~p & ~d;
  if (table & 2) r |= ~p & d;
  if (table & 4) r |= p & ~d;
  if (table & 8) r |= p & d;
  return r & kPixelMask;
}

// A ternary raster operation (bits 16..23 of a ROP code) of pattern p, source s and destination d.
inline std::uint32_t Rop3Pixel(unsigned code, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  std::uint32_t r = 0;
  for (unsigned bit = 0; bit < 8; ++bit)
    if (code & (1u << bit)) r |= ((bit & 4) ? p : ~p) & ((bit & 2) ? s : ~s) & ((bit & 1) ? d : ~d);
  return r & kPixelMask;
}

inline unsigned Rop3Code(DWORD rop) { return (rop >> 16) & 0xFF; }
inline bool Rop3UsesSource(unsigned code) { return ((code >> 2) & 0x33) != (code & 0x33); }
inline bool Rop3UsesPattern(unsigned code) { return ((code >> 4) & 0x0F) != (code & 0x0F); }

// Sets n pixels to one value with the widest stores the processor has: the inner loop of every solid fill, so
// it must keep up with memset.
void FillPixels(std::uint32_t* d, int n, std::uint32_t value);
// The same for `rows` rows of n pixels, `stride` pixels apart.
void FillPixelRows(std::uint32_t* d, std::ptrdiff_t stride, int n, int rows, std::uint32_t value);

// Applies a binary raster operation with pen value `pen` to n pixels.
inline void FillSpanRop2(std::uint32_t* d, int n, std::uint32_t pen, int rop2) {
  switch (rop2) {
    case R2_COPYPEN: FillPixels(d, n, pen); break;
    case R2_BLACK: std::fill_n(d, n, 0u); break;
    case R2_WHITE: std::fill_n(d, n, kPixelMask); break;
    case R2_NOTCOPYPEN: std::fill_n(d, n, ~pen & kPixelMask); break;
    case R2_NOP: break;
    case R2_NOT: for (int i = 0; i < n; ++i) d[i] = ~d[i] & kPixelMask; break;
    case R2_XORPEN: for (int i = 0; i < n; ++i) d[i] ^= pen; break;
    default: for (int i = 0; i < n; ++i) d[i] = Rop2Pixel(rop2, pen, d[i]); break;
  }
}

// Applies a ternary raster operation to n pixels: source s (may be nullptr when the operation does not read it)
// and a solid pattern value.
void ApplyRop3Span(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t pattern, unsigned code);

// Fills a rectangle given in device pixels, clipped to the DC's effective clip, with a binary raster operation,
// through the DC's device; false when the device refuses it.
bool FillDeviceRect(TDeviceContext* dc, const TRect& area, std::uint32_t pixel, int rop2 = R2_COPYPEN);

// The area a clipped drawing inside `surfaceRect` can have changed: the rectangle cut to the clip's extents.
inline TRect ClippedBounds(const pixman_region32_t* clip, const TRect& surfaceRect) {
  TRect out;
  IntersectRect(out, RegionBox(clip), surfaceRect);
  return out;
}

// The solid colour a brush paints with as a pixel, or false for a hollow (or invalid) brush.
bool BrushPixel(HBRUSH brush, std::uint32_t* pixel);

}  // namespace vcl
