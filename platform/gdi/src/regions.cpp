// Region objects: rectangle sets kept by pixman, under the classic region calls.
#include "gdi_object.h"
#include "region_util.h"

namespace vcl {

namespace {

// Needs an already initialised region, since its rectangles are freed before the struct is
// overwritten.
void SetRect(pixman_region32_t* r, int left, int top, int right, int bottom) {
  pixman_region32_fini(r);
  InitRectRegion(r, left, top, right, bottom);
}

}  // namespace

// Counts pixman's boxes, so an L shape, which takes two, is COMPLEXREGION.
int RegionComplexity(const pixman_region32_t* r) {
  const int n = pixman_region32_n_rects(const_cast<pixman_region32_t*>(r));
  return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Works out, in coordinates before the move, the window that lands within the range. For dx = 100
// it runs from -2^30 to 2^30 - 100, so a box ending at 2^30 loses its last 100 columns and ends at
// 2^30 again once moved. The 64-bit sums cannot overflow for any int dx.
void OffsetRegion(pixman_region32_t* r, int dx, int dy) {
  const long long left = std::max(-kRegionLimit, -kRegionLimit - dx);
  const long long right = std::min(kRegionLimit, kRegionLimit - dx);
  const long long top = std::max(-kRegionLimit, -kRegionLimit - dy);
  const long long bottom = std::min(kRegionLimit, kRegionLimit - dy);
  // Reached when dx or dy is -2^31: the lower limit becomes 2^30, equal to the upper one, and
  // nothing can stay in range.
  if (left >= right || top >= bottom) {
    pixman_region32_clear(r);
    return;
  }
  const pixman_box32_t* e = pixman_region32_extents(r);
  // The cut is skipped when the extents already fit. The window's width can reach 2^31, which
  // unsigned holds and int does not.
  if (e->x1 < left || e->x2 > right || e->y1 < top || e->y2 > bottom)
    pixman_region32_intersect_rect(r, r, int(left), int(top), unsigned(right - left), unsigned(bottom - top));
  pixman_region32_translate(r, dx, dy);
}

bool RegionContains(const pixman_region32_t* r, TPoint p) {
  return pixman_region32_contains_point(const_cast<pixman_region32_t*>(r), p.X, p.Y, nullptr) != 0;
}

// Partial and full overlap both count; merely touching an edge does not, as right and bottom edges
// are exclusive.
bool RegionMeets(const pixman_region32_t* r, const TRect& rect) {
  if (rect.IsEmpty()) return false;
  pixman_box32_t box{rect.Left, rect.Top, rect.Right, rect.Bottom};
  return pixman_region32_contains_rectangle(const_cast<pixman_region32_t*>(r), &box) != PIXMAN_REGION_OUT;
}

std::vector<TRect> RegionRects(const pixman_region32_t* r) {
  std::vector<TRect> out;
  int n = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(r), &n);
  out.reserve(std::size_t(n));
  for (int i = 0; i < n; ++i) out.push_back({boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
  return out;
}

bool CombineRegions(pixman_region32_t* dst, pixman_region32_t* a, pixman_region32_t* b, int mode) {
  switch (mode) {
    case RGN_AND: return pixman_region32_intersect(dst, a, b);
    case RGN_OR: return pixman_region32_union(dst, a, b);
    case RGN_DIFF: return pixman_region32_subtract(dst, a, b);
    case RGN_COPY: return pixman_region32_copy(dst, a);
    case RGN_XOR: {
      // Both differences go into temporaries because dst may be a or b: writing the first one
      // there would spoil an operand the second still reads. A failed step skips the rest, and
      // both temporaries are freed either way.
      pixman_region32_t ab, ba;
      pixman_region32_init(&ab);
      pixman_region32_init(&ba);
      bool ok = pixman_region32_subtract(&ab, a, b) && pixman_region32_subtract(&ba, b, a) &&
                pixman_region32_union(dst, &ab, &ba);
      pixman_region32_fini(&ab);
      pixman_region32_fini(&ba);
      return ok;
    }
    default: return false;
  }
}

// Corners may come in any order; (5, 5, 5, 9) has no area and gives a handle to an empty region,
// not null.
HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  auto* rgn = new TRegionObject;
  SetRect(&rgn->Region, left, top, right, bottom);
  return rgn;
}

HRGN CreateRectRgnIndirect(const TRect* r) {
  return r ? CreateRectRgn(r->Left, r->Top, r->Right, r->Bottom) : nullptr;
}

BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom) {
  TRegionObject* r = AsRegion(rgn);
  if (!r) return 0;
  SetRect(&r->Region, left, top, right, bottom);
  return 1;
}

int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode) {
  TRegionObject* d = AsRegion(dst);
  TRegionObject* ra = AsRegion(a);
  // RGN_COPY ignores b, so a takes its place and a null b passes the check below.
  TRegionObject* rb = mode == RGN_COPY ? ra : AsRegion(b);
  if (!d || !ra || !rb) return RGN_ERROR;
  if (!CombineRegions(&d->Region, &ra->Region, &rb->Region, mode)) return RGN_ERROR;
  return RegionComplexity(&d->Region);
}

int OffsetRgn(HRGN rgn, int dx, int dy) {
  TRegionObject* r = AsRegion(rgn);
  if (!r) return RGN_ERROR;
  OffsetRegion(&r->Region, dx, dy);
  return RegionComplexity(&r->Region);
}

int GetRgnBox(HRGN rgn, TRect* box) {
  TRegionObject* r = AsRegion(rgn);
  if (!r || !box) return RGN_ERROR;
  *box = RegionBox(&r->Region);
  return RegionComplexity(&r->Region);
}

BOOL PtInRegion(HRGN rgn, int x, int y) {
  TRegionObject* r = AsRegion(rgn);
  return r && RegionContains(&r->Region, {x, y}) ? 1 : 0;
}

BOOL RectInRegion(HRGN rgn, const TRect* rect) {
  TRegionObject* r = AsRegion(rgn);
  return r && rect && RegionMeets(&r->Region, *rect) ? 1 : 0;
}

BOOL EqualRgn(HRGN a, HRGN b) {
  TRegionObject* ra = AsRegion(a);
  TRegionObject* rb = AsRegion(b);
  return ra && rb && pixman_region32_equal(&ra->Region, &rb->Region) ? 1 : 0;
}

// An empty result means either an empty region or no region behind the handle.
std::vector<TRect> GetRegionRects(HRGN rgn) {
  TRegionObject* r = AsRegion(rgn);
  return r ? RegionRects(&r->Region) : std::vector<TRect>{};
}

}  // namespace vcl
