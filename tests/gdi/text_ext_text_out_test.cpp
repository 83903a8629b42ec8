// ExtTextOutA: the same pixels as TextOutA without options, the opaque rectangle, the cut to it, and advances
// given by the caller.
#include <gtest/gtest.h>

#include "text_fixture.h"

namespace vcl {
namespace {

using testing::TTextCanvas;

TEST(ExtTextOut, WithoutOptionsDrawsWhatTextOutDraws) {
  TTextCanvas a(200, 40), b(200, 40);
  ASSERT_EQ(TextOutA(a.DC(), 5, 5, "HierarchyMember1", 16), 1);
  ASSERT_EQ(ExtTextOutA(b.DC(), 5, 5, 0, nullptr, "HierarchyMember1", 16, nullptr), 1);
  EXPECT_FALSE(a.Ink().IsEmpty());
  EXPECT_EQ(a.DiffCount(b), 0);
}

TEST(ExtTextOut, OpaqueFillsTheRectangleAndClippedCutsTheText) {
  TTextCanvas canvas(200, 40);
  SetBkColor(canvas.DC(), 0x00FF00);
  const TRect box{20, 2, 60, 30};
  ASSERT_EQ(ExtTextOutA(canvas.DC(), 5, 5, ETO_OPAQUE | ETO_CLIPPED, &box, "HierarchyMember1", 16, nullptr), 1);
  EXPECT_EQ(canvas.At(21, 3), 0x00FF00u);
  EXPECT_EQ(canvas.At(59, 29), 0x00FF00u);
  // Nothing outside the rectangle: the text is cut to it.
  EXPECT_EQ(canvas.Ink(), box);
  // Only opaque: the rectangle filled, the text drawn whole.
  TTextCanvas whole(200, 40);
  SetBkColor(whole.DC(), 0x00FF00);
  ExtTextOutA(whole.DC(), 5, 5, ETO_OPAQUE, &box, "HierarchyMember1", 16, nullptr);
  EXPECT_GT(whole.InkCount({60, 0, 200, 40}), 0);
  EXPECT_GT(whole.InkCount({0, 0, 20, 40}), 0);
}

TEST(ExtTextOut, CallersAdvancesPlaceTheCharacters) {
  TTextCanvas canvas(200, 40);
  const int dx[] = {40, 40};
  ASSERT_EQ(ExtTextOutA(canvas.DC(), 0, 5, 0, nullptr, "ll", 2, dx), 1);
  // Two thin letters 40 pixels apart: ink near 0 and near 40, none between.
  EXPECT_GT(canvas.InkCount({0, 0, 10, 40}), 0);
  EXPECT_GT(canvas.InkCount({40, 0, 50, 40}), 0);
  EXPECT_EQ(canvas.InkCount({12, 0, 38, 40}), 0);
}

}  // namespace
}  // namespace vcl
