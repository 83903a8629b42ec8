// One-pixel lines: MoveToEx and LineTo with the classic rules (the end point is not drawn).
//
// Pixel choice: along the major axis (x when |dx| >= |dy|, else y) every step from the start point up to, but
// not including, the end point sets one pixel, whose minor coordinate is the exact line's value there rounded
// to the nearest integer. A tie (the exact value halfway between two pixels) goes to the smaller minor
// coordinate, that is up for x-major lines and left for y-major ones, whichever way the line runs. So a line
// and its reverse share every pixel but their end points, and redrawing a connector from either end matches.
#include <cstdint>

#include "raster.h"

namespace vcl {

namespace {

using i64 = std::int64_t;
using i128 = __int128;

// A line set up in major/minor terms: pixel i (0 <= i < Count) lies at major0 + i * MajorDir on the major axis
// and at minor0 + MinorDir * K(i) on the minor one.
struct TLineSetup {
  i64 Major0, Minor0;
  int MajorDir, MinorDir;
  i64 AMajor, AMinor;  // |major delta| > 0, |minor delta| <= AMajor
  i64 Count;           // pixels drawn: AMajor (the end point is left out)
  bool XMajor;
  bool HalfUp;         // ties round K up: the minor axis runs toward smaller coordinates

  // K(i): the minor offset of pixel i, i * AMinor / AMajor rounded with the tie rule.
  i64 K(i64 i) const {
    if (AMajor < (i64(1) << 31)) {
      // Any line of sane length: 64 bits hold 2 * i * AMinor, and spare it the much slower 128-bit division.
      const i64 twice = 2 * i * AMinor, den = 2 * AMajor;
      if (HalfUp) return (twice + AMajor) / den;
      const i64 num = twice - AMajor;
      return num <= 0 ? 0 : (num + den - 1) / den;
    }
    const i128 twice = i128(2) * i * AMinor;
    const i128 den = i128(2) * AMajor;
    if (HalfUp) return i64((twice + AMajor) / den);
    const i128 num = twice - AMajor;  // >= -AMajor
    return num <= 0 ? 0 : i64((num + den - 1) / den);
  }
  // The error term that goes with K(i) in the stepping loop: 2 * (i * AMinor - K(i) * AMajor).
  i64 E(i64 i) const {
    if (AMajor < (i64(1) << 31)) return 2 * i * AMinor - 2 * K(i) * AMajor;
    return i64(i128(2) * i * AMinor - i128(2) * K(i) * AMajor);
  }
};

// The index range [first, last] of the pixels whose coordinates lie inside [lo, hi) along one axis, given that
// coordinate = origin + dir * offset(i) with offset non-decreasing in i; clipped to [first, last] on entry.
template <class Offset>
bool Narrow(i64& first, i64& last, i64 origin, int dir, i64 lo, i64 hi, Offset offset) {
  // Offsets that fall inside the range.
  i64 kLo, kHi;
  if (dir > 0) {
    kLo = lo - origin;
    kHi = hi - 1 - origin;
  } else {
    kLo = origin - (hi - 1);
    kHi = origin - lo;
  }
  if (offset(first) > kHi || offset(last) < kLo) return false;
  // First index with offset >= kLo.
  i64 a = first, b = last;
  while (a < b) {
    const i64 m = a + (b - a) / 2;
    if (offset(m) >= kLo) b = m;
    else a = m + 1;
  }
  const i64 newFirst = a;
  // Last index with offset <= kHi.
  a = newFirst;
  b = last;
  while (a < b) {
    const i64 m = a + (b - a + 1) / 2;
    if (offset(m) <= kHi) a = m;
    else b = m - 1;
  }
  first = newFirst;
  last = a;
  return first <= last;
}

struct TCopy {
  std::uint32_t Pen;
  void operator()(std::uint32_t& d) const { d = Pen; }
};
struct TXor {
  std::uint32_t Pen;
  void operator()(std::uint32_t& d) const { d ^= Pen; }
};
struct TInvert {
  void operator()(std::uint32_t& d) const { d = ~d & kPixelMask; }
};
struct TAnyRop2 {
  std::uint32_t Pen;
  int Rop2;
  void operator()(std::uint32_t& d) const { d = Rop2Pixel(Rop2, Pen, d); }
};

// Sets `count` pixels stepping from offset `at`: one major step per pixel, one minor step whenever the error
// passes the threshold. Works on offsets from `base` so nothing points outside the surface.
template <bool HalfUp, class Op>
void Run(std::uint32_t* base, std::ptrdiff_t at, i64 count, std::ptrdiff_t majorStep, std::ptrdiff_t minorStep,
         i64 e, i64 inc, i64 dec, i64 threshold, Op op) {
  for (i64 c = 0; c < count; ++c) {
    op(base[at]);
    at += majorStep;
    e += inc;
    if (HalfUp ? e >= threshold : e > threshold) {
      at += minorStep;
      e -= dec;
    }
  }
}

template <class Op>
void DrawClipped(TSurface& s, const pixman_region32_t* clip, const TLineSetup& l, Op op) {
  // Bounding box of the drawn pixels, in surface coordinates.
  const i64 majLast = l.Major0 + l.MajorDir * (l.Count - 1);
  const i64 minLast = l.Minor0 + l.MinorDir * l.K(l.Count - 1);
  const i64 x0 = l.XMajor ? l.Major0 : l.Minor0, x1 = l.XMajor ? majLast : minLast;
  const i64 y0 = l.XMajor ? l.Minor0 : l.Major0, y1 = l.XMajor ? minLast : majLast;
  const i64 sw = s.Width(), sh = s.Height();
  const i64 lineLeft = std::min(x0, x1), lineRight = std::max(x0, x1) + 1;
  const i64 lineTop = std::min(y0, y1), lineBottom = std::max(y0, y1) + 1;
  const i64 bl = std::max<i64>(lineLeft, 0), br = std::min<i64>(lineRight, sw);
  const i64 bt = std::max<i64>(lineTop, 0), bb = std::min<i64>(lineBottom, sh);
  if (bl >= br || bt >= bb) return;

  const std::ptrdiff_t stride = s.Stride();
  const std::ptrdiff_t majorStep = l.XMajor ? l.MajorDir : l.MajorDir * stride;
  const std::ptrdiff_t minorStep = l.XMajor ? l.MinorDir * stride : l.MinorDir;
  TRect drawn{int(br), int(bb), int(bl), int(bt)};  // grows to what is really drawn

  ForEachClipRect(clip, TRect{int(bl), int(bt), int(br), int(bb)}, [&](const TRect& box) {
    const i64 majLo = l.XMajor ? box.Left : box.Top, majHi = l.XMajor ? box.Right : box.Bottom;
    const i64 minLo = l.XMajor ? box.Top : box.Left, minHi = l.XMajor ? box.Bottom : box.Right;
    i64 first = 0, last = l.Count - 1;
    // Most lines lie wholly inside one clip rectangle: nothing to narrow then.
    const bool inside =
        box.Left <= lineLeft && box.Top <= lineTop && box.Right >= lineRight && box.Bottom >= lineBottom;
    if (!inside) {
      if (!Narrow(first, last, l.Major0, l.MajorDir, majLo, majHi, [](i64 i) { return i; })) return;
      if (!Narrow(first, last, l.Minor0, l.MinorDir, minLo, minHi, [&](i64 i) { return l.K(i); })) return;
    }
    const i64 maj = l.Major0 + l.MajorDir * first, mnr = l.Minor0 + l.MinorDir * l.K(first);
    const i64 px = l.XMajor ? maj : mnr, py = l.XMajor ? mnr : maj;
    const std::ptrdiff_t at = std::ptrdiff_t(py) * stride + std::ptrdiff_t(px);
    if (l.HalfUp)
      Run<true>(s.Pixels(), at, last - first + 1, majorStep, minorStep, l.E(first), 2 * l.AMinor, 2 * l.AMajor,
                l.AMajor, op);
    else
      Run<false>(s.Pixels(), at, last - first + 1, majorStep, minorStep, l.E(first), 2 * l.AMinor, 2 * l.AMajor,
                 l.AMajor, op);
    // The pixels of this run lie inside the box: widen the drawn area by the box's part of the line.
    const i64 majEnd = l.Major0 + l.MajorDir * last, mnrEnd = l.Minor0 + l.MinorDir * l.K(last);
    const i64 qx = l.XMajor ? majEnd : mnrEnd, qy = l.XMajor ? mnrEnd : majEnd;
    drawn.Left = std::min<int>(drawn.Left, int(std::min(px, qx)));
    drawn.Right = std::max<int>(drawn.Right, int(std::max(px, qx)) + 1);
    drawn.Top = std::min<int>(drawn.Top, int(std::min(py, qy)));
    drawn.Bottom = std::max<int>(drawn.Bottom, int(std::max(py, qy)) + 1);
  });
  if (!drawn.IsEmpty()) s.MarkDrawn(drawn);
}

// Draws from (x0, y0) to (x1, y1) (surface coordinates, kept in 64 bits so that far-off end points keep their
// slope), leaving the end point itself out.
void DrawLine(TDeviceContext* dc, i64 x0, i64 y0, i64 x1, i64 y1, std::uint32_t pen, int rop2) {
  const i64 dx = x1 - x0, dy = y1 - y0;
  if (dx == 0 && dy == 0) return;
  TLineSetup l;
  const i64 adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  l.XMajor = adx >= ady;
  l.Major0 = l.XMajor ? x0 : y0;
  l.Minor0 = l.XMajor ? y0 : x0;
  l.MajorDir = (l.XMajor ? dx : dy) < 0 ? -1 : 1;
  l.MinorDir = (l.XMajor ? dy : dx) < 0 ? -1 : 1;
  l.AMajor = l.XMajor ? adx : ady;
  l.AMinor = l.XMajor ? ady : adx;
  l.Count = l.AMajor;
  l.HalfUp = l.MinorDir < 0;

  TSurface& s = *dc->Surface;
  const pixman_region32_t* clip = dc->EffectiveClip();
  switch (rop2) {
    case R2_COPYPEN: DrawClipped(s, clip, l, TCopy{pen}); break;
    case R2_XORPEN: DrawClipped(s, clip, l, TXor{pen}); break;
    case R2_NOT: DrawClipped(s, clip, l, TInvert{}); break;
    case R2_NOP: break;
    default: DrawClipped(s, clip, l, TAnyRop2{pen, rop2}); break;
  }
}

}  // namespace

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

BOOL LineTo(HDC dc, int x, int y) {
  if (!dc) return 0;
  const TPoint from = dc->State.Position;
  dc->State.Position = {x, y};
  TPenObject* pen = AsPen(dc->State.Pen);
  if (!pen || pen->Style == PS_NULL || !dc->Surface) return 1;
  const i64 ox = i64(dc->State.ViewportOrg.X) + dc->Origin.X, oy = i64(dc->State.ViewportOrg.Y) + dc->Origin.Y;
  DrawLine(dc, from.X + ox, from.Y + oy, x + ox, y + oy, ColorRefToPixel(pen->Color), dc->State.Rop2);
  return 1;
}

}  // namespace vcl
