// Region values: a pixman region held in place, with the range rules of the region handles.
#include "gdi/region.h"

#include <cstddef>

#include "gdi_object.h"
#include "region_util.h"

namespace vcl {

// TRegionAccess casts the address of FExtents to a pixman region, so FExtents and FData together
// must match pixman's struct in size and alignment.
static_assert(sizeof(TRegion) == sizeof(pixman_region32_t) && alignof(TRegion) == alignof(pixman_region32_t),
              "TRegion holds a pixman_region32_t in place");
static_assert(offsetof(pixman_region32_t, extents) == 0 && sizeof(pixman_box32_t) == 4 * sizeof(std::int32_t),
              "TRegion reads the extents box of pixman_region32_t at its start");

namespace {
pixman_region32_t* P(TRegion& r) { return TRegionAccess::Of(r); }
const pixman_region32_t* P(const TRegion& r) { return TRegionAccess::Of(r); }
// Drops const for operands that pixman only reads, because its functions take them as non-const
// pointers.
pixman_region32_t* M(const TRegion& r) { return const_cast<pixman_region32_t*>(TRegionAccess::Of(r)); }
}  // namespace

TRegion::TRegion() { pixman_region32_init(P(*this)); }

TRegion::TRegion(const TRect& r) { InitRectRegion(P(*this), r.Left, r.Top, r.Right, r.Bottom); }

// The region is initialised empty first because pixman's copy needs a live destination, whose old
// data it may free or reuse.
TRegion::TRegion(const TRegion& other) : TRegion() { pixman_region32_copy(P(*this), M(other)); }

// Takes over the rectangle data by copying both fields, then re-initialises the source as empty
// without a fini, which would free the data now owned here.
TRegion::TRegion(TRegion&& other) noexcept : FExtents(other.FExtents), FData(other.FData) {
  pixman_region32_init(P(other));
}

TRegion& TRegion::operator=(const TRegion& other) {
  if (this != &other) pixman_region32_copy(P(*this), M(other));
  return *this;
}

TRegion& TRegion::operator=(TRegion&& other) noexcept {
  // Without this check a self-move would free the very data about to be taken.
  if (this != &other) {
    pixman_region32_fini(P(*this));
    FExtents = other.FExtents;
    FData = other.FData;
    pixman_region32_init(P(other));
  }
  return *this;
}

TRegion::~TRegion() { pixman_region32_fini(P(*this)); }

// Gives an independent copy, or an empty region when the handle yields none.
TRegion TRegion::OfHandle(HRGN rgn) {
  TRegion out;
  if (TRegionObject* r = AsRegion(rgn)) pixman_region32_copy(P(out), &r->Region);
  return out;
}

int TRegion::CopyTo(HRGN rgn) const {
  TRegionObject* r = AsRegion(rgn);
  if (!r || !pixman_region32_copy(&r->Region, M(*this))) return RGN_ERROR;
  return RegionComplexity(&r->Region);
}

void TRegion::Set(const TRect& r) {
  // InitRectRegion overwrites the struct without freeing, so the old rectangles are released
  // first.
  pixman_region32_fini(P(*this));
  InitRectRegion(P(*this), r.Left, r.Top, r.Right, r.Bottom);
}

void TRegion::Clear() { pixman_region32_clear(P(*this)); }

TRegion& TRegion::Unite(const TRegion& other) {
  pixman_region32_union(P(*this), P(*this), M(other));
  return *this;
}

// Swapped corners are put in order on the way through TRegion, and a rectangle without area adds
// nothing.
TRegion& TRegion::Unite(const TRect& r) { return Unite(TRegion(r)); }

TRegion& TRegion::Intersect(const TRegion& other) {
  pixman_region32_intersect(P(*this), P(*this), M(other));
  return *this;
}

TRegion& TRegion::Intersect(const TRect& r) { return Intersect(TRegion(r)); }

TRegion& TRegion::Subtract(const TRegion& other) {
  pixman_region32_subtract(P(*this), P(*this), M(other));
  return *this;
}

TRegion& TRegion::Subtract(const TRect& r) { return Subtract(TRegion(r)); }

// Whatever is cut at the range limit is lost: moving back does not restore it.
void TRegion::Offset(int dx, int dy) { OffsetRegion(P(*this), dx, dy); }

int TRegion::Complexity() const { return RegionComplexity(P(*this)); }

bool TRegion::Contains(TPoint p) const { return RegionContains(P(*this), p); }

bool TRegion::Meets(const TRect& r) const { return RegionMeets(P(*this), r); }

std::vector<TRect> TRegion::Rects() const { return RegionRects(P(*this)); }

bool TRegion::operator==(const TRegion& other) const { return pixman_region32_equal(M(*this), M(other)) != 0; }

}  // namespace vcl
