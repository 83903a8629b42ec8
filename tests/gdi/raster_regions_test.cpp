// Regions and clip queries.
#include <climits>
#include <vector>

#include "raster_support.h"

namespace vcl::test {
namespace {

// Checks region arithmetic and the DC clip through exact return kinds, boxes and band lists. The
// combine cases come from a table and run through one shared body, while the other tests walk a
// region or a DC through a sequence of calls, where a step often starts from the state the
// previous one left. Two coordinate systems meet here: a clip region is held in device
// coordinates, while clip boxes, visibility queries and clip rectangles use logical ones, shifted
// by the viewport origin.
struct TCombineCase {
  const char* Name;
  int Mode;
  int Complexity;
  std::vector<TRect> Rects;
};

class CombineModes : public ::testing::TestWithParam<TCombineCase> {};

// a = (0,0)-(10,10), b = (5,5)-(15,15).
TEST_P(CombineModes, GiveTheExpectedBands) {
  const TCombineCase& c = GetParam();
  HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15), d = CreateRectRgn(0, 0, 0, 0);
  // d has to be computed while a still holds its first shape, because the in-place combine below
  // overwrites a and is then compared with d.
  EXPECT_EQ(CombineRgn(d, a, b, c.Mode), c.Complexity);
  EXPECT_EQ(GetRegionRects(d), c.Rects);
  // In place: the destination may be one of the operands.
  EXPECT_EQ(CombineRgn(a, a, b, c.Mode), c.Complexity);
  EXPECT_TRUE(EqualRgn(a, d));
  DeleteObject(a);
  DeleteObject(b);
  DeleteObject(d);
}

// Rectangles are listed band by band, top to bottom, then left to right. For Or, rows 0-5 hold
// only a (0-10), rows 5-10 hold both (0-15) and rows 10-15 only b (5-15). Xor splits the middle
// band in two, since the overlap 5-10 drops out.
INSTANTIATE_TEST_SUITE_P(
    Regions, CombineModes,
    ::testing::Values(
        TCombineCase{"And", RGN_AND, SIMPLEREGION, {{5, 5, 10, 10}}},
        TCombineCase{"Or", RGN_OR, COMPLEXREGION, {{0, 0, 10, 5}, {0, 5, 15, 10}, {5, 10, 15, 15}}},
        TCombineCase{"Diff", RGN_DIFF, COMPLEXREGION, {{0, 0, 10, 5}, {0, 5, 5, 10}}},
        TCombineCase{"Xor", RGN_XOR, COMPLEXREGION,
                     {{0, 0, 10, 5}, {0, 5, 5, 10}, {10, 5, 15, 10}, {5, 10, 15, 15}}},
        TCombineCase{"Copy", RGN_COPY, SIMPLEREGION, {{0, 0, 10, 10}}}),
    [](const ::testing::TestParamInfo<TCombineCase>& i) { return std::string(i.param.Name); });

TEST(Regions, QueriesAndMoves) {
  HRGN r = CreateRectRgn(10, 20, 0, 5);  // corners in any order
  TRect box;
  EXPECT_EQ(GetRgnBox(r, &box), SIMPLEREGION);
  EXPECT_EQ(box, (TRect{0, 5, 10, 20}));
  EXPECT_TRUE(PtInRegion(r, 0, 5));
  EXPECT_FALSE(PtInRegion(r, 10, 5)) << "right edge is outside";
  // The first rectangle shares just the pixel (9,19) with the region, its last one. The second
  // overlaps its rows but starts at x = 10, the exclusive right edge.
  const TRect touching{9, 19, 30, 30}, apart{10, 0, 30, 30};
  EXPECT_TRUE(RectInRegion(r, &touching));
  EXPECT_FALSE(RectInRegion(r, &apart));
  EXPECT_EQ(OffsetRgn(r, 5, -5), SIMPLEREGION);
  GetRgnBox(r, &box);
  EXPECT_EQ(box, (TRect{5, 0, 15, 15}));
  // Left equals right, so the region has no area, and its box is reported as all zeros.
  SetRectRgn(r, 3, 3, 3, 9);
  EXPECT_EQ(GetRgnBox(r, &box), NULLREGION);
  EXPECT_EQ(box, (TRect{}));
  EXPECT_EQ(CombineRgn(r, r, nullptr, RGN_OR), RGN_ERROR);
  // Moved by the ends of the int range, a region keeps only what stays within the platform's range of 2^30.
  SetRectRgn(r, -100, -100, 100, 100);
  // The left edge alone would land at INT_MAX - 100, already past 2^30, so nothing is left. The
  // region is set afresh before each move because an emptied one would prove nothing.
  EXPECT_EQ(OffsetRgn(r, INT_MAX, 0), NULLREGION);
  SetRectRgn(r, -100, -100, 100, 100);
  // The x move by itself would leave a strip, as the next case shows; the y move takes that away
  // too.
  EXPECT_EQ(OffsetRgn(r, (1 << 30) - 50, INT_MIN + 1), NULLREGION);
  SetRectRgn(r, -100, -100, 100, 100);
  // The edges become 2^30 - 150 and 2^30 + 50, and the right one is cut back to 2^30.
  EXPECT_EQ(OffsetRgn(r, (1 << 30) - 50, 0), SIMPLEREGION);
  GetRgnBox(r, &box);
  EXPECT_EQ(box, (TRect{(1 << 30) - 150, -100, 1 << 30, 100}));
  DeleteObject(r);
  const TRect rr{1, 2, 3, 4};
  HRGN q = CreateRectRgnIndirect(&rr);
  EXPECT_EQ(GetRegionRects(q), (std::vector<TRect>{rr}));
  DeleteObject(q);
}

TEST(Clip, QueriesFollowTheViewportAndTheVisibleRegion) {
  const TRegion visible(TRect{10, 10, 60, 50});
  TCanvasSurface s(100, 100, {10, 10}, &visible);
  TRect box;
  EXPECT_EQ(GetClipBox(s.DC(), &box), SIMPLEREGION);
  // The visible region is given in surface coordinates, so its box is shifted by the DC origin:
  // 10-60 becomes 0-50 and 10-50 becomes 0-40.
  EXPECT_EQ(box, (TRect{0, 0, 50, 40}));
  SetViewportOrgEx(s.DC(), 5, 5, nullptr);
  GetClipBox(s.DC(), &box);
  EXPECT_EQ(box, (TRect{-5, -5, 45, 35})) << "logical coordinates";
  EXPECT_TRUE(PtVisible(s.DC(), -5, -5));
  EXPECT_FALSE(PtVisible(s.DC(), -6, -5));
  // With the logical clip ending at x = 45, the first overlaps it in 40-45 by 30-35, and the
  // second begins exactly on the excluded edge.
  const TRect inside{40, 30, 60, 60}, outside{45, 0, 60, 10};
  EXPECT_TRUE(RectVisible(s.DC(), &inside));
  EXPECT_FALSE(RectVisible(s.DC(), &outside));

  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  // Zero means that no clip is selected, even though the visible region already limits drawing.
  EXPECT_EQ(GetClipRgn(s.DC(), rgn), 0);
  EXPECT_EQ(IntersectClipRect(s.DC(), 0, 0, 10, 10), SIMPLEREGION);
  EXPECT_EQ(GetClipRgn(s.DC(), rgn), 1);
  EXPECT_EQ(GetRegionRects(rgn), (std::vector<TRect>{{5, 5, 15, 15}})) << "the clip is kept in device coordinates";
  EXPECT_EQ(ExcludeClipRect(s.DC(), 0, 0, 10, 10), NULLREGION);
  EXPECT_EQ(GetClipBox(s.DC(), &box), NULLREGION);
  EXPECT_EQ(box, (TRect{}));
  // A null region drops the selected clip, but the visible region stays, so the result is simple
  // again and not empty.
  EXPECT_EQ(SelectClipRgn(s.DC(), nullptr), SIMPLEREGION);
  // Selecting a region as an object selects it as the clip and gives the clip's kind.
  SetRectRgn(rgn, 0, 0, 10, 10);
  EXPECT_EQ(reinterpret_cast<std::intptr_t>(SelectObject(s.DC(), rgn)), SIMPLEREGION);
  GetClipBox(s.DC(), &box);
  // The region is taken as device coordinates: 0-10 less the viewport origin of 5 reads back as -5
  // to 5.
  EXPECT_EQ(box, (TRect{-5, -5, 5, 5}));
  EXPECT_TRUE(DeleteObject(rgn)) << "the DC keeps a copy, not the region";
}

TEST(Clip, ExcludingManyRectanglesAtOnceGivesTheSameClipAsOneByOne) {
  TCanvasSurface batch(200, 150), single(200, 150);
  // The shared nonzero origin makes both paths convert logical rectangles to device ones.
  SetViewportOrgEx(batch.DC(), 7, -3, nullptr);
  SetViewportOrgEx(single.DC(), 7, -3, nullptr);
  std::vector<TRect> rects;
  // The strides scatter overlapping rectangles, some of them partly off the surface, such as the
  // first at (-10,-5).
  for (int i = 0; i < 60; ++i) rects.push_back(Bounds((i * 37) % 180 - 10, (i * 23) % 140 - 5, 25, 12));
  rects.push_back(TRect{50, 50, 40, 60});  // empty: excludes nothing
  int last = SIMPLEREGION;
  for (const TRect& r : rects) last = ExcludeClipRect(single.DC(), r.Left, r.Top, r.Right, r.Bottom);
  EXPECT_EQ(ExcludeClipRects(batch.DC(), rects.data(), int(rects.size())), last);
  HRGN a = CreateRectRgn(0, 0, 0, 0), b = CreateRectRgn(0, 0, 0, 0);
  GetClipRgn(batch.DC(), a);
  GetClipRgn(single.DC(), b);
  // The returned kind alone is too weak a check, since many different clips are complex.
  EXPECT_TRUE(EqualRgn(a, b));
  EXPECT_EQ(ExcludeClipRects(batch.DC(), nullptr, 0), last) << "nothing to exclude leaves the clip";
  const TRect all{-100, -100, 400, 400};
  EXPECT_EQ(ExcludeClipRects(batch.DC(), &all, 1), NULLREGION);
  DeleteObject(a);
  DeleteObject(b);
}

TEST(Clip, ExtSelectClipRgnModes) {
  TCanvasSurface s(40, 40);
  HRGN a = CreateRectRgn(0, 0, 20, 20), b = CreateRectRgn(10, 10, 30, 30), out = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(ExtSelectClipRgn(s.DC(), a, RGN_COPY), SIMPLEREGION);
  EXPECT_EQ(ExtSelectClipRgn(s.DC(), b, RGN_OR), COMPLEXREGION);
  GetClipRgn(s.DC(), out);
  HRGN expected = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(expected, a, b, RGN_OR);
  EXPECT_TRUE(EqualRgn(out, expected));
  // The clip is a plus b at this point, so taking b away leaves the same area as a minus b.
  EXPECT_EQ(ExtSelectClipRgn(s.DC(), b, RGN_DIFF), COMPLEXREGION);
  GetClipRgn(s.DC(), out);
  CombineRgn(expected, a, b, RGN_DIFF);
  EXPECT_TRUE(EqualRgn(out, expected));
  // With no clip selected, a difference starts from the whole surface.
  SelectClipRgn(s.DC(), nullptr);
  EXPECT_EQ(ExtSelectClipRgn(s.DC(), a, RGN_DIFF), COMPLEXREGION);
  TRect box;
  GetClipBox(s.DC(), &box);
  // Removing the top left quarter leaves an L shape whose box is still the full surface, so only
  // the point queries below reveal the hole.
  EXPECT_EQ(box, (TRect{0, 0, 40, 40}));
  EXPECT_FALSE(PtVisible(s.DC(), 5, 5));
  EXPECT_TRUE(PtVisible(s.DC(), 25, 5));
  // The DC keeps its own copy.
  SelectClipRgn(s.DC(), a);
  SetRectRgn(a, 0, 0, 1, 1);
  EXPECT_TRUE(PtVisible(s.DC(), 15, 15));
  EXPECT_EQ(ExtSelectClipRgn(s.DC(), nullptr, RGN_AND), RGN_ERROR);
  for (HRGN r : {a, b, out, expected}) DeleteObject(r);
}

}  // namespace
}  // namespace vcl::test

