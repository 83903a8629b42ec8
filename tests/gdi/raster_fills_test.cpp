// Fills: FillRect, FrameRect, Rectangle, PatBlt, SetPixel/GetPixel, DrawFocusRect, and what they record as drawn.
#include <climits>
#include <vector>

#include "raster_support.h"

namespace vcl::test {
namespace {

TEST(FillRect, CoversLeftTopInclusiveRightBottomExclusive) {
  TCanvasSurface s(30, 30);
  HBRUSH red = CreateSolidBrush(0x0000FF);
  const TRect r{3, 4, 13, 9};
  EXPECT_TRUE(FillRect(s.DC(), &r, red));
  // Columns 3 to 12 and rows 4 to 8 are expected, 10 x 5 = 50 pixels. Comparing the whole set also
  // catches a stray pixel outside the rectangle, which the colour check below would not.
  EXPECT_EQ(s.Changed(0xFFFFFF), RectPixels(r));
  EXPECT_TRUE(s.AllOf(r, 0x0000FF));
  DeleteObject(red);
}

TEST(FillRect, ClippedToARegionWithAHole) {
  TCanvasSurface s(40, 40);
  HRGN outer = CreateRectRgn(5, 5, 35, 35);
  HRGN hole = CreateRectRgn(15, 15, 25, 25);
  // COMPLEXREGION means the result needs more than one rectangle, so the fill has to be split
  // around the hole: 900 - 100 = 800 pixels remain.
  EXPECT_EQ(CombineRgn(outer, outer, hole, RGN_DIFF), COMPLEXREGION);
  SelectClipRgn(s.DC(), outer);
  const TRect all{0, 0, 40, 40};
  FillRect(s.DC(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  TPixelSet expected;
  for (const auto& p : RectPixels({5, 5, 35, 35}))
    if (!TRect{15, 15, 25, 25}.Contains({p.first, p.second})) expected.insert(p);
  EXPECT_EQ(s.Changed(), expected);
  DeleteObject(hole);
  DeleteObject(outer);
}

TEST(FillRect, ViewportMovesTheRectangleAndHollowBrushesPaintNothing) {
  TCanvasSurface s(30, 30);
  SetViewportOrgEx(s.DC(), 7, 2, nullptr);
  const TRect r{0, 0, 4, 3};
  // The hollow brush goes first, while the surface is still blank, so anything it painted would
  // show up as a change.
  FillRect(s.DC(), &r, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
  EXPECT_TRUE(s.Changed().empty());
  FillRect(s.DC(), &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  EXPECT_EQ(s.Changed(), RectPixels({7, 2, 11, 5}));
  EXPECT_EQ(s.At(7, 2), 0x808080u);
}

TEST(FillRect, InvertedRectanglesFillNothing) {
  TCanvasSurface s(20, 20);
  // Right and Bottom lie before Left and Top. FillRect must treat this as empty and not swap the
  // sides, unlike PatBlt below, where negative sizes are meaningful.
  const TRect r{10, 10, 5, 5};
  FillRect(s.DC(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_TRUE(s.Changed().empty());
}

TEST(FillRect, RecordsTheClippedAreaAsDrawn) {
  TCanvasSurface s(50, 50);
  IntersectClipRect(s.DC(), 10, 10, 30, 30);
  const TRect r{0, 20, 50, 40};
  FillRect(s.DC(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  const std::vector<TRect> drawn = s.Surface().TakeDrawnRects();
  ASSERT_EQ(drawn.size(), 1u);
  // The record is the fill cut to the clip, {0, 20, 50, 40} with {10, 10, 30, 30}, and not the
  // rectangle the caller passed.
  EXPECT_EQ(drawn[0], (TRect{10, 20, 30, 30}));
}

TEST(FrameRect, OnePixelFrameInsideTheRectangle) {
  TCanvasSurface s(20, 20);
  const TRect r{2, 3, 12, 9};
  FrameRect(s.DC(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // The frame is built as the full rectangle less its inside, one pixel in on each side: 60 - 32 =
  // 28 pixels.
  TPixelSet expected = RectPixels(r);
  for (const auto& p : RectPixels({3, 4, 11, 8})) expected.erase(p);
  EXPECT_EQ(s.Changed(), expected);
}

TEST(Rectangle, PenOutlineAndBrushInterior) {
  TCanvasSurface s(30, 30);
  HPEN pen = CreatePen(PS_SOLID, 1, 0x0000FF);
  HBRUSH brush = CreateSolidBrush(0x00FF00);
  SelectObject(s.DC(), pen);
  SelectObject(s.DC(), brush);
  Rectangle(s.DC(), 2, 2, 12, 10);
  EXPECT_TRUE(s.AllOf({2, 2, 12, 3}, 0x0000FF));
  // Right and bottom are exclusive for the outline too, so the pen's last row is y = 9 and its
  // last column x = 11.
  EXPECT_TRUE(s.AllOf({2, 9, 12, 10}, 0x0000FF));
  EXPECT_TRUE(s.AllOf({2, 2, 3, 10}, 0x0000FF));
  EXPECT_TRUE(s.AllOf({11, 2, 12, 10}, 0x0000FF));
  EXPECT_TRUE(s.AllOf({3, 3, 11, 9}, 0x00FF00));
  EXPECT_EQ(s.Changed(), RectPixels({2, 2, 12, 10}));
  // Stock objects are selected back first, because a pen or brush must not be deleted while a DC
  // still has it selected.
  SelectObject(s.DC(), GetStockObject(BLACK_PEN));
  SelectObject(s.DC(), GetStockObject(WHITE_BRUSH));
  DeleteObject(pen);
  DeleteObject(brush);
}

TEST(Rectangle, NullPenFillsOnePixelLessRightAndBottom) {
  TCanvasSurface s(30, 30);
  SelectObject(s.DC(), GetStockObject(NULL_PEN));
  SelectObject(s.DC(), GetStockObject(BLACK_BRUSH));
  Rectangle(s.DC(), 2, 2, 12, 10);
  // With no outline the fill takes over the left and top edges but stops short of where the right
  // and bottom pen lines would be, at 11 and 9 instead of 12 and 10.
  EXPECT_EQ(s.Changed(), RectPixels({2, 2, 11, 9}));
}

TEST(Rectangle, HollowBrushXorPenTouchesEachFramePixelOnce) {
  TCanvasSurface s(30, 30);
  SelectObject(s.DC(), GetStockObject(NULL_BRUSH));
  SelectObject(s.DC(), GetStockObject(WHITE_PEN));
  // White XOR white gives black, and a second visit turns the pixel white again. A corner drawn by
  // two sides would therefore drop out of the changed set.
  SetROP2(s.DC(), R2_XORPEN);
  Rectangle(s.DC(), 5, 5, 15, 12);
  TPixelSet frame = RectPixels({5, 5, 15, 12});
  for (const auto& p : RectPixels({6, 6, 14, 11})) frame.erase(p);
  EXPECT_EQ(s.Changed(), frame);
  for (const auto& p : frame) ASSERT_EQ(s.At(p.first, p.second), 0x000000u) << "corners inverted once";
}

struct TPatCase {
  const char* Name;
  DWORD Rop;
  COLORREF Before;
  COLORREF After;  // with a red brush
};

class PatBltOps : public ::testing::TestWithParam<TPatCase> {};

TEST_P(PatBltOps, AppliesTheOperationInsideTheRectangleOnly) {
  const TPatCase& c = GetParam();
  TCanvasSurface s(20, 20);
  s.Clear(c.Before);
  HBRUSH red = CreateSolidBrush(0x0000FF);
  SelectObject(s.DC(), red);
  // A negative width and height run left and up from the point.
  EXPECT_TRUE(PatBlt(s.DC(), 12, 10, -8, -6, c.Rop));
  // From (12, 10) the sizes -8 and -6 reach back to (4, 4). The starting point is the exclusive
  // end, so pixel (12, 10) itself stays untouched.
  EXPECT_TRUE(s.AllOf({4, 4, 12, 10}, c.After));
  // A case whose operation leaves the colour as it was would change no pixel, so it has to expect
  // an empty set.
  EXPECT_EQ(s.Changed(c.Before), c.Before == c.After ? TPixelSet{} : RectPixels({4, 4, 12, 10}));
  SelectObject(s.DC(), GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
}

// The results follow bit by bit from the red brush 0x0000FF: PATINVERT on white gives 0xFFFFFF ^
// 0x0000FF = 0xFFFF00, and P | D on green gives 0x00FFFF. DSTINVERT ignores the brush and turns
// 0x00FF00 into 0xFF00FF.
INSTANTIATE_TEST_SUITE_P(
    Fills, PatBltOps,
    ::testing::Values(TPatCase{"PatCopy", PATCOPY, 0xFFFFFF, 0x0000FF},
                      TPatCase{"PatInvert", PATINVERT, 0xFFFFFF, 0xFFFF00},
                      TPatCase{"DstInvert", DSTINVERT, 0x00FF00, 0xFF00FF},
                      TPatCase{"Blackness", BLACKNESS, 0x123456, 0x000000},
                      TPatCase{"Whiteness", WHITENESS, 0x123456, 0xFFFFFF},
                      TPatCase{"MergeOfPatternAndDest", 0x00FA0089, 0x00FF00, 0x00FFFF}),  // P | D
    [](const ::testing::TestParamInfo<TPatCase>& i) { return std::string(i.param.Name); });

TEST(PatBlt, RefusesOperationsThatReadASource) {
  TCanvasSurface s(10, 10);
  EXPECT_FALSE(PatBlt(s.DC(), 0, 0, 5, 5, SRCCOPY));
  // PATPAINT also combines a source with the pattern, despite its name, so it is refused like
  // SRCCOPY.
  EXPECT_FALSE(PatBlt(s.DC(), 0, 0, 5, 5, PATPAINT));
  EXPECT_TRUE(s.Changed().empty());
}

// A 3 x 2 pattern of distinct colours, so that every tiling offset is told apart.
HBITMAP MakePattern() {
  HBITMAP bm = CreateBitmapFromSurface(3, 2);
  TSurface* s = GetBitmapSurface(bm);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) s->Row(y)[x] = ColorToPixel(TColor(0x100000 * (y + 1) + 0x10 * (x + 1)));
  return bm;
}
// The colour expected at a device position, by the same formula as MakePattern; the two must
// change together. The double remainder keeps negative coordinates in the tile: x = -1 gives -1,
// then 2, the last column.
COLORREF PatternAt(int x, int y) {
  return COLORREF(0x100000 * (((y % 2) + 2) % 2 + 1) + 0x10 * (((x % 3) + 3) % 3 + 1));
}

TEST(PatternBrush, TilesFromTheDeviceOriginInFillFrameAndPatBltAndOutlivesItsBitmap) {
  HBITMAP bm = MakePattern();
  HBRUSH brush = CreatePatternBrush(bm);
  ASSERT_NE(brush, nullptr);
  EXPECT_TRUE(DeleteObject(bm)) << "the brush keeps its own copy";
  LOGBRUSH lb;
  ASSERT_EQ(GetObjectA(brush, int(sizeof lb), &lb), int(sizeof lb));
  EXPECT_EQ(lb.lbStyle, UINT(BS_PATTERN));
  // The DC's device origin at (5, 4) of the surface; the viewport moves the drawing, not the pattern.
  TCanvasSurface s(40, 30, {5, 4});
  SetViewportOrgEx(s.DC(), 2, 1, nullptr);
  const TRect r{1, 2, 12, 9};
  EXPECT_TRUE(FillRect(s.DC(), &r, brush));
  // Logical (1, 2) lands on surface (8, 7) after adding the viewport (2, 1) and the DC origin (5,
  // 4). Only the DC origin is taken off again for the pattern, so that pixel is PatternAt(3, 3) =
  // 0x200010. A pattern that moved with the viewport would show PatternAt(1, 2) = 0x100020 there.
  for (int y = 2 + 1 + 4; y < 9 + 1 + 4; ++y)
    for (int x = 1 + 2 + 5; x < 12 + 2 + 5; ++x) ASSERT_EQ(s.At(x, y), PatternAt(x - 5, y - 4)) << x << "," << y;
  EXPECT_EQ(s.Changed(), RectPixels({8, 7, 19, 14}));

  TCanvasSurface f(20, 20);
  const TRect fr{2, 3, 9, 8};
  EXPECT_TRUE(FrameRect(f.DC(), &fr, brush));
  TPixelSet frame = RectPixels({2, 3, 9, 8});
  for (const auto& p : RectPixels({3, 4, 8, 7})) frame.erase(p);
  EXPECT_EQ(f.Changed(), frame);
  for (const auto& p : frame) ASSERT_EQ(f.At(p.first, p.second), PatternAt(p.first, p.second));

  TCanvasSurface p(20, 20);
  // XOR with black yields the pattern's own colours, so the result can be compared directly. The 6
  // x 4 area holds two tiles each way.
  p.Clear(0x000000);
  SelectObject(p.DC(), brush);
  EXPECT_TRUE(PatBlt(p.DC(), 0, 0, 6, 4, PATINVERT));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) ASSERT_EQ(p.At(x, y), PatternAt(x, y)) << "pattern XOR black";
  SelectObject(p.DC(), GetStockObject(WHITE_BRUSH));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_EQ(CreatePatternBrush(nullptr), nullptr);
}

TEST(PatternBrush, AFillOfTheWholeCoordinateRangeTouchesOnlyTheVisiblePixels) {
  // Without the clip walk this is 2^64 pixels; with it, the 16 x 16 surface inside a clip with a hole.
  HBITMAP bm = MakePattern();
  HBRUSH brush = CreatePatternBrush(bm);
  DeleteObject(bm);
  TCanvasSurface s(16, 16);
  ExcludeClipRect(s.DC(), 4, 4, 8, 8);
  // The width, INT_MAX - INT_MIN, does not fit in an int, so the fill cannot rely on a plain int
  // difference of the sides.
  const TRect all{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
  EXPECT_TRUE(FillRect(s.DC(), &all, brush));
  // No pattern colour is white, so every painted pixel counts as changed: 256 - 16 = 240.
  TPixelSet expected = RectPixels({0, 0, 16, 16});
  for (const auto& p : RectPixels({4, 4, 8, 8})) expected.erase(p);
  EXPECT_EQ(s.Changed(), expected);
  EXPECT_EQ(s.At(15, 15), PatternAt(15, 15));
  EXPECT_TRUE(PatBlt(s.DC(), INT_MIN, INT_MIN, INT_MAX, INT_MAX, PATCOPY)) << "a sum past the range is held there";
  DeleteObject(brush);
}

TEST(Pixels, SetAndGetRespectTheClip) {
  TCanvasSurface s(20, 20);
  IntersectClipRect(s.DC(), 0, 0, 10, 10);
  EXPECT_EQ(SetPixel(s.DC(), 3, 4, 0x112233), 0x112233u);
  EXPECT_EQ(GetPixel(s.DC(), 3, 4), 0x112233u);
  EXPECT_EQ(s.At(3, 4), 0x112233u);
  EXPECT_EQ(SetPixel(s.DC(), 15, 4, 0x112233), CLR_INVALID);
  EXPECT_EQ(s.At(15, 4), 0xFFFFFFu);
  EXPECT_EQ(GetPixel(s.DC(), 15, 4), CLR_INVALID);
  EXPECT_EQ(GetPixel(s.DC(), -1, 4), CLR_INVALID);
  // A null region removes the clip. The same pixel can now be read and is still white, which shows
  // that the clip caused the failures above.
  SelectClipRgn(s.DC(), nullptr);
  EXPECT_EQ(GetPixel(s.DC(), 15, 4), 0xFFFFFFu);
  EXPECT_EQ(GetPixel(s.DC(), 20, 4), CLR_INVALID) << "outside the surface";
}

TEST(DrawFocusRect, InvertsEveryOtherFramePixelAndUndoesItself) {
  TCanvasSurface s(30, 30);
  const TRect r{4, 4, 14, 10};
  DrawFocusRect(s.DC(), &r);
  TPixelSet expected;
  for (const auto& p : RectPixels(r)) {
    // The last frame column and row are 14 - 1 = 13 and 10 - 1 = 9.
    const bool onFrame = p.first == 4 || p.first == 13 || p.second == 4 || p.second == 9;
    // The dots follow the parity of x + y, not a walk around the frame: (4, 4) and (6, 4) are
    // inverted, (5, 4) is not. That gives 14 of the 28 frame pixels.
    if (onFrame && (p.first + p.second) % 2 == 0) expected.insert(p);
  }
  EXPECT_EQ(s.Changed(), expected);
  for (const auto& p : expected) ASSERT_EQ(s.At(p.first, p.second), 0x000000u);
  // Inverting the same pixels again restores them, so a focus rectangle is erased by drawing it
  // once more with the same coordinates.
  DrawFocusRect(s.DC(), &r);
  EXPECT_TRUE(s.Changed().empty());
}

}  // namespace
}  // namespace vcl::test
