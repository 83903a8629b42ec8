// Lines through clip regions of many rectangles (what a paint leaves after excluding many opaque boxes): every
// pixel against the same line drawn without a clip and then masked with the region point by point.
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "raster_support.h"

namespace vcl::test {
namespace {

constexpr int kW = 300, kH = 300;

// A 50 x 50 grid of boxes of uneven size and offset: hundreds of bands of up to 50 rectangles, neighbouring bands
// alike but not equal.
std::vector<TRect> GridBoxes() {
  std::vector<TRect> out;
  for (int j = 0; j < 50; ++j)
    for (int i = 0; i < 50; ++i) {
      const int l = 6 * i + (j % 3), t = 6 * j + (i % 2);
      out.push_back({l, t, l + 3 + (i + j) % 3, t + 2 + (i * j) % 3});
    }
  return out;
}

// Overlapping boxes at random: bands of every height and of very different rectangle counts.
std::vector<TRect> RandomBoxes() {
  std::mt19937 rng(4242);
  std::uniform_int_distribution<int> x(-20, kW), y(-10, kH), w(3, 40), h(2, 12);
  std::vector<TRect> out;
  for (int i = 0; i < 600; ++i) {
    const int l = x(rng), t = y(rng);
    out.push_back({l, t, l + w(rng), t + h(rng)});
  }
  return out;
}

// A few wide holes and some slots: long stretches of a line that lie in no rectangle, between bands and within
// one, and narrow strips a line only touches.
std::vector<TRect> LargeHoles() {
  std::vector<TRect> out{{20, 30, 280, 110}, {0, 140, 300, 150}, {40, 170, 130, 290}, {150, 160, 299, 300}};
  for (int x = 135; x < 150; x += 3) out.push_back({x, 155, x + 2, 300});
  for (int y = 112; y < 140; y += 4) out.push_back({0, y, 300, y + 3});
  return out;
}

// A dozen boxes: a clip of a few dozen rectangles, which lines walk band by band rather than through a mask of
// the whole clip (the drawing service builds one only for clips of 64 rectangles and more).
std::vector<TRect> FewBoxes() {
  std::mt19937 rng(99);
  std::uniform_int_distribution<int> x(0, kW - 60), y(0, kH - 30), w(10, 60), h(5, 30);
  std::vector<TRect> out;
  for (int i = 0; i < 12; ++i) {
    const int l = x(rng), t = y(rng);
    out.push_back({l, t, l + w(rng), t + h(rng)});
  }
  return out;
}

struct TClipCase {
  const char* Name;
  std::vector<TRect> (*Excluded)();
  std::size_t MinRects;  // what the clip must come to at least, so that the case tests what it is named for
  std::size_t MaxRects = SIZE_MAX;  // and at most
};

std::vector<TRect> TestLines() {
  std::vector<TRect> out;  // Left/Top = start, Right/Bottom = end
  std::mt19937 rng(777);
  std::uniform_int_distribution<int> c(-40, kW + 40);
  for (int i = 0; i < 200; ++i) out.push_back({c(rng), c(rng), c(rng), c(rng)});
  // A fan from the middle to the border, every slope and direction, both ways round.
  for (int t = 0; t < kW; t += 10) {
    out.push_back({150, 150, t, -5});
    out.push_back({t, kH + 5, 150, 150});
    out.push_back({150, 150, -5, t});
    out.push_back({kW + 5, t, 150, 150});
  }
  // Along rows and columns, on box edges and between them.
  for (int k = 0; k < kW; k += 23) {
    out.push_back({-3, k, kW + 3, k});
    out.push_back({kW + 3, k + 1, -3, k + 1});
    out.push_back({k, -3, k, kH + 3});
    out.push_back({k + 2, kH + 3, k + 2, -3});
  }
  // Ties: minor coordinates exactly halfway, up, down, left and right.
  out.push_back({2, 2, 296, 149});
  out.push_back({296, 149, 2, 2});
  out.push_back({3, 290, 149, 0});
  out.push_back({149, 0, 3, 292});
  return out;
}

class LinesThroughManyRectangles : public ::testing::TestWithParam<TClipCase> {};

TEST_P(LinesThroughManyRectangles, MatchUnclippedLinesMaskedByTheRegion) {
  const std::vector<TRect> boxes = GetParam().Excluded();
  TCanvasSurface clipped(kW, kH), plain(kW, kH);
  HRGN region = CreateRectRgn(0, 0, kW, kH);
  TObjectGuard guard(region);
  for (const TRect& b : boxes) {
    ExcludeClipRect(clipped.DC(), b.Left, b.Top, b.Right, b.Bottom);
    HRGN box = CreateRectRgnIndirect(&b);
    CombineRgn(region, region, box, RGN_DIFF);
    DeleteObject(box);
  }
  ASSERT_GE(GetRegionRects(region).size(), GetParam().MinRects);
  ASSERT_LE(GetRegionRects(region).size(), GetParam().MaxRects);
  std::vector<bool> inside(std::size_t(kW) * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) inside[std::size_t(y) * kW + x] = PtInRegion(region, x, y) != 0;

  // Invert shows a pixel visited twice (it turns back white) as well as one missed or one too many.
  for (const int rop : {R2_COPYPEN, R2_NOT}) {
    SetROP2(clipped.DC(), rop);
    SetROP2(plain.DC(), rop);
    for (const TRect& line : TestLines()) {
      clipped.Clear(0xFFFFFF);
      plain.Clear(0xFFFFFF);
      MoveToEx(clipped.DC(), line.Left, line.Top, nullptr);
      LineTo(clipped.DC(), line.Right, line.Bottom);
      MoveToEx(plain.DC(), line.Left, line.Top, nullptr);
      LineTo(plain.DC(), line.Right, line.Bottom);

      const std::string what = std::string(GetParam().Name) + " rop " + std::to_string(rop) + " line " +
                               std::to_string(line.Left) + "," + std::to_string(line.Top) + " -> " +
                               std::to_string(line.Right) + "," + std::to_string(line.Bottom);
      TRect changed{kW, kH, 0, 0};
      int wrong = 0;
      TPoint firstWrong;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          const COLORREF expected = inside[std::size_t(y) * kW + x] ? plain.At(x, y) : 0xFFFFFF;
          if (clipped.At(x, y) != expected && wrong++ == 0) firstWrong = {x, y};
          if (expected != 0xFFFFFF)
            changed = {std::min(changed.Left, x), std::min(changed.Top, y), std::max(changed.Right, x + 1),
                       std::max(changed.Bottom, y + 1)};
        }
      ASSERT_EQ(wrong, 0) << what << ", first at " << firstWrong.X << "," << firstWrong.Y;
      // What the line reports as drawn is exactly the box of what it changed.
      TRect reported{kW, kH, 0, 0};
      for (const TRect& r : clipped.Surface().TakeDrawnRects())
        reported = {std::min(reported.Left, r.Left), std::min(reported.Top, r.Top),
                    std::max(reported.Right, r.Right), std::max(reported.Bottom, r.Bottom)};
      ASSERT_EQ(reported, changed) << what;
    }
  }
}

TEST(LinesThroughTheClip, AnEmptyClipDrawsNothingAndReportsNothing) {
  TCanvasSurface s(60, 60);
  IntersectClipRect(s.DC(), 10, 10, 20, 20);
  ASSERT_EQ(IntersectClipRect(s.DC(), 30, 30, 40, 40), NULLREGION);
  for (const TRect& line : TestLines()) {
    MoveToEx(s.DC(), line.Left / 5, line.Top / 5, nullptr);
    LineTo(s.DC(), line.Right / 5, line.Bottom / 5);
  }
  EXPECT_TRUE(s.Changed().empty());
  EXPECT_TRUE(s.Surface().TakeDrawnRects().empty());
}

INSTANTIATE_TEST_SUITE_P(Lines, LinesThroughManyRectangles,
                         ::testing::Values(TClipCase{"Grid50x50", GridBoxes, 2500},
                                           TClipCase{"RandomBoxes", RandomBoxes, 1000},
                                           TClipCase{"LargeHoles", LargeHoles, 30},
                                           TClipCase{"FewBoxes", FewBoxes, 16, 63}),
                         [](const ::testing::TestParamInfo<TClipCase>& i) { return std::string(i.param.Name); });

}  // namespace
}  // namespace vcl::test
