// A drawing surface: a 32-bit pixel buffer (x8r8g8b8, one uint32 0x00RRGGBB per pixel) that records the
// rectangles drawn on it since it was last presented. Window surfaces, bitmaps and memory DCs all draw on one.
#pragma once

#include <cstdint>
#include <vector>

#include "base/types.h"

namespace vcl {

class TSurface {
 public:
  TSurface(int width, int height);
  TSurface(const TSurface&) = delete;
  TSurface& operator=(const TSurface&) = delete;
  ~TSurface();

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  int Stride() const { return FWidth; }  // in pixels
  std::uint32_t* Pixels() { return FPixels; }
  const std::uint32_t* Pixels() const { return FPixels; }
  std::uint32_t* Row(int y) { return FPixels + std::size_t(y) * std::size_t(FWidth); }
  const std::uint32_t* Row(int y) const { return FPixels + std::size_t(y) * std::size_t(FWidth); }

  // Changes the size; the content is undefined afterwards (a window surface is repainted after a resize).
  void Resize(int width, int height);

  // Records that pixels inside r (surface coordinates, clipped to the surface) changed.
  void MarkDrawn(const TRect& r);
  // The rectangles recorded since the last call, then forgets them. Overlaps are allowed.
  std::vector<TRect> TakeDrawnRects();
  bool HasDrawn() const { return !FDrawn.empty(); }

 private:
  int FWidth = 0;
  int FHeight = 0;
  std::uint32_t* FPixels = nullptr;
  std::vector<TRect> FDrawn;
};

// The largest surface the platform backs: 2^28 pixels (1 GiB) and no side over 32,767 pixels. Bitmaps and
// window surfaces beyond it are refused before anything is allocated ("Out of system resources").
constexpr long long MaxSurfacePixels = 1LL << 28;
constexpr int MaxSurfaceSide = 32767;
constexpr bool SurfaceSizeAllowed(int width, int height) {
  return width <= MaxSurfaceSide && height <= MaxSurfaceSide && (long long)width * height <= MaxSurfacePixels;
}

// Converts between TColor ($00BBGGRR, already resolved) and the surface pixel format.
constexpr std::uint32_t ColorToPixel(TColor rgb) {
  const std::uint32_t c = std::uint32_t(rgb);
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr TColor PixelToColor(std::uint32_t p) {
  return TColor(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16));
}

}  // namespace vcl