namespace vcl::test {
namespace {

TEST(Extremes, CoordinatesAtTheEndsOfTheIntRangeStaySane) {
  TCanvasSurface s(20, 20);
  // A nonzero origin means that converting INT_MAX to device coordinates would overflow a plain
  // int addition.
  SetViewportOrgEx(s.DC(), 5, 5, nullptr);
  const TRect huge{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
  FillRect(s.DC(), &huge, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_TRUE(s.AllOf({0, 0, 20, 20}, 0x000000));
  s.Clear(0xFFFFFF);
  EXPECT_EQ(ExcludeClipRect(s.DC(), INT_MIN, INT_MIN, 0, INT_MAX), SIMPLEREGION);
  TRect box;
  GetClipBox(s.DC(), &box);
  // Logical x below 0 is device x below 5, which leaves device (5,0)-(20,20).
  EXPECT_EQ(box, (TRect{0, -5, 15, 15}));
  MoveToEx(s.DC(), INT_MIN, 0, nullptr);
  LineTo(s.DC(), INT_MAX, 0);
  TPixelSet row;
  for (int x = 5; x < 20; ++x) row.insert({x, 5});
  EXPECT_EQ(s.Changed(), row);
  HRGN r = CreateRectRgn(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_TRUE(PtInRegion(r, 0, 0));
  // The region's ends are beyond the 2^30 range, but a billion is still inside it.
  EXPECT_TRUE(PtInRegion(r, -1000000000, 1000000000));
  DeleteObject(r);
}

}  // namespace
}  // namespace vcl::test
