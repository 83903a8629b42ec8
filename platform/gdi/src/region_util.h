// Internal: small helpers over pixman regions shared by the region, clip and drawing code.
#pragma once

#include <pixman.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "base/types.h"
#include "gdi/region.h"

namespace vcl {

// Region coordinates are kept within +-2^30, so that no width, height or offset of a box overflows 32 bits.
constexpr long long kRegionLimit = 1LL << 30;
inline int ClampRegionCoord(long long v) {
  return int(v < -kRegionLimit ? -kRegionLimit : v > kRegionLimit ? kRegionLimit : v);
}

// (Re)initialises r to the rectangle with the given corners, in any order; empty when it has no area.
inline void InitRectRegion(pixman_region32_t* r, long long left, long long top, long long right, long long bottom) {
  int l = ClampRegionCoord(left), t = ClampRegionCoord(top), rr = ClampRegionCoord(right),
      b = ClampRegionCoord(bottom);
  if (l > rr) std::swap(l, rr);
  if (t > b) std::swap(t, b);
  if (l == rr || t == b) pixman_region32_init(r);
  else pixman_region32_init_rect(r, l, t, unsigned((long long)rr - l), unsigned((long long)b - t));
}

// Moves r, keeping only what lands within the region range: it is cut before the move, so that no coordinate
// overflows (pixman's own move would wrap).
void OffsetRegion(pixman_region32_t* r, int dx, int dy);

// Whether a point or some of a rectangle lies inside r.
bool RegionContains(const pixman_region32_t* r, TPoint p);
bool RegionMeets(const pixman_region32_t* r, const TRect& rect);

// The rectangles of r, top to bottom.
std::vector<TRect> RegionRects(const pixman_region32_t* r);

// The pixman region inside a region value.
struct TRegionAccess {
  static pixman_region32_t* Of(TRegion& r) { return reinterpret_cast<pixman_region32_t*>(&r.FExtents); }
  static const pixman_region32_t* Of(const TRegion& r) {
    return reinterpret_cast<const pixman_region32_t*>(&r.FExtents);
  }
};

// NULLREGION, SIMPLEREGION or COMPLEXREGION.
int RegionComplexity(const pixman_region32_t* r);

// dst = a (mode) b for RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY (b unused); dst may be a or b.
bool CombineRegions(pixman_region32_t* dst, pixman_region32_t* a, pixman_region32_t* b, int mode);

// The bounding box; all zero for an empty region.
inline TRect RegionBox(const pixman_region32_t* r) {
  if (!pixman_region32_not_empty(const_cast<pixman_region32_t*>(r))) return {};
  const pixman_box32_t* e = pixman_region32_extents(const_cast<pixman_region32_t*>(r));
  return {e->x1, e->y1, e->x2, e->y2};
}

// Calls f(TRect) for every rectangle of `clip` that meets `area`, cut to `area`; rectangles come top to bottom.
// The drawing routines run their row loops inside f, so the region is looked at once per rectangle, never per pixel.
template <class F>
void ForEachClipRect(const pixman_region32_t* clip, const TRect& area, F&& f) {
  if (area.IsEmpty()) return;
  int n = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(clip), &n);
  // Bands are sorted and do not overlap, so y2 grows along the list too: the first band that reaches into the
  // area is found by halving rather than by walking past every band above it.
  const int start = int(std::partition_point(boxes, boxes + n, [&](const pixman_box32_t& b) {
                          return b.y2 <= area.Top;
                        }) - boxes);
  for (int i = start; i < n; ++i) {
    const pixman_box32_t& b = boxes[i];
    if (b.y1 >= area.Bottom) break;
    if (b.x2 <= area.Left || b.x1 >= area.Right) continue;
    TRect r{b.x1 > area.Left ? b.x1 : area.Left, b.y1 > area.Top ? b.y1 : area.Top,
            b.x2 < area.Right ? b.x2 : area.Right, b.y2 < area.Bottom ? b.y2 : area.Bottom};
    f(r);
  }
}

// The four one-pixel sides of a rectangle, each pixel in exactly one of them, so that inverting operations touch
// every pixel of the frame once.
template <class F>
void ForEachFrameSide(const TRect& r, F&& f) {
  if (r.IsEmpty()) return;
  f(TRect{r.Left, r.Top, r.Right, r.Top + 1});
  if (r.Bottom - 1 > r.Top) f(TRect{r.Left, r.Bottom - 1, r.Right, r.Bottom});
  if (r.Bottom - r.Top > 2) {
    f(TRect{r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1});
    if (r.Right - 1 > r.Left) f(TRect{r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1});
  }
}

}  // namespace vcl
