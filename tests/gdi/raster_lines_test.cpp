// Lines: the exact pixels of MoveToEx/LineTo against a reference written here from the rule, clipping, viewport.
#include <random>
#include <vector>

#include "raster_support.h"

namespace vcl::test {
namespace {

// round(N / D) for D > 0, a tie going to the smaller integer.
long long NearestTieLow(long long n, long long d) {
  // C++ division truncates towards zero, so a negative quotient with a remainder is lowered by one
  // to get the floor: -3 / 4 gives 0, corrected to -1. The remainder taken from that floor then
  // lies in 0..d-1 for either sign of n.
  long long f = n / d;
  if (n % d != 0 && n < 0) --f;
  const long long rem = n - f * d;
  // The strict comparison sends ties down on both sides of zero: 2/4 stays at 0 and -2/4 at -1, so
  // the rule does not depend on the direction from the origin.
  return 2 * rem > d ? f + 1 : f;
}

// The pixels of the line from (x0, y0) to (x1, y1), end point excluded: one per step of the longer axis, the
// other coordinate the exact line's rounded to nearest with ties to the smaller coordinate.
TPixelSet ReferenceLine(int x0, int y0, int x1, int y1) {
  TPixelSet out;
  const long long dx = x1 - x0, dy = y1 - y0;
  const long long adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  // A zero-length line comes here with adx 0. The loop then does not run, so nothing is divided by
  // zero and the set is empty.
  if (adx >= ady) {
    // Stopping before adx is what leaves the end point out. For (20,20) to (22,21), step 0 gives
    // (20,20) and step 1 has y = 41/2 = 20.5, a tie, which gives (21,20).
    for (long long i = 0; i < adx; ++i)
      out.insert({int(x0 + (dx > 0 ? i : -i)), int(NearestTieLow(y0 * adx + dy * i, adx))});
  } else {
    for (long long i = 0; i < ady; ++i)
      out.insert({int(NearestTieLow(x0 * ady + dx * i, ady)), int(y0 + (dy > 0 ? i : -i))});
  }
  return out;
}

// Filters pixels that were already rounded for the whole line, so clipping can never shift a
// pixel. Drawing that restarts its stepping at the clip edge would differ from this.
TPixelSet Inside(const TPixelSet& s, const TRect& r) {
  TPixelSet out;
  for (const auto& p : s)
    if (r.Contains({p.first, p.second})) out.insert(p);
  return out;
}

// LineTo takes its start from the DC's current position, so MoveToEx has to come first.
void Line(HDC dc, int x0, int y0, int x1, int y1) {
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
}

struct TLineCase {
  const char* Name;
  int X0, Y0, X1, Y1;
};

class LineOctants : public ::testing::TestWithParam<TLineCase> {};

// The reference is not clipped here, so every case must stay inside the 64 x 64 surface.
TEST_P(LineOctants, MatchesReferenceAndLeavesEndPointOut) {
  const TLineCase& c = GetParam();
  TCanvasSurface s(64, 64);
  Line(s.DC(), c.X0, c.Y0, c.X1, c.Y1);
  const TPixelSet drawn = s.Changed();
  EXPECT_EQ(drawn, ReferenceLine(c.X0, c.Y0, c.X1, c.Y1));
  // These checks do not use ReferenceLine, so a mistake shared by it and the drawing code would
  // still show. They assume a line of at least one step, since a zero-length line has no start
  // pixel.
  EXPECT_EQ(drawn.count({c.X1, c.Y1}), 0u) << "the end point is not drawn";
  EXPECT_EQ(drawn.count({c.X0, c.Y0}), 1u) << "the start point is drawn";
  const long long steps = std::max(std::abs(c.X1 - c.X0), std::abs(c.Y1 - c.Y0));
  EXPECT_EQ((long long)drawn.size(), steps) << "one pixel per step of the longer axis";
}

// The Tie cases have slope 1/2, so every odd step falls exactly between two pixels: TieDown at x =
// 11 has y = 10.5 and must give 10. TieReverse runs the same line backwards and must choose the
// same side. The names become test name suffixes, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineOctants,
    ::testing::Values(TLineCase{"ENE", 10, 10, 40, 21}, TLineCase{"NNE", 10, 50, 21, 10},
                      TLineCase{"NNW", 50, 50, 39, 10}, TLineCase{"WNW", 50, 30, 10, 19},
                      TLineCase{"WSW", 50, 10, 10, 23}, TLineCase{"SSW", 40, 5, 27, 50},
                      TLineCase{"SSE", 5, 5, 19, 50}, TLineCase{"ESE", 5, 40, 50, 53},
                      TLineCase{"TieDown", 10, 10, 14, 12}, TLineCase{"TieUp", 10, 12, 14, 10},
                      TLineCase{"TieLeft", 10, 10, 12, 14}, TLineCase{"TieRight", 12, 10, 10, 14},
                      TLineCase{"TieReverse", 14, 12, 10, 10}, TLineCase{"Diagonal", 3, 3, 30, 30},
                      TLineCase{"AntiDiagonal", 30, 3, 3, 30}, TLineCase{"Horizontal", 2, 7, 40, 7},
                      TLineCase{"HorizontalBack", 40, 7, 2, 7}, TLineCase{"Vertical", 9, 1, 9, 60},
                      TLineCase{"VerticalUp", 9, 60, 9, 1}, TLineCase{"OneStep", 20, 20, 21, 20},
                      TLineCase{"Knight", 20, 20, 22, 21}),
    [](const ::testing::TestParamInfo<TLineCase>& i) { return std::string(i.param.Name); });

TEST(Lines, RandomLinesMatchReference) {
  std::mt19937 rng(1234);
  // The range reaches beyond all four sides of the 120 x 100 surface, so lines may start outside,
  // end outside, cross it or miss it.
  std::uniform_int_distribution<int> coord(-20, 140);
  TCanvasSurface s(120, 100);
  const TRect bounds{0, 0, 120, 100};
  for (int i = 0; i < 300; ++i) {
    const int x0 = coord(rng), y0 = coord(rng), x1 = coord(rng), y1 = coord(rng);
    // Without this, the pixels of earlier lines would still count as changed.
    s.Clear(0xFFFFFF);
    Line(s.DC(), x0, y0, x1, y1);
    ASSERT_EQ(s.Changed(), Inside(ReferenceLine(x0, y0, x1, y1), bounds))
        << "line " << x0 << "," << y0 << " -> " << x1 << "," << y1;
  }
}

TEST(Lines, ReverseLineSharesAllButTheEndPoints) {
  TCanvasSurface a(80, 80), b(80, 80);
  // With dx = 66 and dy = 33 every odd step is a tie, so a rule that rounded along the direction
  // of travel would give two different lines.
  const int x0 = 5, y0 = 7, x1 = 71, y1 = 40;
  Line(a.DC(), x0, y0, x1, y1);
  Line(b.DC(), x1, y1, x0, y0);
  TPixelSet fa = a.Changed(), fb = b.Changed();
  // Each line includes its own start and omits its end, which is the other's start. Removing both
  // starts leaves the shared pixels.
  fa.erase({x0, y0});
  fb.erase({x1, y1});
  EXPECT_EQ(fa, fb);
}

TEST(Lines, DegenerateLineDrawsNothingAndMovesThePosition) {
  TCanvasSurface s(20, 20);
  Line(s.DC(), 5, 5, 5, 5);
  EXPECT_TRUE(s.Changed().empty());
  TPoint p;
  ASSERT_TRUE(GetCurrentPositionEx(s.DC(), &p));
  EXPECT_EQ(p, (TPoint{5, 5}));
}

TEST(Lines, LineToContinuesFromTheLastEndPoint) {
  TCanvasSurface s(30, 30);
  TPoint old;
  MoveToEx(s.DC(), 2, 2, &old);
  // A new DC has its current position at (0, 0).
  EXPECT_EQ(old, (TPoint{0, 0}));
  LineTo(s.DC(), 12, 2);
  LineTo(s.DC(), 12, 12);
  TPixelSet expected = ReferenceLine(2, 2, 12, 2);
  for (const auto& p : ReferenceLine(12, 2, 12, 12)) expected.insert(p);
  EXPECT_EQ(s.Changed(), expected);
  EXPECT_EQ(s.At(12, 2), 0x000000u) << "the corner is drawn by the second line";
  EXPECT_EQ(s.At(12, 12), 0xFFFFFFu);
}

TEST(Lines, PenColourNullPenAndRasterOps) {
  TCanvasSurface s(40, 10);
  // COLORREF keeps red in the low byte, so 0x0000FF is red.
  HPEN red = CreatePen(PS_SOLID, 1, 0x0000FF);
  HGDIOBJ old = SelectObject(s.DC(), red);
  Line(s.DC(), 0, 1, 10, 1);
  EXPECT_EQ(s.At(3, 1), 0x0000FFu);

  SelectObject(s.DC(), GetStockObject(NULL_PEN));
  Line(s.DC(), 0, 3, 10, 3);
  EXPECT_TRUE(s.AllOf({0, 3, 40, 4}, 0xFFFFFF)) << "a null pen draws nothing";

  SelectObject(s.DC(), red);
  EXPECT_EQ(SetROP2(s.DC(), R2_XORPEN), R2_COPYPEN);
  Line(s.DC(), 0, 5, 10, 5);
  EXPECT_EQ(s.At(4, 5), 0xFFFF00u) << "white xor red";
  Line(s.DC(), 0, 5, 10, 5);
  EXPECT_EQ(s.At(4, 5), 0xFFFFFFu) << "the second xor restores";

  // R2_NOT inverts the destination and ignores the pen colour, so white becomes black although the
  // red pen is selected.
  SetROP2(s.DC(), R2_NOT);
  Line(s.DC(), 0, 7, 10, 7);
  EXPECT_EQ(s.At(9, 7), 0x000000u);
  EXPECT_EQ(s.At(10, 7), 0xFFFFFFu);

  // The pen has to leave the DC first, because deleting a selected object is refused.
  SelectObject(s.DC(), old);
  DeleteObject(red);
}

TEST(Lines, ExcludedRectangleAndSaveRestore) {
  TCanvasSurface s(60, 60);
  const int depth = SaveDC(s.DC());
  EXPECT_EQ(depth, 1);
  EXPECT_EQ(ExcludeClipRect(s.DC(), 20, 20, 40, 40), COMPLEXREGION);
  Line(s.DC(), 0, 0, 59, 59);
  Line(s.DC(), 0, 30, 59, 30);
  const TRect hole{20, 20, 40, 40};
  TPixelSet expected;
  for (const auto& p : ReferenceLine(0, 0, 59, 59))
    if (!hole.Contains({p.first, p.second})) expected.insert(p);
  for (const auto& p : ReferenceLine(0, 30, 59, 30))
    if (!hole.Contains({p.first, p.second})) expected.insert(p);
  EXPECT_EQ(s.Changed(), expected);

  ASSERT_TRUE(RestoreDC(s.DC(), -1));
  s.Clear(0xFFFFFF);
  Line(s.DC(), 0, 30, 59, 30);
  EXPECT_EQ(s.Changed(), ReferenceLine(0, 30, 59, 30)) << "the restored DC has no clip";
}

TEST(Lines, ClipRegionOfManyBands) {
  TCanvasSurface s(50, 50);
  // A comb of vertical strips: every line crosses many clip rectangles.
  HRGN comb = CreateRectRgn(0, 0, 0, 0);
  for (int x = 0; x < 50; x += 6) {
    HRGN strip = CreateRectRgn(x, 0, x + 3, 50);
    CombineRgn(comb, comb, strip, RGN_OR);
    DeleteObject(strip);
  }
  HRGN hole = CreateRectRgn(10, 10, 30, 25);
  // XOR swaps inside and outside within the rectangle: x = 12, in a strip, becomes clipped there,
  // and x = 16, in a gap, becomes drawable.
  CombineRgn(comb, comb, hole, RGN_XOR);
  // The DC takes a copy of the region, so comb stays usable for PtInRegion below and is still
  // deleted here.
  SelectClipRgn(s.DC(), comb);
  Line(s.DC(), 1, 3, 48, 44);
  Line(s.DC(), 44, 2, 3, 47);
  TPixelSet expected;
  for (const TPixelSet& line : {ReferenceLine(1, 3, 48, 44), ReferenceLine(44, 2, 3, 47)})
    for (const auto& p : line)
      if (PtInRegion(comb, p.first, p.second)) expected.insert(p);
  // Guards against the comparison passing just because both sets are empty.
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(s.Changed(), expected);
  DeleteObject(hole);
  DeleteObject(comb);
}

TEST(Lines, FarEndPointsAreClippedToTheSurface) {
  TCanvasSurface s(100, 80);
  // At x = 0 this line is already at y = 3333, below the surface, so it must leave no pixel
  // despite its huge extent.
  Line(s.DC(), -100000, -30000, 200000, 70000);
  Line(s.DC(), 50, -1000000000, 51, 1000000000);
  const TRect bounds{0, 0, 100, 80};
  TPixelSet expected = Inside(ReferenceLine(-100000, -30000, 200000, 70000), bounds);
  // Too long to list whole: its pixels on the surface's rows, by the same rule. Row 0 is the exact tie at 50.5.
  const long long ady = 2000000000LL;
  // Row y is step y + 1000000000 of the line, so x is 50 plus that step over 2000000000. Row 0
  // ties at 50.5 and gives 50; row 1 is just past the tie and gives 51.
  for (int y = 0; y < 80; ++y) expected.insert({int(NearestTieLow(50 * ady + (y + 1000000000LL), ady)), y});
  EXPECT_EQ(expected.count({50, 0}), 1u);
  EXPECT_EQ(expected.count({51, 1}), 1u);
  EXPECT_EQ(s.Changed(), expected);
}

TEST(Lines, ViewportOriginMovesLinesAndLogicalClipRectangles) {
  TCanvasSurface s(60, 60);
  SetViewportOrgEx(s.DC(), 10, 5, nullptr);
  // Logical (0, 0)-(20, 20) is device (10, 5)-(30, 25) while this viewport holds.
  IntersectClipRect(s.DC(), 0, 0, 20, 20);
  // In device pixels this runs from (5, 7) to (50, 7), and the clip keeps x 10 to 29.
  Line(s.DC(), -5, 2, 40, 2);
  TPixelSet expected;
  for (int x = 10; x < 30; ++x) expected.insert({x, 7});
  EXPECT_EQ(s.Changed(), expected);
  // The clip is kept in device coordinates: moving the viewport moves the drawing but not the clip.
  s.Clear(0xFFFFFF);
  SetViewportOrgEx(s.DC(), 0, 0, nullptr);
  Line(s.DC(), 0, 10, 60, 10);
  expected.clear();
  for (int x = 10; x < 30; ++x) expected.insert({x, 10});
  EXPECT_EQ(s.Changed(), expected);
}

TEST(Lines, SurfaceDCOriginAndVisibleRegion) {
  // A DC whose device (0, 0) lies at (20, 10) on the surface and that may only draw inside (25, 0)-(60, 40).
  const TRegion visible(TRect{25, 0, 60, 40});
  TCanvasSurface s(80, 60, {20, 10}, &visible);
  // The origin puts this on surface row 10 from x = 20 to 69. The visible region is in surface
  // coordinates and cuts it to 25 to 59.
  Line(s.DC(), 0, 0, 50, 0);
  TPixelSet expected;
  for (int x = 25; x < 60; ++x) expected.insert({x, 10});
  EXPECT_EQ(s.Changed(), expected);
}

TEST(Lines, ManyLinesLeaveFewDrawnRectanglesCoveringEveryChange) {
  TCanvasSurface s(300, 200);
  std::mt19937 rng(99);
  std::uniform_int_distribution<int> x(0, 299), y(0, 199);
  // The order in which the arguments draw from rng is unspecified, so the lines may vary between
  // compilers; the checks below hold for any set of lines.
  for (int i = 0; i < 10000; ++i) Line(s.DC(), x(rng), y(rng), x(rng), y(rng));
  const std::vector<TRect> rects = s.Surface().TakeDrawnRects();
  // The rectangles may cover more than was drawn. What matters is that their number stays bounded
  // and that no changed pixel lies outside them.
  EXPECT_LE(rects.size(), 16u);
  for (const auto& p : s.Changed()) {
    bool covered = false;
    for (const TRect& r : rects) covered |= r.Contains({p.first, p.second});
    ASSERT_TRUE(covered) << p.first << "," << p.second;
  }
  // Taking the rectangles also empties the list, so a second call has nothing to report.
  EXPECT_TRUE(s.Surface().TakeDrawnRects().empty());
}

}  // namespace
}  // namespace vcl::test
