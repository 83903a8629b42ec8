// A region as a value: a set of rectangles kept by pixman, copied and combined without handles. The window
// service keeps update and visible regions this way; the handle calls of gdi.h (CombineRgn...) are for programs
// that pass regions through the classic calls.
#pragma once

#include <cstdint>
#include <vector>

#include "base/types.h"
#include "gdi/gdi.h"

namespace vcl {

class TRegion {
 public:
  TRegion();
  explicit TRegion(const TRect& r);
  TRegion(const TRegion& other);
  TRegion(TRegion&& other) noexcept;
  TRegion& operator=(const TRegion& other);
  TRegion& operator=(TRegion&& other) noexcept;
  ~TRegion();

  // A copy of what a region handle holds; empty when the handle is no region.
  static TRegion OfHandle(HRGN rgn);
  // Makes the region handle hold this region: NULLREGION, SIMPLEREGION or COMPLEXREGION, RGN_ERROR for no region.
  int CopyTo(HRGN rgn) const;

  void Set(const TRect& r);  // the rectangle (its corners in any order)
  void Clear();
  TRegion& Unite(const TRegion& other);
  TRegion& Unite(const TRect& r);
  TRegion& Intersect(const TRegion& other);
  TRegion& Intersect(const TRect& r);
  TRegion& Subtract(const TRegion& other);
  TRegion& Subtract(const TRect& r);
  // Moves the region; only what lands within the coordinate range regions keep (+-2^30) stays.
  void Offset(int dx, int dy);

  bool IsEmpty() const { return FExtents.X1 >= FExtents.X2 || FExtents.Y1 >= FExtents.Y2; }
  // The bounding box; all zero for an empty region.
  TRect Bounds() const { return IsEmpty() ? TRect{} : TRect{FExtents.X1, FExtents.Y1, FExtents.X2, FExtents.Y2}; }
  int Complexity() const;  // NULLREGION, SIMPLEREGION or COMPLEXREGION
  bool Contains(TPoint p) const;
  bool Meets(const TRect& r) const;  // some of r lies inside
  std::vector<TRect> Rects() const;  // the bands of rectangles, top to bottom
  bool operator==(const TRegion& other) const;

 private:
  friend struct TRegionAccess;  // the drawing service's own code reaches the pixman region inside
  // The layout of pixman_region32_t (its extents box and its rectangle data), checked where pixman is included.
  struct TExtents {
    std::int32_t X1, Y1, X2, Y2;
  };
  TExtents FExtents;
  void* FData;
};

}  // namespace vcl
