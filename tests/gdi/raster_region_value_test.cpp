// Region values: the same bands as the handle calls for each combination, value copies that stay apart, moves
// that keep the coordinate range, and the bridge to and from region handles.
#include <climits>
#include <utility>
#include <vector>

#include "raster_support.h"

namespace vcl::test {
namespace {

struct TValueCase {
  const char* Name;
  int Mode;
  bool RectOperand;  // combine with the rectangle itself rather than with a region of it
};

// Carries no state; each case builds its own value and handles, so the modes cannot affect one
// another.
class RegionValueCombine : public ::testing::TestWithParam<TValueCase> {};

// a = two rectangles (0,0)-(10,10) and (20,0)-(30,10); b = (5,5)-(25,15): the value gives the handle call's bands.
TEST_P(RegionValueCombine, MatchesTheHandleCall) {
  const TValueCase& c = GetParam();
  const TRect b{5, 5, 25, 15};
  TRegion value(TRect{0, 0, 10, 10});
  value.Unite(TRect{20, 0, 30, 10});
  HRGN ha = CreateRectRgn(0, 0, 10, 10), hb = CreateRectRgn(20, 0, 30, 10), hc = CreateRectRgn(5, 5, 25, 15);
  CombineRgn(ha, ha, hb, RGN_OR);
  // The kind must come from this second combination, since the first only builds the two-rectangle
  // operand.
  const int kind = CombineRgn(ha, ha, hc, c.Mode);
  const TRegion operand(b);
  // The rectangle and region overloads must give the same bands. For RGN_AND that is row band 5 to
  // 10 with x 5 to 10 and 20 to 25. For RGN_DIFF both squares stay whole in rows 0 to 5, and rows
  // 5 to 10 keep x 0 to 5 and 25 to 30.
  switch (c.Mode) {
    case RGN_OR: c.RectOperand ? value.Unite(b) : value.Unite(operand); break;
    case RGN_AND: c.RectOperand ? value.Intersect(b) : value.Intersect(operand); break;
    default: c.RectOperand ? value.Subtract(b) : value.Subtract(operand); break;
  }
  // Compares the rectangle lists themselves, so the same area split into different bands would
  // fail.
  EXPECT_EQ(value.Rects(), GetRegionRects(ha));
  EXPECT_EQ(value.Complexity(), kind);
  TRect box;
  GetRgnBox(ha, &box);
  EXPECT_EQ(value.Bounds(), box);
  EXPECT_TRUE(value == TRegion::OfHandle(ha));
  DeleteObject(ha);
  DeleteObject(hb);
  DeleteObject(hc);
}

INSTANTIATE_TEST_SUITE_P(Modes, RegionValueCombine,
                         ::testing::Values(TValueCase{"UniteRect", RGN_OR, true},
                                           TValueCase{"UniteRegion", RGN_OR, false},
                                           TValueCase{"IntersectRect", RGN_AND, true},
                                           TValueCase{"IntersectRegion", RGN_AND, false},
                                           TValueCase{"SubtractRect", RGN_DIFF, true},
                                           TValueCase{"SubtractRegion", RGN_DIFF, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(RegionValue, CopiesAndMovesAreIndependent) {
  TRegion a(TRect{0, 0, 10, 10});
  TRegion copy(a);
  // Cuts off the left half of a, leaving (5, 0)-(10, 10). The copy would shrink too if the two
  // shared storage.
  a.Subtract(TRect{0, 0, 5, 10});
  EXPECT_EQ(copy.Bounds(), (TRect{0, 0, 10, 10})) << "a copy keeps its own rectangles";
  TRegion assigned;
  assigned = a;
  a.Clear();
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(assigned.Bounds(), (TRect{5, 0, 10, 10}));
  // After each move only the target is examined; nothing here relies on what the source still
  // holds.
  TRegion moved(std::move(assigned));
  EXPECT_EQ(moved.Bounds(), (TRect{5, 0, 10, 10}));
  copy = std::move(moved);
  EXPECT_EQ(copy.Bounds(), (TRect{5, 0, 10, 10}));
}

TEST(RegionValue, EmptyRectanglesAndQueries) {
  EXPECT_TRUE(TRegion().IsEmpty());
  EXPECT_TRUE(TRegion(TRect{5, 5, 5, 20}).IsEmpty()) << "no area";
  EXPECT_EQ(TRegion().Bounds(), TRect{});
  EXPECT_EQ(TRegion().Complexity(), NULLREGION);
  const TRegion flipped(TRect{10, 10, 0, 0});
  EXPECT_EQ(flipped.Bounds(), (TRect{0, 0, 10, 10})) << "corners in any order";
  TRegion r(TRect{0, 0, 10, 10});
  // Leaves a ring 2 pixels wide around a hole, so the region's bounds alone cannot answer the
  // queries below.
  r.Subtract(TRect{2, 2, 8, 8});
  EXPECT_TRUE(r.Contains({1, 1}));
  EXPECT_FALSE(r.Contains({5, 5}));
  EXPECT_FALSE(r.Contains({10, 0})) << "right and bottom edges are outside";
  // This rectangle starts in the hole but reaches x 8 and 9 of the ring. The next one lies wholly
  // in the hole, so it misses although it is within the bounds.
  EXPECT_TRUE(r.Meets(TRect{4, 4, 12, 6}));
  EXPECT_FALSE(r.Meets(TRect{3, 3, 7, 7}));
  // The point (1, 1) is in the region, so the refusal comes from the lack of area and not from the
  // position.
  EXPECT_FALSE(r.Meets(TRect{1, 1, 1, 1})) << "an empty rectangle meets nothing";
  r.Intersect(TRect{20, 20, 30, 30});
  EXPECT_TRUE(r.IsEmpty());
  EXPECT_EQ(r.Bounds(), TRect{});
}

// Moving keeps only what lands within the range region handles keep, as OffsetRgn does.
TEST(RegionValue, OffsetMatchesOffsetRgnAtTheEdgesOfTheRange) {
  // The large moves take edges to or beyond the limits of int, or to both sides of 2^30: moved by
  // 2^30 - 5, the rectangle spans 2^30 - 15 to 2^30 + 35. The expected result comes from
  // OffsetRgn, so no limit is written here.
  const std::pair<int, int> moves[] = {{5, -3}, {INT_MAX, 0}, {0, INT_MIN}, {(1 << 30) - 5, 0}, {-(1 << 30), 7}};
  for (const auto& [dx, dy] : moves) {
    TRegion value(TRect{-10, -10, 40, 40});
    HRGN handle = CreateRectRgn(-10, -10, 40, 40);
    value.Offset(dx, dy);
    OffsetRgn(handle, dx, dy);
    EXPECT_EQ(value.Rects(), GetRegionRects(handle)) << dx << ", " << dy;
    DeleteObject(handle);
  }
}

TEST(RegionValue, BridgesToRegionHandles) {
  TRegion value(TRect{0, 0, 10, 10});
  value.Unite(TRect{20, 20, 30, 30});
  HRGN handle = CreateRectRgn(0, 0, 0, 0);
  // CopyTo fills a region that already exists and returns its kind, so the handle is created empty
  // first.
  EXPECT_EQ(value.CopyTo(handle), COMPLEXREGION);
  EXPECT_EQ(GetRegionRects(handle), value.Rects());
  EXPECT_TRUE(TRegion::OfHandle(handle) == value);
  EXPECT_EQ(value.CopyTo(nullptr), RGN_ERROR);
  EXPECT_TRUE(TRegion::OfHandle(nullptr).IsEmpty()) << "no region: an empty value";
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  EXPECT_EQ(value.CopyTo(pen), RGN_ERROR) << "a handle of another kind";
  // The failed copy does not take over the pen, so it is still deleted here.
  DeleteObject(pen);
  DeleteObject(handle);
}

}  // namespace
}  // namespace vcl::test
