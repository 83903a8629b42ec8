/*
 * Intersects two rectangles by taking the inner edge on each side.
 */
#include "base/types.h"

namespace vcl {

bool IntersectRect(TRect& dst, const TRect& a, const TRect& b) {
  // Built apart from dst, which may therefore be a or b itself.
  TRect r{a.Left > b.Left ? a.Left : b.Left, a.Top > b.Top ? a.Top : b.Top,
          a.Right < b.Right ? a.Right : b.Right, a.Bottom < b.Bottom ? a.Bottom : b.Bottom};
  if (r.IsEmpty()) {
    dst = TRect{};
    return false;
  }
  dst = r;
  return true;
}

}  // namespace vcl
