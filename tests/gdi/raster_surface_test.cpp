// Surfaces: size changes, and the record of drawn rectangles the window service presents from.
#include <vector>

#include "raster_support.h"

namespace vcl::test {
namespace {

// Exercises a surface's pixel buffer and its record of drawn rectangles, first directly and then
// through a DC. Marking adds to the record, and taking returns it and leaves it empty. The helper
// below tests pixel by pixel, so several rectangles may cover one area together, and an empty area
// counts as covered.
bool Covers(const std::vector<TRect>& rects, const TRect& r) {
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) {
      bool hit = false;
      for (const TRect& d : rects) hit |= d.Contains({x, y});
      if (!hit) return false;
    }
  return true;
}

TEST(Surface, DrawnRectanglesAreClippedAndNestedOnesCollapse) {
  TSurface s(100, 50);
  EXPECT_FALSE(s.HasDrawn());
  s.MarkDrawn({-10, -10, 5, 5});
  s.MarkDrawn({1, 1, 3, 3});        // inside the first
  s.MarkDrawn({200, 0, 300, 10});   // off the surface
  s.MarkDrawn({90, 40, 120, 80});
  EXPECT_TRUE(s.HasDrawn());
  const std::vector<TRect> rects = s.TakeDrawnRects();
  // The first mark is cut to the surface and absorbs the second, the third adds nothing, and the
  // last is cut at the right and bottom edges.
  EXPECT_EQ(rects, (std::vector<TRect>{{0, 0, 5, 5}, {90, 40, 100, 50}}));
  EXPECT_FALSE(s.HasDrawn());
  EXPECT_TRUE(s.TakeDrawnRects().empty());
}

TEST(Surface, ManySmallDrawingsMergeIntoFewRectanglesCoveringThemAll) {
  TSurface s(400, 400);
  std::vector<TRect> marked;
  for (int i = 0; i < 200; ++i) {
    const TRect r = Bounds((i * 37) % 390, (i * 53) % 390, 3 + i % 7, 2 + i % 5);
    s.MarkDrawn(r);
    marked.push_back(r);
  }
  const std::vector<TRect> rects = s.TakeDrawnRects();
  // Merged rectangles may take in pixels that were never marked; what must hold is the limit on
  // their number and that no marked pixel is lost.
  EXPECT_LE(rects.size(), 16u);
  for (const TRect& r : marked) {
    TRect inside;
    IntersectRect(inside, r, {0, 0, 400, 400});
    ASSERT_TRUE(Covers(rects, inside));
  }
}

TEST(Surface, ResizeGivesTheNewSizeAndForgetsDrawnRectangles) {
  TSurface s(10, 10);
  s.MarkDrawn({0, 0, 10, 10});
  s.Resize(30, 20);
  EXPECT_EQ(s.Width(), 30);
  EXPECT_EQ(s.Height(), 20);
  EXPECT_EQ(s.Stride(), 30);
  EXPECT_FALSE(s.HasDrawn());
  s.Row(19)[29] = 0x123456;  // the last pixel is there
  EXPECT_EQ(s.Pixels()[19 * 30 + 29], 0x123456u);
}

TEST(Surface, ADCFollowsItsSurfaceThroughAResize) {
  TSurface s(10, 10);
  HDC dc = CreateSurfaceDC(&s, {0, 0}, nullptr);
  TRect box;
  GetClipBox(dc, &box);
  EXPECT_EQ(box, (TRect{0, 0, 10, 10}));
  // The DC is deliberately not recreated: its clip box must follow the new size, and the fill
  // below must reach pixel (39,29), which the old buffer did not have.
  s.Resize(40, 30);
  GetClipBox(dc, &box);
  EXPECT_EQ(box, (TRect{0, 0, 40, 30}));
  const TRect all{0, 0, 40, 30};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(s.Row(29)[39], 0u);
  DeleteDC(dc);
}

TEST(Surface, AnEmptySurfaceTakesDrawingWithoutEffect) {
  TSurface s(0, 0);
  EXPECT_EQ(s.Width(), 0);
  HDC dc = CreateSurfaceDC(&s, {0, 0}, nullptr);
  const TRect r{0, 0, 10, 10};
  // Drawing on a surface without pixels still reports success, while reading a pixel gives
  // CLR_INVALID.
  EXPECT_TRUE(FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
  MoveToEx(dc, 0, 0, nullptr);
  EXPECT_TRUE(LineTo(dc, 10, 10));
  EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
  TRect box;
  EXPECT_EQ(GetClipBox(dc, &box), NULLREGION);
  EXPECT_FALSE(s.HasDrawn());
  DeleteDC(dc);
}

TEST(Surface, PixelColourConversions) {
  // A COLORREF keeps red in its low byte and a pixel keeps it in bits 16-23, so the conversion
  // swaps red and blue.
  EXPECT_EQ(ColorToPixel(RGB(0x12, 0x34, 0x56)), 0x00123456u);
  EXPECT_EQ(PixelToColor(0x00123456u), RGB(0x12, 0x34, 0x56));
  EXPECT_EQ(PixelToColor(0xFF123456u), RGB(0x12, 0x34, 0x56)) << "the top byte is not colour";
}

}  // namespace
}  // namespace vcl::test
