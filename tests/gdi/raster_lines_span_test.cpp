// Lines through random clip regions of many rectangles and holes, which the line code passes a stretch at a time
// (jumping over what lies outside the clip, drawing what lies wholly inside without tests): every pixel, for every
// binary raster operation, against the same line drawn with no clip onto a copy of the same picture and then
// masked by the region point by point, and the area reported as drawn against the pixels that changed.
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "raster_support.h"

namespace vcl::test {
namespace {

// Not a multiple of the mask's 64-bit words nor of its row groups, so stretches meet the edges of both.
constexpr int kW = 211, kH = 157;

// A background of many colours, so that raster operations that read the destination show every pixel they touch.
std::uint32_t Background(int x, int y) { return std::uint32_t((x * 2654435761u) ^ (y * 40503u)) & 0x00FFFFFF; }

void Paint(TSurface& s) {
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) s.Row(y)[x] = Background(x, y);
  s.TakeDrawnRects();
}

struct TRegionCase {
  const char* Name;
  unsigned Seed;
  int Added, Cut;       // random rectangles joined into the region, then random ones cut out of it
  int MaxSide;          // their largest side
  bool FromSurface;     // start from the whole surface (a paint with boxes cut out) rather than from nothing
  std::size_t MinRects;
};

HRGN MakeRegion(const TRegionCase& c) {
  std::mt19937 rng(c.Seed);
  std::uniform_int_distribution<int> x(-15, kW + 5), y(-15, kH + 5), side(1, c.MaxSide);
  HRGN region = c.FromSurface ? CreateRectRgn(0, 0, kW, kH) : CreateRectRgn(0, 0, 0, 0);
  const auto combine = [&](int mode) {
    const int l = x(rng), t = y(rng);
    HRGN r = CreateRectRgn(l, t, l + side(rng), t + side(rng));
    CombineRgn(region, region, r, mode);
    DeleteObject(r);
  };
  for (int i = 0; i < c.Added; ++i) combine(RGN_OR);
  for (int i = 0; i < c.Cut; ++i) combine(RGN_DIFF);
  return region;
}

// A line's end points, which may lie far outside the surface, and the viewport origin it is drawn with (so that
// its ends in device pixels leave the int range).
struct TLineCase {
  int X0, Y0, X1, Y1;
  TPoint Org;
};

std::vector<TLineCase> Lines(unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<TLineCase> out;
  std::uniform_int_distribution<int> nearX(-30, kW + 30), nearY(-30, kH + 30), len(0, 12), octant(0, 7);
  // Inside and around the surface: every direction, long and short.
  for (int i = 0; i < 120; ++i) out.push_back({nearX(rng), nearY(rng), nearX(rng), nearY(rng), {0, 0}});
  // Short ones, from a point in every direction, lengths 0 up.
  for (int i = 0; i < 60; ++i) {
    const int x = nearX(rng), y = nearY(rng), a = len(rng), b = len(rng);
    const int o = octant(rng);
    const int dx = (o & 1 ? -1 : 1) * (o & 4 ? b : a), dy = (o & 2 ? -1 : 1) * (o & 4 ? a : b);
    out.push_back({x, y, x + dx, y + dy, {0, 0}});
  }
  // Through the surface from far off: the ends millions of pixels out, on slopes that cross it.
  std::uniform_int_distribution<int> far(-2000000000, 2000000000), through(0, kW);
  for (int i = 0; i < 30; ++i) {
    const int fx = far(rng) / 1000, fy = far(rng) / 1000;
    out.push_back({through(rng) - fx, through(rng) % kH - fy, through(rng) + fx, through(rng) % kH + fy, {0, 0}});
  }
  // An end beyond the int range in device pixels: a viewport origin far out, one end on the surface and the other
  // far out the same way as the origin, so that the two add up past 2^31; either end first.
  std::uniform_int_distribution<int> org(500000000, 1000000000), out2(1500000000, 2100000000), sign(0, 1);
  for (int i = 0; i < 24; ++i) {
    const int sx = sign(rng) ? 1 : -1, sy = sign(rng) ? 1 : -1;
    const int ox = sx * org(rng), oy = sy * org(rng);
    const int nx = through(rng) - ox, ny = through(rng) % kH - oy;
    const int fx = sx * out2(rng), fy = sy * (out2(rng) >> (i % 4));
    if (i % 2) out.push_back({nx, ny, fx, fy, {ox, oy}});
    else out.push_back({fx, fy, nx, ny, {ox, oy}});
  }
  // Exactly diagonal, horizontal and vertical, and slopes with ties.
  for (int k = -20; k < kW + 20; k += 17) {
    out.push_back({k, -20, k + kH + 40, kH + 20, {0, 0}});
    out.push_back({k, kH + 20, k - kH - 40, -20, {0, 0}});
    out.push_back({-10, k % kH, kW + 10, k % kH, {0, 0}});
    out.push_back({k, kH + 10, k, -10, {0, 0}});
    out.push_back({k % kW, 3, k % kW + 2 * 90, 3 + 90, {0, 0}});
    out.push_back({k % kW + 2 * 90, 3 + 91, k % kW, 4, {0, 0}});
  }
  // Ties (the exact line halfway between two pixels) on every stretch's edge: slopes p / q with q even fall halfway
  // every q / 2 pixels or so, and starts at every offset put those pixels on each place within a stretch; both
  // minor directions (ties go up or left when the minor axis runs back), both major axes.
  std::uniform_int_distribution<int> at(0, kW), m(4, 14);
  for (const auto& [p, q] : {std::pair{1, 2}, {1, 4}, {3, 8}, {5, 16}, {7, 32}, {15, 32}, {1, 16}}) {
    for (int start = 0; start < 8; ++start) {
      const int x = at(rng), y = at(rng) % kH, n = m(rng);
      out.push_back({x + start, y, x + start - q * n, y - p * n, {0, 0}});
      out.push_back({x, y + start, x + p * n, y + start - q * n, {0, 0}});
      out.push_back({x - start, y, x - start + q * n, y + p * n, {0, 0}});
      out.push_back({x, y - start, x - p * n, y - start + q * n, {0, 0}});
    }
  }
  return out;
}

class LinesThroughRandomRegions : public ::testing::TestWithParam<TRegionCase> {};

TEST_P(LinesThroughRandomRegions, DrawWhatTheUnclippedLineDrawsWhereTheRegionHoldsIt) {
  const TRegionCase& c = GetParam();
  HRGN region = MakeRegion(c);
  TObjectGuard guard(region);
  ASSERT_GE(GetRegionRects(region).size(), c.MinRects) << c.Name;
  std::vector<bool> inside(std::size_t(kW) * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) inside[std::size_t(y) * kW + std::size_t(x)] = PtInRegion(region, x, y) != 0;

  TCanvasSurface clipped(kW, kH), plain(kW, kH);
  SelectClipRgn(clipped.DC(), region);
  for (HDC dc : {clipped.DC(), plain.DC()}) SelectObject(dc, CreatePen(PS_SOLID, 1, 0x00A05010));
  for (int rop = R2_BLACK; rop <= R2_WHITE; ++rop) {
    for (HDC dc : {clipped.DC(), plain.DC()}) SetROP2(dc, rop);
    for (const TLineCase& line : Lines(c.Seed * 31u + unsigned(rop))) {
      Paint(clipped.Surface());
      Paint(plain.Surface());
      for (HDC dc : {clipped.DC(), plain.DC()}) {
        SetViewportOrgEx(dc, line.Org.X, line.Org.Y, nullptr);
        MoveToEx(dc, line.X0, line.Y0, nullptr);
        LineTo(dc, line.X1, line.Y1);
      }
      const std::string what = std::string(c.Name) + " rop " + std::to_string(rop) + " line " +
                               std::to_string(line.X0) + "," + std::to_string(line.Y0) + " -> " +
                               std::to_string(line.X1) + "," + std::to_string(line.Y1) + " origin " +
                               std::to_string(line.Org.X) + "," + std::to_string(line.Org.Y);
      TRect changed{kW, kH, 0, 0};
      int wrong = 0;
      TPoint firstWrong{};
      for (int y = 0; y < kH; ++y) {
        const std::uint32_t* got = clipped.Surface().Row(y);
        const std::uint32_t* unclipped = plain.Surface().Row(y);
        for (int x = 0; x < kW; ++x) {
          const std::uint32_t expected = inside[std::size_t(y) * kW + std::size_t(x)] ? unclipped[x] : Background(x, y);
          if (got[x] != expected && wrong++ == 0) firstWrong = {x, y};
          if (expected != Background(x, y))
            changed = {std::min(changed.Left, x), std::min(changed.Top, y), std::max(changed.Right, x + 1),
                       std::max(changed.Bottom, y + 1)};
        }
      }
      ASSERT_EQ(wrong, 0) << what << ", first at " << firstWrong.X << "," << firstWrong.Y;
      // The area reported as drawn is the box of the pixels the line reached (a pixel it set to the colour it had
      // already, as R2_NOP or R2_MERGEPEN may, counts as reached, so it may be larger, never smaller).
      TRect reported{kW, kH, 0, 0};
      for (const TRect& r : clipped.Surface().TakeDrawnRects())
        reported = {std::min(reported.Left, r.Left), std::min(reported.Top, r.Top), std::max(reported.Right, r.Right),
                    std::max(reported.Bottom, r.Bottom)};
      if (rop == R2_NOT) {
        // Inverting changes every pixel it reaches: the two boxes are the same.
        ASSERT_EQ(changed.Left < changed.Right ? reported : changed, changed) << what;
      } else if (changed.Left < changed.Right) {
        ASSERT_LE(reported.Left, changed.Left) << what;
        ASSERT_LE(reported.Top, changed.Top) << what;
        ASSERT_GE(reported.Right, changed.Right) << what;
        ASSERT_GE(reported.Bottom, changed.Bottom) << what;
      }
    }
  }
  DeleteObject(SelectObject(clipped.DC(), GetStockObject(BLACK_PEN)));
  DeleteObject(SelectObject(plain.DC(), GetStockObject(BLACK_PEN)));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LinesThroughRandomRegions,
    ::testing::Values(
        // A surface with many small boxes cut out, as a paint of many opaque children leaves its clip.
        TRegionCase{"SurfaceLessSmallBoxes", 11, 0, 400, 14, true, 300},
        // The same with large boxes: long stretches outside the clip, and wide holes in view.
        TRegionCase{"SurfaceLessLargeBoxes", 12, 0, 90, 60, true, 64},
        // A crowd: almost all cut away, a few gaps left.
        TRegionCase{"SurfaceNearlyCovered", 13, 0, 160, 40, true, 64},
        // Scattered pieces joined, then holes cut into them.
        TRegionCase{"PiecesWithHoles", 14, 300, 200, 25, false, 300},
        // Thin strips and single pixels.
        TRegionCase{"ThinPieces", 15, 700, 100, 3, false, 300},
        // A clip of a few rectangles, which the band cursor walks instead.
        TRegionCase{"FewRectangles", 16, 4, 3, 90, false, 4}),
    [](const ::testing::TestParamInfo<TRegionCase>& i) { return std::string(i.param.Name); });

}  // namespace
}  // namespace vcl::test
