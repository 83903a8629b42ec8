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
  const long long x0 = from.X + ox, y0 = from.Y + oy, x1 = to.X + ox, y1 = to.Y + oy;
  const TRect area{ClampToInt(std::min(x0, x1)), ClampToInt(std::min(y0, y1)), ClampToInt(std::max(x0, x1) + 1),
                   ClampToInt(std::max(y0, y1) + 1)};
  return dc->Device->Line(x0, y0, x1, y1, pen->Color & 0x00FFFFFF, dc->State.Rop2,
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
