// The application clip region of a DC and the questions asked of the effective clip.
#include <vector>

#include "device_context.h"
#include "region_util.h"

namespace vcl {

namespace {

// What "no clip region" stands for when a clip operation needs a region to start from: the whole surface,
// in device coordinates.
void DeviceArea(TDeviceContext* dc, pixman_region32_t* out) {
  const int w = dc->AreaWidth();
  const int h = dc->AreaHeight();
  // The region passed in must already be initialised: its old data is released here, before the
  // rectangle is built in its place. With the origin at (10, 20) on a 100 x 50 area the result is
  // (-10, -20) to (90, 30).
  pixman_region32_fini(out);
  InitRectRegion(out, -(long long)dc->Origin.X, -(long long)dc->Origin.Y, (long long)w - dc->Origin.X,
                 (long long)h - dc->Origin.Y);
}

int EffectiveComplexity(TDeviceContext* dc) { return RegionComplexity(dc->EffectiveClip()); }

// Combines the clip with a device-coordinate region; rgn nullptr with RGN_COPY removes the clip.
int CombineClip(TDeviceContext* dc, pixman_region32_t* rgn, int mode) {
  if (mode < RGN_AND || mode > RGN_COPY) return RGN_ERROR;
  if (mode == RGN_COPY) {
    if (rgn) pixman_region32_copy(&dc->State.Clip, rgn);
    else pixman_region32_clear(&dc->State.Clip);
    // Having no clip differs from having an empty one: the flag is false only when the clip is
    // removed, while an empty region copied in stays a clip that lets nothing through.
    dc->State.HasClip = rgn != nullptr;
  } else {
    if (!rgn) return RGN_ERROR;
    // Without a clip the stored region means nothing, so it is first filled with the whole area;
    // RGN_DIFF then has something to subtract from.
    if (!dc->State.HasClip) DeviceArea(dc, &dc->State.Clip);
    CombineRegions(&dc->State.Clip, &dc->State.Clip, rgn, mode);
    dc->State.HasClip = true;
  }
  // Must come before the complexity is read, which would otherwise be answered from the effective
  // clip of before the change.
  dc->InvalidateClipCache();
  return EffectiveComplexity(dc);
}

// Takes logical corners and adds the viewport origin to reach the device coordinates the clip is
// kept in. The sums are 64-bit, so corners near the int limits do not overflow.
int CombineClipRect(TDeviceContext* dc, int left, int top, int right, int bottom, int mode) {
  if (!dc) return RGN_ERROR;
  const TPoint v = dc->State.ViewportOrg;
  pixman_region32_t r;
  InitRectRegion(&r, (long long)left + v.X, (long long)top + v.Y, (long long)right + v.X, (long long)bottom + v.Y);
  const int result = CombineClip(dc, &r, mode);
  pixman_region32_fini(&r);
  return result;
}

}  // namespace

int SelectClipRgn(HDC dc, HRGN rgn) { return ExtSelectClipRgn(dc, rgn, RGN_COPY); }

int ExtSelectClipRgn(HDC dc, HRGN rgn, int mode) {
  if (!dc) return RGN_ERROR;
  TRegionObject* r = AsRegion(rgn);
  // A null handle is a valid request to remove the clip under RGN_COPY; a handle that is no region
  // is an error and leaves the clip alone.
  if (rgn && !r) return RGN_ERROR;
  return CombineClip(dc, r ? &r->Region : nullptr, mode);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
  return CombineClipRect(dc, left, top, right, bottom, RGN_DIFF);
}

int ExcludeClipRects(HDC dc, const TRect* rects, int count) {
  if (!dc || count < 0 || (count > 0 && !rects)) return RGN_ERROR;
  // An empty list returns without giving the DC a clip, which CombineClip would do.
  if (count == 0) return EffectiveComplexity(dc);
  const TPoint v = dc->State.ViewportOrg;
  std::vector<pixman_box32_t> boxes;
  boxes.reserve(std::size_t(count));
  for (int i = 0; i < count; ++i) {
    const TRect& r = rects[i];
    if (r.IsEmpty()) continue;
    boxes.push_back({ClampRegionCoord((long long)r.Left + v.X), ClampRegionCoord((long long)r.Top + v.Y),
                     ClampRegionCoord((long long)r.Right + v.X), ClampRegionCoord((long long)r.Bottom + v.Y)});
  }
  pixman_region32_t excluded;
  // The rectangles may overlap or come in any order, since pixman sorts and merges them; the clip
  // is then combined once for the whole list.
  pixman_region32_init_rects(&excluded, boxes.data(), int(boxes.size()));
  const int result = CombineClip(dc, &excluded, RGN_DIFF);
  pixman_region32_fini(&excluded);
  return result;
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  return CombineClipRect(dc, left, top, right, bottom, RGN_AND);
}

int GetClipBox(HDC dc, TRect* r) {
  if (!dc || !r) return RGN_ERROR;
  const pixman_region32_t* clip = dc->EffectiveClip();
  const TRect box = RegionBox(clip);
  if (box.IsEmpty()) {
    *r = {};
    return NULLREGION;
  }
  // Logical (0, 0) on the surface is the full shift, so subtracting it turns the box back into
  // logical coordinates: with a shift of (10, 20), a box from (10, 20) to (110, 70) becomes (0, 0)
  // to (100, 50).
  const TPoint shift = dc->ToSurface(TPoint{0, 0});
  *r = box.Offset(-shift.X, -shift.Y);
  return RegionComplexity(clip);
}

int GetClipRgn(HDC dc, HRGN rgn) {
  TRegionObject* r = AsRegion(rgn);
  if (!dc || !r) return -1;
  // Without an application clip, rgn keeps what it held.
  if (!dc->State.HasClip) return 0;
  pixman_region32_copy(&r->Region, &dc->State.Clip);
  return 1;
}

BOOL RectVisible(HDC dc, const TRect* r) {
  if (!dc || !r) return 0;
  TRect s = dc->ToSurface(*r);
  if (s.Left > s.Right) std::swap(s.Left, s.Right);
  if (s.Top > s.Bottom) std::swap(s.Top, s.Bottom);
  if (s.IsEmpty()) return 0;
  pixman_box32_t box{s.Left, s.Top, s.Right, s.Bottom};
  // A partial overlap counts as visible too; only a rectangle wholly outside gives 0.
  return pixman_region32_contains_rectangle(const_cast<pixman_region32_t*>(dc->EffectiveClip()), &box) !=
                 PIXMAN_REGION_OUT
             ? 1
             : 0;
}

BOOL PtVisible(HDC dc, int x, int y) {
  if (!dc) return 0;
  const TPoint p = dc->ToSurface(TPoint{x, y});
  return pixman_region32_contains_point(const_cast<pixman_region32_t*>(dc->EffectiveClip()), p.X, p.Y, nullptr)
             ? 1
             : 0;
}

}  // namespace vcl
