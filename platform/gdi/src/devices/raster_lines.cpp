// The raster device's one-pixel lines, with the classic rules (the end point is not drawn).
//
// Pixel choice: along the major axis (x when |dx| >= |dy|, else y) every step from the start point up to, but
// not including, the end point sets one pixel, whose minor coordinate is the exact line's value there rounded
// to the nearest integer. A tie (the exact value halfway between two pixels) goes to the smaller minor
// coordinate, that is up for x-major lines and left for y-major ones, whichever way the line runs. So a line
// and its reverse share every pixel but their end points, and redrawing a connector from either end matches.
#include <cstdint>

#include "clip_cursor.h"
#include "raster.h"
#include "devices/raster_device.h"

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
  i64 E(i64 i, i64 k) const {
    if (AMajor < (i64(1) << 31)) return 2 * i * AMinor - 2 * k * AMajor;
    return i64(i128(2) * i * AMinor - i128(2) * k * AMajor);
  }
  // The first pixel whose minor offset K(i) is at least k (k >= 1, at most K(Count - 1)): where the line reaches a
  // given row or column on its minor axis. The tie rule of K, solved for i.
  i64 FirstAt(i64 k) const {
    // HalfUp: K(i) >= k  <=>  2 i AMinor >= (2k - 1) AMajor.  Otherwise: K(i) >= k  <=>  2 i AMinor > (2k - 1) AMajor.
    if (AMajor < (i64(1) << 31)) {
      const i64 num = (2 * k - 1) * AMajor, den = 2 * AMinor;
      return HalfUp ? (num + den - 1) / den : num / den + 1;
    }
    const i128 num = (i128(2) * k - 1) * AMajor, den = i128(2) * AMinor;
    return i64(HalfUp ? (num + den - 1) / den : num / den + 1);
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

// What the stepping loop needs that stays the same along a line.
struct TStepping {
  std::uint32_t* Base;  // the surface's pixels; offsets from here keep every address inside the surface
  std::ptrdiff_t MajorStep, MinorStep;
  i64 Inc, Dec, Threshold;  // error term: + Inc per pixel; past Threshold, one minor step and - Dec
};

// Where the stepping loop is: pixel I of the line, its minor coordinate, its offset and its error term E(I).
struct TStepState {
  i64 I, Minor;
  std::ptrdiff_t At;
  i64 E;
};

// Passes up to `count` pixels from p, applying op to each. With Stop, ends early at the first pixel whose minor
// coordinate is `minorStop`, leaving that pixel to the caller.
template <int MinorDir, bool Stop, class Op>
[[gnu::always_inline]] inline void Walk(const TStepping& k, TStepState& p, i64 count, i64 minorStop, Op op) {
  constexpr bool HalfUp = MinorDir < 0;
  std::ptrdiff_t at = p.At;
  i64 e = p.E, minor = p.Minor, c = 0;
  while (c < count) {
    op(k.Base[at]);
    ++c;
    at += k.MajorStep;
    e += k.Inc;
    if (HalfUp ? e >= k.Threshold : e > k.Threshold) {
      at += k.MinorStep;
      e -= k.Dec;
      minor += MinorDir;
      if (Stop && minor == minorStop) break;
    }
  }
  p.At = at;
  p.E = e;
  p.Minor = minor;
  p.I += c;
}

template <int MinorDir, class Op>
[[gnu::always_inline]] inline void Walk(const TStepping& k, TStepState& p, i64 count, bool stop, i64 minorStop,
                                        Op op) {
  if (stop) Walk<MinorDir, true>(k, p, count, minorStop, op);
  else Walk<MinorDir, false>(k, p, count, minorStop, op);
}

struct TSkip {
  void operator()(std::uint32_t&) const {}
};

// A gap longer than this along the major axis is jumped over with a division or two instead of stepped through.
constexpr i64 kLongGap = 16;

// Draws pixels first..last of the line (all inside the clip's extents) through the clip, walking the line once:
// each stretch inside one clip rectangle is drawn in the stepping loop, short gaps are stepped through, long ones
// jumped; the cursor finds each next rectangle or gap from the last. So a line costs its drawn pixels plus the
// bands and rectangles it crosses. The directions along x and y are template arguments, as the cursor's are.
template <bool XMajor, int DX, int DY, class Op>
void DrawThroughClip(TSurface& s, const pixman_region32_t* clip, const TLineSetup& l, i64 first, i64 last, Op op) {
  constexpr int MajorDir = XMajor ? DX : DY, MinorDir = XMajor ? DY : DX;
  const std::ptrdiff_t stride = s.Stride();
  const TStepping k{s.Pixels(), XMajor ? MajorDir : MajorDir * stride, XMajor ? MinorDir * stride : MinorDir,
                    2 * l.AMinor, 2 * l.AMajor, l.AMajor};
  const auto majorAt = [&](i64 i) { return l.Major0 + MajorDir * i; };
  const auto minorAt = [&](i64 ki) { return l.Minor0 + MinorDir * ki; };
  const auto offset = [&](i64 major, i64 minor) {
    return XMajor ? std::ptrdiff_t(minor) * stride + std::ptrdiff_t(major)
                  : std::ptrdiff_t(major) * stride + std::ptrdiff_t(minor);
  };
  // Puts the state on pixel i, out of step: at the start and after a jump.
  const auto seek = [&](TStepState& p, i64 i) {
    const i64 ki = l.K(i);
    p = {i, minorAt(ki), offset(majorAt(i), minorAt(ki)), l.E(i, ki)};
  };

  TStepState p;
  seek(p, first);
  const i64 minorLast = minorAt(l.K(last));
  TClipCursor<DX, DY> cursor(clip, XMajor ? majorAt(first) : p.Minor, XMajor ? p.Minor : majorAt(first));
  i64 drawnFirst = -1, drawnLast = -1;
  TPoint firstPixel;
  while (p.I <= last) {
    const i64 major = majorAt(p.I);
    const i64 x = XMajor ? major : p.Minor, y = XMajor ? p.Minor : major;
    typename TClipCursor<DX, DY>::TCell cell;
    if (!cursor.Locate(x, y, cell)) break;
    const i64 majorExit = XMajor ? cell.ExitX : cell.ExitY, minorExit = XMajor ? cell.ExitY : cell.ExitX;
    // The cell ends where the major coordinate reaches majorExit or the minor one reaches minorExit, whichever
    // comes first; the minor exit needs watching only if the line gets there at all.
    const i64 count = std::min(MajorDir * (majorExit - major), last + 1 - p.I);
    const bool minorEnds = MinorDir * (minorExit - minorLast) <= 0;
    if (cell.Inside) {
      if (drawnFirst < 0) {
        drawnFirst = p.I;
        firstPixel = {int(x), int(y)};
      }
      Walk<MinorDir>(k, p, count, minorEnds, minorExit, op);
      drawnLast = p.I - 1;
    } else if (count <= kLongGap) {
      Walk<MinorDir>(k, p, count, minorEnds, minorExit, TSkip{});
    } else {
      i64 to = p.I + count;
      if (minorEnds) to = std::min(to, l.FirstAt(MinorDir * (minorExit - l.Minor0)));
      if (to > last) break;
      seek(p, to);
    }
  }
  if (drawnFirst < 0) return;
  // Both coordinates are monotone along the line, so its first and last drawn pixels span all it drew.
  const i64 lastMajor = majorAt(drawnLast), lastMinor = minorAt(l.K(drawnLast));
  const i64 lx = XMajor ? lastMajor : lastMinor, ly = XMajor ? lastMinor : lastMajor;
  s.MarkDrawn(TRect{int(std::min<i64>(firstPixel.X, lx)), int(std::min<i64>(firstPixel.Y, ly)),
                    int(std::max<i64>(firstPixel.X, lx)) + 1, int(std::max<i64>(firstPixel.Y, ly)) + 1});
}

template <bool XMajor, class Op>
void DrawThroughClip(TSurface& s, const pixman_region32_t* clip, const TLineSetup& l, i64 first, i64 last, Op op) {
  const int dx = XMajor ? l.MajorDir : l.MinorDir, dy = XMajor ? l.MinorDir : l.MajorDir;
  if (dx > 0) {
    if (dy > 0) DrawThroughClip<XMajor, 1, 1>(s, clip, l, first, last, op);
    else DrawThroughClip<XMajor, 1, -1>(s, clip, l, first, last, op);
  } else {
    if (dy > 0) DrawThroughClip<XMajor, -1, 1>(s, clip, l, first, last, op);
    else DrawThroughClip<XMajor, -1, -1>(s, clip, l, first, last, op);
  }
}

// The clip's extents cut to the surface, in 64 bits like the line. The clip lies within the surface already;
// cutting again keeps every pixel the drawing loops touch inside the buffer whatever the region holds.
struct TArea {
  i64 Left, Top, Right, Bottom;
};
TArea DrawableArea(const TSurface& s, const pixman_region32_t* clip) {
  const pixman_box32_t& ext = clip->extents;  // straight from the region: an empty one has empty extents
  return {std::max<i64>(ext.x1, 0), std::max<i64>(ext.y1, 0), std::min<i64>(ext.x2, s.Width()),
          std::min<i64>(ext.y2, s.Height())};
}

// Narrows the pixels [first, last] of a line that leaves `area` to those inside it: one stretch, both
// coordinates being monotone along the line. False when none are.
bool NarrowToArea(const TLineSetup& l, const TArea& area, i64& first, i64& last) {
  const i64 majLo = l.XMajor ? area.Left : area.Top, majHi = l.XMajor ? area.Right : area.Bottom;
  const i64 minLo = l.XMajor ? area.Top : area.Left, minHi = l.XMajor ? area.Bottom : area.Right;
  return Narrow(first, last, l.Major0, l.MajorDir, majLo, majHi, [](i64 i) { return i; }) &&
         Narrow(first, last, l.Minor0, l.MinorDir, minLo, minHi, [&](i64 i) { return l.K(i); });
}

// Draws pixels first..last of the line (all inside the clip's extents), each one the mask holds: one stepping loop
// with a bit test per pixel, whatever the number of rectangles in the clip.
template <bool XMajor, int MinorDir, class Op>
void DrawThroughMask(TSurface& s, const TClipMask& mask, const TLineSetup& l, i64 first, i64 last, Op op) {
  constexpr bool HalfUp = MinorDir < 0;
  const std::ptrdiff_t stride = s.Stride();
  std::uint32_t* const pixels = s.Pixels();
  const i64 inc = 2 * l.AMinor, dec = 2 * l.AMajor, threshold = l.AMajor;
  const int majorDir = l.MajorDir;
  i64 k = l.K(first);
  i64 e = l.E(first, k);
  i64 major = l.Major0 + majorDir * first, minor = l.Minor0 + MinorDir * k;
  i64 left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
  for (i64 i = first; i <= last; ++i) {
    const i64 x = XMajor ? major : minor, y = XMajor ? minor : major;
    if (mask.Contains(x, y)) {
      op(pixels[std::ptrdiff_t(y) * stride + std::ptrdiff_t(x)]);
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
    major += majorDir;
    e += inc;
    if (HalfUp ? e >= threshold : e > threshold) {
      minor += MinorDir;
      e -= dec;
    }
  }
  if (left <= right) s.MarkDrawn(TRect{int(left), int(top), int(right) + 1, int(bottom) + 1});
}

template <class Op>
void DrawClipped(TDeviceContext* dc, const pixman_region32_t* clip, const TLineSetup& l, i64 first, i64 last,
                 Op op) {
  TSurface& s = *dc->Surface;
  if (const TClipMask* mask = dc->LineMask()) {
    if (l.XMajor) {
      if (l.MinorDir > 0) DrawThroughMask<true, 1>(s, *mask, l, first, last, op);
      else DrawThroughMask<true, -1>(s, *mask, l, first, last, op);
    } else {
      if (l.MinorDir > 0) DrawThroughMask<false, 1>(s, *mask, l, first, last, op);
      else DrawThroughMask<false, -1>(s, *mask, l, first, last, op);
    }
    return;
  }
  if (l.XMajor) DrawThroughClip<true>(s, clip, l, first, last, op);
  else DrawThroughClip<false>(s, clip, l, first, last, op);
}

// Draws from (x0, y0) to (x1, y1) (surface coordinates, kept in 64 bits so that far-off end points keep their
// slope), leaving the end point itself out.
void DrawLine(TDeviceContext* dc, const pixman_region32_t* clip, i64 x0, i64 y0, i64 x1, i64 y1, std::uint32_t pen,
              int rop2) {
  const i64 dx = x1 - x0, dy = y1 - y0;
  if ((dx == 0 && dy == 0) || rop2 == R2_NOP) return;
  TSurface& s = *dc->Surface;
  // The box of the segment with its end point, a little larger than that of the drawn pixels but known at once:
  // a line that misses the clip is turned away here, before any setting up.
  const TArea area = DrawableArea(s, clip);
  const i64 segLeft = std::min(x0, x1), segRight = std::max(x0, x1) + 1;
  const i64 segTop = std::min(y0, y1), segBottom = std::max(y0, y1) + 1;
  if (segRight <= area.Left || segLeft >= area.Right || segBottom <= area.Top || segTop >= area.Bottom) return;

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

  i64 first = 0, last = l.Count - 1;
  const bool within = segLeft >= area.Left && segRight <= area.Right && segTop >= area.Top && segBottom <= area.Bottom;
  if (!within && !NarrowToArea(l, area, first, last)) return;
  switch (rop2) {
    case R2_COPYPEN: DrawClipped(dc, clip, l, first, last, TCopy{pen}); break;
    case R2_XORPEN: DrawClipped(dc, clip, l, first, last, TXor{pen}); break;
    case R2_NOT: DrawClipped(dc, clip, l, first, last, TInvert{}); break;
    default: DrawClipped(dc, clip, l, first, last, TAnyRop2{pen, rop2}); break;
  }
}

}  // namespace

bool TRasterDevice::Line(long long X0, long long Y0, long long X1, long long Y1, COLORREF Color, int Rop2,
                         const TDeviceClip& Clip) {
  if (FDC.Surface) DrawLine(&FDC, Clip.Region(), X0, Y0, X1, Y1, ColorRefToPixel(Color), Rop2);
  return true;
}

}  // namespace vcl
