// Three-dimensional edges: the pixels of each border, corner ownership, BF_ADJUST, BF_MIDDLE and the flat styles,
// and the system colours they are drawn in.
#include "raster_support.h"

namespace vcl::test {
namespace {

// COLORREF keeps red in the low byte, so 0x0000FF is red and 0xFF0000 blue. kLight and kFace have
// the same value, so a test cannot tell a light border from face fill by colour. kHighlight equals
// the white canvas background, which is why several tests first clear to green, a colour none of
// these constants has.
const COLORREF kHighlight = 0xFFFFFF, kShadow = 0x808080, kDark = 0x404040, kLight = RGB(212, 208, 200),
               kFace = RGB(212, 208, 200), kFrame = 0x000000;

// The expected colour of every pixel of a ring: top/left colour on the top row and left column except the
// top-right and bottom-left corners, bottom/right colour on the bottom row and right column.
void ExpectRing(const TCanvasSurface& s, const TRect& r, COLORREF topLeft, COLORREF bottomRight) {
  // Both shared corners belong to the bottom/right colour. For {10, 10, 110, 34} that means (109,
  // 10) and (10, 33), while (10, 10) is top/left. The two loops overlap at the corners and must
  // expect the same there. Only the ring itself is read, so callers check the inside and the
  // surroundings separately.
  for (int x = r.Left; x < r.Right; ++x) {
    EXPECT_EQ(s.At(x, r.Top), x == r.Right - 1 ? bottomRight : topLeft) << "top row x=" << x;
    EXPECT_EQ(s.At(x, r.Bottom - 1), bottomRight) << "bottom row x=" << x;
  }
  for (int y = r.Top; y < r.Bottom; ++y) {
    EXPECT_EQ(s.At(r.Left, y), y == r.Bottom - 1 ? bottomRight : topLeft) << "left column y=" << y;
    EXPECT_EQ(s.At(r.Right - 1, y), bottomRight) << "right column y=" << y;
  }
}

TEST(DrawEdge, RaisedInnerIsAOnePixelHighlightAndShadowFrame) {
  TCanvasSurface s(130, 50);
  TRect r{10, 10, 110, 34};
  ASSERT_TRUE(DrawEdge(s.DC(), &r, BDR_RAISEDINNER, BF_RECT | BF_ADJUST));
  // The rectangle is spelled out again because BF_ADJUST has already shrunk r by the time the ring
  // is checked.
  ExpectRing(s, {10, 10, 110, 34}, kHighlight, kShadow);
  EXPECT_EQ(r, (TRect{11, 11, 109, 33}));
  // Only the ring changed (white highlight is indistinguishable from the white background, so look at grey).
  TPixelSet shadow;
  // The shadow is the bottom row y = 33 and the right column x = 109, one less than the exclusive
  // Bottom and Right. Both loops reach the corner (109, 33), so 100 + 24 - 1 = 123 pixels are
  // expected.
  for (int x = 10; x < 110; ++x) shadow.insert({x, 33});
  for (int y = 10; y < 34; ++y) shadow.insert({109, y});
  EXPECT_EQ(s.Changed(), shadow);
}

TEST(DrawEdge, SunkenEdgeOfTwoBordersShrinksByTwo) {
  TCanvasSurface s(60, 40);
  s.Clear(0x00FF00);
  TRect r{0, 0, 50, 30};
  DrawEdge(s.DC(), &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  EXPECT_EQ(r, (TRect{2, 2, 48, 28}));
  ExpectRing(s, {0, 0, 50, 30}, kShadow, kHighlight);
  // The second border lies one pixel inside the first, which is why BF_ADJUST moves each side by
  // two.
  ExpectRing(s, {1, 1, 49, 29}, kDark, kLight);
  EXPECT_TRUE(s.AllOf({2, 2, 48, 28}, 0x00FF00)) << "no BF_MIDDLE: the inside is left alone";
  EXPECT_TRUE(s.AllOf({50, 0, 60, 40}, 0x00FF00));
}

TEST(DrawEdge, MonoOuterBorderIsAFlatWindowFrame) {
  TCanvasSurface s(40, 40);
  s.Clear(0x00FF00);
  TRect r{5, 5, 25, 20};
  DrawEdge(s.DC(), &r, BDR_OUTER, 0xA00F);  // BF_RECT | BF_ADJUST | BF_MONO
  EXPECT_EQ(r, (TRect{6, 6, 24, 19}));
  ExpectRing(s, {5, 5, 25, 20}, kFrame, kFrame);
  EXPECT_TRUE(s.AllOf({6, 6, 24, 19}, 0x00FF00));
}

// One row of the style table: the colours expected on the outer ring and on the ring one pixel
// inside it, top/left before bottom/right. Name becomes part of the test's name, so it must be
// unique and made of letters and digits.
struct TEdgeCase {
  const char* Name;
  UINT Edge, Flags;
  COLORREF OuterTL, OuterBR, InnerTL, InnerBR;
};

class EdgeStyles : public ::testing::TestWithParam<TEdgeCase> {};

TEST_P(EdgeStyles, BorderColours) {
  const TEdgeCase& c = GetParam();
  TCanvasSurface s(40, 40);
  s.Clear(0x00FF00);
  TRect r{4, 4, 30, 24};
  // BF_RECT is added here, so the table lists only the flags that alter the style.
  DrawEdge(s.DC(), &r, c.Edge, c.Flags | BF_RECT);
  ExpectRing(s, {4, 4, 30, 24}, c.OuterTL, c.OuterBR);
  ExpectRing(s, {5, 5, 29, 23}, c.InnerTL, c.InnerBR);
  EXPECT_EQ(r, (TRect{4, 4, 30, 24})) << "without BF_ADJUST the rectangle stays";
}

// Etched is a sunken outer with a raised inner border, and Bump the reverse. BF_SOFT swaps the
// top/left colours of the two rings and leaves bottom/right alone: Raised has kLight outside and
// kHighlight inside, RaisedSoft the opposite.
INSTANTIATE_TEST_SUITE_P(
    Edges, EdgeStyles,
    ::testing::Values(TEdgeCase{"Raised", EDGE_RAISED, 0, kLight, kDark, kHighlight, kShadow},
                      TEdgeCase{"Sunken", EDGE_SUNKEN, 0, kShadow, kHighlight, kDark, kLight},
                      TEdgeCase{"Etched", EDGE_ETCHED, 0, kShadow, kHighlight, kHighlight, kShadow},
                      TEdgeCase{"Bump", EDGE_BUMP, 0, kLight, kDark, kDark, kLight},
                      TEdgeCase{"RaisedSoft", EDGE_RAISED, BF_SOFT, kHighlight, kDark, kLight, kShadow},
                      TEdgeCase{"SunkenSoft", EDGE_SUNKEN, BF_SOFT, kDark, kHighlight, kShadow, kLight},
                      TEdgeCase{"SunkenFlat", EDGE_SUNKEN, BF_FLAT, kShadow, kShadow, kFace, kFace},
                      TEdgeCase{"RaisedMono", EDGE_RAISED, BF_MONO, kFrame, kFrame, 0xFFFFFF, 0xFFFFFF}),
    [](const ::testing::TestParamInfo<TEdgeCase>& i) { return std::string(i.param.Name); });

TEST(DrawEdge, MiddleFillsTheInsideWithTheFaceColour) {
  TCanvasSurface s(40, 40);
  TRect r{2, 2, 20, 14};
  DrawEdge(s.DC(), &r, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
  // r is already the adjusted rectangle {4, 4, 18, 12}, so this looks only at the area within both
  // borders.
  EXPECT_TRUE(s.AllOf(r, kFace));
  EXPECT_EQ(r, (TRect{4, 4, 18, 12}));
}

TEST(DrawEdge, PartialSidesDrawAndAdjustOnlyThoseSides) {
  TCanvasSurface s(40, 40);
  s.Clear(0x00FF00);
  TRect r{5, 5, 25, 15};
  DrawEdge(s.DC(), &r, BDR_SUNKENOUTER, BF_TOP | BF_RIGHT | BF_ADJUST);
  // Top goes from 5 to 6 and Right from 25 to 24; Left and Bottom keep their values because their
  // sides were not asked for.
  EXPECT_EQ(r, (TRect{5, 6, 24, 15}));
  EXPECT_TRUE(s.AllOf({5, 5, 24, 6}, kShadow));
  EXPECT_TRUE(s.AllOf({24, 5, 25, 15}, kHighlight)) << "the right side owns the top-right corner";
  EXPECT_TRUE(s.AllOf({5, 6, 24, 15}, 0x00FF00));
  EXPECT_TRUE(s.AllOf({5, 14, 24, 15}, 0x00FF00)) << "no bottom side";
}

TEST(DrawEdge, FollowsTheViewportAndTheClip) {
  TCanvasSurface s(40, 40);
  s.Clear(0x00FF00);
  SetViewportOrgEx(s.DC(), 10, 10, nullptr);
  // The excluded box is in logical units, so the viewport origin has to be set first: 0..5 plus 10
  // gives device 10..15.
  ExcludeClipRect(s.DC(), 0, 0, 5, 40);  // device 10..15 left out
  TRect r{0, 0, 10, 10};
  DrawEdge(s.DC(), &r, BDR_OUTER, BF_RECT | BF_MONO | BF_ADJUST);
  // The adjustment stays in logical units and takes no notice of the clip: Left still moves by one
  // although that side is clipped away.
  EXPECT_EQ(r, (TRect{1, 1, 9, 9}));
  EXPECT_TRUE(s.AllOf({10, 10, 15, 20}, 0x00FF00));
  EXPECT_TRUE(s.AllOf({15, 10, 20, 11}, kFrame));
  EXPECT_TRUE(s.AllOf({19, 10, 20, 20}, kFrame));
}

TEST(SysColors, ClassicGreyScheme) {
  const struct {
    int Index;
    COLORREF Color;
  } table[] = {{COLOR_BTNFACE, RGB(212, 208, 200)},  {COLOR_BTNSHADOW, RGB(128, 128, 128)},
               {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)}, {COLOR_3DDKSHADOW, RGB(64, 64, 64)},
               {COLOR_3DLIGHT, RGB(212, 208, 200)},  {COLOR_WINDOW, RGB(255, 255, 255)},
               {COLOR_WINDOWTEXT, 0},                {COLOR_WINDOWFRAME, 0},
               {COLOR_HIGHLIGHT, RGB(10, 36, 106)},  {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
               {COLOR_ACTIVECAPTION, RGB(10, 36, 106)}, {COLOR_CAPTIONTEXT, RGB(255, 255, 255)},
               {COLOR_SCROLLBAR, RGB(212, 208, 200)}, {COLOR_BTNTEXT, 0},
               {COLOR_GRAYTEXT, RGB(128, 128, 128)}, {COLOR_INFOBK, RGB(255, 255, 225)},
               {COLOR_INFOTEXT, 0}};
  for (const auto& e : table) {
    EXPECT_EQ(GetSysColor(e.Index), e.Color) << "index " << e.Index;
    HBRUSH brush = GetSysColorBrush(e.Index);
    LOGBRUSH lb;
    // This must stop the test on failure, since lb would otherwise be read without having been
    // filled in.
    ASSERT_EQ(GetObjectA(brush, sizeof lb, &lb), int(sizeof lb));
    EXPECT_EQ(lb.lbColor, e.Color);
    EXPECT_EQ(GetSysColorBrush(e.Index), brush) << "one brush per colour";
    EXPECT_FALSE(DeleteObject(brush)) << "system colour brushes are stock objects";
  }
  // COLOR_ENDCOLORS is one past the last valid index.
  EXPECT_EQ(GetSysColorBrush(COLOR_ENDCOLORS), nullptr);
}

}  // namespace
}  // namespace vcl::test
