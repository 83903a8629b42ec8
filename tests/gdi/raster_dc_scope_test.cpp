// The drawing service's scope types: a saved DC state comes back exactly, whatever the scope left behind and
// however it ended; a memory DC and an owned object go with their scope, in the order that lets both go.
#include <gtest/gtest.h>

#include <stdexcept>

#include "gdi/dc_scope.h"
#include "raster_support.h"

namespace vcl {
namespace {

using test::TCanvasSurface;

TEST(TSavedDCStateTest, ClipOriginAndPenComeBackWhenTheScopeRaisesWithStatesOfItsOwnLeftSaved) {
  TCanvasSurface surface(40, 30);
  const HDC dc = surface.DC();
  IntersectClipRect(dc, 2, 2, 30, 20);
  SetViewportOrgEx(dc, 3, 4, nullptr);
  const HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  const HGDIOBJ before = GetCurrentObject(dc, OBJ_PEN);
  try {
    const TSavedDCState saved(dc);
    SetViewportOrgEx(dc, 10, 10, nullptr);
    IntersectClipRect(dc, 0, 0, 5, 5);
    SelectObject(dc, red);
    SaveDC(dc);  // left saved: the scope goes back to its own depth, not just one level
    SetViewportOrgEx(dc, 20, 20, nullptr);
    throw std::runtime_error("drawing failed");
  } catch (const std::runtime_error&) {
  }
  TPoint org;
  GetViewportOrgEx(dc, &org);
  EXPECT_EQ(org, (TPoint{3, 4}));
  TRect clip;
  EXPECT_EQ(GetClipBox(dc, &clip), SIMPLEREGION);
  EXPECT_EQ(clip, Rect(2 - 3, 2 - 4, 30 - 3, 20 - 4)) << "the clip in the restored origin's coordinates";
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), before);
  EXPECT_EQ(SaveDC(dc), 1) << "no saved state is left behind";
  RestoreDC(dc, -1);
  EXPECT_TRUE(DeleteObject(red)) << "no DC holds the pen any more";
}

TEST(TCompatibleDCTest, TheSavedStateGivesTheBitmapBackSoTheOwnerCanDeleteIt) {
  // In the order StretchCopy uses: the bitmap outlives the memory DC, the DC's saved state gives it back first.
  // A deletion refused at the end would leak the bitmap, which the leak checker reports.
  const TOwnedGdiObject bitmap(CreateCompatibleBitmap(nullptr, 8, 8));
  const TCompatibleDC scratch(nullptr);
  ASSERT_NE(scratch.DC(), nullptr);
  ASSERT_NE(bitmap.Handle(), nullptr);
  {
    const TSavedDCState selection(scratch.DC());
    SelectObject(scratch.DC(), bitmap.Handle());
    EXPECT_EQ(GetCurrentObject(scratch.DC(), OBJ_BITMAP), bitmap.Handle());
    EXPECT_FALSE(DeleteObject(bitmap.Handle())) << "refused while selected";
  }
  EXPECT_NE(GetCurrentObject(scratch.DC(), OBJ_BITMAP), bitmap.Handle());
}

}  // namespace
}  // namespace vcl
