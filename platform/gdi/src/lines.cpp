// One-pixel lines: MoveToEx, LineTo and Polyline in the DC's pen, handed to the DC's device in device pixels.
#include "raster.h"

namespace vcl {

BOOL MoveToEx(HDC dc, int x, int y, TPoint* old) {
  if (!dc) return 0;
  if (old) *old = dc->State.Position;
  dc->State.Position = {x, y};
  return 1;
}

BOOL GetCurrentPositionEx(HDC dc, TPoint* pos) {
  if (!dc || !pos) return 0;
  *pos = dc->State.Position;
  return 1;
}

namespace {

// One segment of a line in the DC's pen, from and to logical points.
BOOL LineSegment(TDeviceContext* dc, TPoint from, TPoint to) {
  TPenObject* pen = AsPen(dc->State.Pen);
  if (!pen || pen->Style == PS_NULL || !dc->Draws()) return 1;
  // The ends in 64 bits, so that far-off end points keep their slope; the area is what the line can reach.
  const long long ox = (long long)dc->State.ViewportOrg.X + dc->Origin.X;
  const long long oy = (long long)dc->State.ViewportOrg.Y + dc->Origin.Y;
  const TPoint a = dc->ToSurface(from), b = dc->ToSurface(to);
  const TRect area{std::min(a.X, b.X), std::min(a.Y, b.Y), AddClamped(std::max(a.X, b.X), 1),
                   AddClamped(std::max(a.Y, b.Y), 1)};
  return dc->Device->Line(from.X + ox, from.Y + oy, to.X + ox, to.Y + oy, pen->Color & 0x00FFFFFF, dc->State.Rop2,
                          TDeviceClip(dc->EffectiveClip(), area))
             ? 1
             : 0;
}

}  // namespace

BOOL LineTo(HDC dc, int x, int y) {
  if (!dc) return 0;
  const TPoint from = dc->State.Position;
  dc->State.Position = {x, y};
  return LineSegment(dc, from, TPoint{x, y});
}

BOOL Polyline(HDC dc, const TPoint* points, int count) {
  if (!dc || !points || count < 2) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  for (int i = 1; i < count; ++i)
    if (!LineSegment(dc, points[i - 1], points[i])) return 0;
  return 1;
}

}  // namespace vcl
