/*
 * Owns a zero-initialised block of 32-bit pixels and a short list of the rectangles drawn on it.
 * MarkDrawn adds to the list, clipped to the surface, and TakeDrawnRects hands it over and starts
 * a new one. Resizing to other dimensions discards both the pixels and the list.
 */
#include "gdi/surface.h"

#include <cstdlib>
#include <new>

namespace vcl {

namespace {

// Beyond this many rectangles new ones are merged into the one they enlarge least: a burst of small drawings
// (thousands of lines) then costs a few comparisons each and yields a handful of rectangles to present.
constexpr std::size_t kMaxDrawnRects = 16;

std::uint32_t* AllocatePixels(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  void* p = std::calloc(std::size_t(width) * std::size_t(height), sizeof(std::uint32_t));
  if (!p) throw std::bad_alloc();
  return static_cast<std::uint32_t*>(p);
}

long long Area(const TRect& r) { return (long long)(r.Right - r.Left) * (long long)(r.Bottom - r.Top); }

TRect Union(const TRect& a, const TRect& b) {
  return {a.Left < b.Left ? a.Left : b.Left, a.Top < b.Top ? a.Top : b.Top,
          a.Right > b.Right ? a.Right : b.Right, a.Bottom > b.Bottom ? a.Bottom : b.Bottom};
}

bool ContainsRect(const TRect& outer, const TRect& inner) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
         inner.Bottom <= outer.Bottom;
}

}  // namespace

TSurface::TSurface(int width, int height)
    : FWidth(width > 0 ? width : 0), FHeight(height > 0 ? height : 0), FPixels(AllocatePixels(width, height)) {
  // One missing dimension empties both: a 100 by 0 surface reports 0 by 0.
  if (!FPixels) FWidth = FHeight = 0;
}

TSurface::~TSurface() { std::free(FPixels); }

void TSurface::Resize(int width, int height) {
  if (width == FWidth && height == FHeight) return;
  // Allocated before the old block is freed, so a bad_alloc leaves the surface as it was.
  std::uint32_t* pixels = AllocatePixels(width, height);
  std::free(FPixels);
  FPixels = pixels;
  FWidth = pixels ? width : 0;
  FHeight = pixels ? height : 0;
  FDrawn.clear();
}

void TSurface::MarkDrawn(const TRect& r) {
  TRect c{r.Left < 0 ? 0 : r.Left, r.Top < 0 ? 0 : r.Top, r.Right > FWidth ? FWidth : r.Right,
          r.Bottom > FHeight ? FHeight : r.Bottom};
  if (c.IsEmpty()) return;
  for (TRect& d : FDrawn) {
    if (ContainsRect(d, c)) return;
    // Only the first rectangle inside c is replaced; later ones may stay, so the list can overlap.
    if (ContainsRect(c, d)) {
      d = c;
      return;
    }
  }
  if (FDrawn.size() < kMaxDrawnRects) {
    FDrawn.push_back(c);
    return;
  }
  // Growth is the area a merge would add: joining (0, 0, 10, 10) with (10, 0, 12, 10) costs 120 -
  // 100 = 20. It is never negative, so -1 marks that no candidate has been seen.
  std::size_t best = 0;
  long long bestGrowth = -1;
  for (std::size_t i = 0; i < FDrawn.size(); ++i) {
    const long long growth = Area(Union(FDrawn[i], c)) - Area(FDrawn[i]);
    if (bestGrowth < 0 || growth < bestGrowth) {
      bestGrowth = growth;
      best = i;
    }
  }
  FDrawn[best] = Union(FDrawn[best], c);
}

std::vector<TRect> TSurface::TakeDrawnRects() {
  std::vector<TRect> out;
  out.swap(FDrawn);
  return out;
}

}  // namespace vcl
