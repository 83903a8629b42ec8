/*
 * Pins the basic value types by worked numbers: rectangle edges and their arithmetic at the ends
 * of the int range, the byte layout of colours, and the texts of two exceptions. The tests share
 * no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <climits>

#include "base/sysutils.h"
#include "base/types.h"

namespace vcl {
namespace {

TEST(Rect, RightAndBottomAreExclusive) {
  const TRect r = Bounds(10, 20, 100, 24);
  EXPECT_EQ(r.Right, 110);
  EXPECT_EQ(r.Bottom, 44);
  EXPECT_TRUE(r.Contains({10, 20}));
  EXPECT_TRUE(r.Contains({109, 43}));
  EXPECT_FALSE(r.Contains({110, 43}));
  EXPECT_FALSE(r.Contains({109, 44}));
}

TEST(Rect, IntersectRect) {
  TRect out;
  EXPECT_TRUE(IntersectRect(out, Rect(0, 0, 10, 10), Rect(5, 5, 20, 20)));
  EXPECT_EQ(out, Rect(5, 5, 10, 10));
  // The boxes only touch: the left edge would be 10 and the right edge 10, which leaves no width.
  EXPECT_FALSE(IntersectRect(out, Rect(0, 0, 10, 10), Rect(10, 0, 20, 10)));
  EXPECT_TRUE(out.IsEmpty());
}

TEST(Rect, SumsOfPositionAndSizeAreHeldAtTheIntRange) {
  constexpr int kMax = INT_MAX, kMin = INT_MIN;
  // A sum past either end stops there instead of wrapping. INT_MIN + INT_MAX fits and gives -1,
  // while Inflate by INT_MIN moves the left edge to 0 + 2147483648, held at INT_MAX.
  const struct {
    TRect Got, Expected;
  } table[] = {
      {Bounds(kMax, kMax, kMax, kMax), Rect(kMax, kMax, kMax, kMax)},
      {Bounds(kMin, kMin, kMin, kMin), Rect(kMin, kMin, kMin, kMin)},
      {Bounds(kMin, 0, kMax, -5), Rect(kMin, 0, -1, -5)},
      {Bounds(100, 200, 30, 40), Rect(100, 200, 130, 240)},
      {Rect(kMax - 1, kMin + 1, kMax, kMin + 2).Offset(10, -10), Rect(kMax, kMin, kMax, kMin)},
      {Rect(kMin, kMin, kMax, kMax).Inflate(1, 1), Rect(kMin, kMin, kMax, kMax)},
      {Rect(0, 0, 10, 10).Inflate(kMin, 0), Rect(kMax, 0, kMin + 10, 10)},
  };
  for (const auto& e : table) EXPECT_EQ(e.Got, e.Expected);
  EXPECT_EQ(Rect(kMin, kMin, kMax, kMax).Width(), kMax);
  EXPECT_EQ(Rect(kMax, kMax, kMin, kMin).Height(), kMin);
  // The edges have to be compared directly, since INT_MIN - INT_MAX wrapped to 32 bits is 1 and
  // would pass for a width.
  EXPECT_TRUE(Rect(kMax, 0, kMin, 10).IsEmpty());
}

TEST(Color, LayoutIsBlueGreenRedWithSystemColoursFlagged) {
  // Red is the lowest byte: 222 is 0xDE and lands in the third byte as blue.
  EXPECT_EQ(RGB(255, 255, 222), 0x00DEFFFF);
  EXPECT_EQ(clYellow, RGB(255, 255, 0));
  EXPECT_EQ(clRed, RGB(255, 0, 0));
  EXPECT_FALSE(IsSystemColor(clWhite));
  EXPECT_TRUE(IsSystemColor(clBtnFace));
  EXPECT_EQ(SystemColorIndex(clBtnFace), COLOR_BTNFACE);
  EXPECT_EQ(std::uint32_t(clWindowText), 0xFF000008u);
}

TEST(Exceptions, FormatFillsThePlatformTexts) {
  try {
    throw EInvalidOperation(Format(strings::SParentRequired, "HierarchyMember1"));
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Control 'HierarchyMember1' has no parent window");
  }
  try {
    RaiseLastOSError(5, "Access is denied.");
  } catch (const EOSError& e) {
    EXPECT_EQ(e.ErrorCode(), 5);
    EXPECT_EQ(e.Message(), "Win32 Error.  Code: 5.\nAccess is denied.");
  }
  // Code 0 raises as well, so a caller can rely on this call not returning.
  EXPECT_THROW(RaiseLastOSError(0, ""), EOSError);
}

}  // namespace
}  // namespace vcl
