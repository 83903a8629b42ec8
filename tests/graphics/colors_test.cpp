// Colour resolution: literal colours pass through, system colours come from the scheme.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "gdi/gdi.h"
#include "graphics/colors.h"

namespace vcl {
namespace {

TEST(ColorToRGB, LiteralColoursPassThrough) {
  const TColor cases[] = {clBlack, clWhite, clYellow, clRed, TColor(0x00DEFFFF), RGB(1, 2, 3), clNone, clDefault};
  for (TColor c : cases) EXPECT_EQ(ColorToRGB(c), c) << std::hex << c;
}

TEST(ColorToRGB, SystemColoursResolveThroughTheScheme) {
  for (int index = COLOR_SCROLLBAR; index < COLOR_ENDCOLORS; ++index) {
    const TColor resolved = ColorToRGB(SystemColor(index));
    EXPECT_EQ(resolved, TColor(GetSysColor(index))) << "index " << index;
    EXPECT_FALSE(IsSystemColor(resolved)) << "index " << index;
  }
  // The two the members draw with are not black: a raised frame must show.
  EXPECT_NE(ColorToRGB(clBtnHighlight), ColorToRGB(clBtnShadow));
}

TEST(ColorIdents, EveryListedIdentifierNamesItsColour) {
  std::set<std::string> seen;
  GetColorValues([&](const std::string& name) {
    seen.insert(name);
    TColor color = 0;
    ASSERT_TRUE(IdentToColor(name, color)) << name;
    std::string back;
    ASSERT_TRUE(ColorToIdent(color, back)) << name;
    EXPECT_EQ(back, name);
  });
  for (const char* name : {"clBlack", "clWhite", "clYellow", "clRed", "clBtnFace", "clWindowText", "clBtnHighlight",
                           "clBtnShadow", "clNone", "clDefault"})
    EXPECT_EQ(seen.count(name), 1u) << name;
}

}  // namespace
}  // namespace vcl
