// GDI objects and DC state: stock objects, selection and deletion rules, SaveDC/RestoreDC, memory DCs, caps.
#include "raster_support.h"

namespace vcl::test {
namespace {

TEST(StockObjects, KindsAndColours) {
  const struct {
    int Index;
    DWORD Kind;
    UINT Style;
    COLORREF Color;
  } table[] = {{WHITE_BRUSH, OBJ_BRUSH, BS_SOLID, 0xFFFFFF}, {LTGRAY_BRUSH, OBJ_BRUSH, BS_SOLID, 0xC0C0C0},
               {GRAY_BRUSH, OBJ_BRUSH, BS_SOLID, 0x808080},  {DKGRAY_BRUSH, OBJ_BRUSH, BS_SOLID, 0x404040},
               {BLACK_BRUSH, OBJ_BRUSH, BS_SOLID, 0x000000}, {NULL_BRUSH, OBJ_BRUSH, BS_NULL, 0},
               {WHITE_PEN, OBJ_PEN, PS_SOLID, 0xFFFFFF},     {BLACK_PEN, OBJ_PEN, PS_SOLID, 0x000000},
               {NULL_PEN, OBJ_PEN, PS_NULL, 0}};
  // Each entry checks that a stock handle is the same on repeated calls and survives DeleteObject,
  // which must refuse it. The GetObjectA calls come after that attempt, so they also show that the
  // object is intact.
  for (const auto& e : table) {
    HGDIOBJ obj = GetStockObject(e.Index);
    ASSERT_NE(obj, nullptr) << e.Index;
    EXPECT_EQ(GetObjectType(obj), e.Kind);
    EXPECT_EQ(GetStockObject(e.Index), obj);
    EXPECT_FALSE(DeleteObject(obj));
    if (e.Kind == OBJ_BRUSH) {
      LOGBRUSH lb;
      ASSERT_EQ(GetObjectA(obj, sizeof lb, &lb), int(sizeof lb));
      EXPECT_EQ(lb.lbStyle, e.Style);
      EXPECT_EQ(lb.lbColor, e.Color);
    } else {
      LOGPEN lp;
      ASSERT_EQ(GetObjectA(obj, sizeof lp, &lp), int(sizeof lp));
      EXPECT_EQ(lp.lopnStyle, e.Style);
      EXPECT_EQ(lp.lopnColor, e.Color);
      // Every stock pen reports width 1, the null pen included.
      EXPECT_EQ(lp.lopnWidth.X, 1);
    }
  }
  EXPECT_EQ(GetStockObject(9), nullptr);
}

TEST(Objects, GetObjectSizesAndTruncation) {
  HPEN pen = CreatePen(PS_DASH, 3, 0x123456);
  // A null buffer asks for the size needed and writes nothing.
  EXPECT_EQ(GetObjectA(pen, 0, nullptr), int(sizeof(LOGPEN)));
  LOGPEN lp;
  EXPECT_EQ(GetObjectA(pen, sizeof lp, &lp), int(sizeof lp));
  EXPECT_EQ(lp.lopnStyle, UINT(PS_DASH));
  EXPECT_EQ(lp.lopnWidth.X, 3);
  EXPECT_EQ(lp.lopnColor, 0x123456u);
  // A buffer shorter than the structure receives its leading bytes, and the return value is the
  // number copied. The style is the first member of LOGPEN, so a UINT is enough to read it; the 99
  // shows that it was really written.
  UINT styleOnly = 99;
  EXPECT_EQ(GetObjectA(pen, sizeof styleOnly, &styleOnly), int(sizeof styleOnly));
  EXPECT_EQ(styleOnly, UINT(PS_DASH));
  HRGN rgn = CreateRectRgn(0, 0, 1, 1);
  // A region has no structure to describe it, so even the size query gives 0.
  EXPECT_EQ(GetObjectA(rgn, 0, nullptr), 0);
  EXPECT_TRUE(DeleteObject(rgn));
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_EQ(CreatePen(42, 1, 0), nullptr);
  LOGBRUSH hatched{2, 0, 0};
  EXPECT_EQ(CreateBrushIndirect(&hatched), nullptr);
}

TEST(Objects, SelectionGivesThePreviousObjectAndBlocksDeletion) {
  TCanvasSurface s(4, 4);
  HPEN pen = CreatePen(PS_SOLID, 1, 0xFF);
  HBRUSH brush = CreateSolidBrush(0xFF00);
  // A new DC holds the black pen and the white brush, and these are what the first selections hand
  // back.
  EXPECT_EQ(SelectObject(s.DC(), pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(s.DC(), brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetCurrentObject(s.DC(), OBJ_PEN), pen);
  EXPECT_EQ(GetCurrentObject(s.DC(), OBJ_BRUSH), brush);
  EXPECT_FALSE(DeleteObject(pen)) << "selected";
  EXPECT_EQ(SelectObject(s.DC(), GetStockObject(BLACK_PEN)), pen);
  EXPECT_TRUE(DeleteObject(pen));
  // Held by a saved state: still refused until that state is gone.
  SaveDC(s.DC());
  SelectObject(s.DC(), GetStockObject(WHITE_BRUSH));
  EXPECT_FALSE(DeleteObject(brush));
  RestoreDC(s.DC(), -1);
  EXPECT_EQ(GetCurrentObject(s.DC(), OBJ_BRUSH), brush);
  // The restore put the brush back into the DC, so it has to be replaced once more before it can
  // be deleted.
  SelectObject(s.DC(), GetStockObject(WHITE_BRUSH));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_EQ(SelectObject(s.DC(), nullptr), nullptr);
}

TEST(Objects, DeletingADCReleasesItsSelections) {
  TSurface surface(4, 4);
  HDC dc = CreateSurfaceDC(&surface, {0, 0}, nullptr);
  HBRUSH brush = CreateSolidBrush(0xFF);
  SelectObject(dc, brush);
  // The brush is now held twice, by the current state and by a saved one. DeleteDC must release
  // both holds without any RestoreDC before it.
  SaveDC(dc);
  EXPECT_FALSE(DeleteObject(brush));
  DeleteDC(dc);
  EXPECT_TRUE(DeleteObject(brush));
}

TEST(SaveDC, RestoresEveryPartOfTheState) {
  TCanvasSurface s(40, 40);
  HDC dc = s.DC();
  HPEN pen = CreatePen(PS_SOLID, 1, 0xFF);
  // SaveDC returns the depth of the level it created, counted from 1, and RestoreDC accepts that
  // number.
  EXPECT_EQ(SaveDC(dc), 1);
  SelectObject(dc, pen);
  SetTextColor(dc, 0x111111);
  SetBkColor(dc, 0x222222);
  SetBkMode(dc, TRANSPARENT);
  SetROP2(dc, R2_XORPEN);
  SetViewportOrgEx(dc, 5, 6, nullptr);
  MoveToEx(dc, 7, 8, nullptr);
  IntersectClipRect(dc, 0, 0, 10, 10);
  EXPECT_EQ(SaveDC(dc), 2);
  SetTextColor(dc, 0x333333);
  ExcludeClipRect(dc, 0, 0, 5, 5);
  EXPECT_EQ(SaveDC(dc), 3);

  // Restoring level 2 drops levels 2 and 3 together, so the text colour goes from 0x333333 back to
  // 0x111111 and only level 1 remains.
  ASSERT_TRUE(RestoreDC(dc, 2));  // back to the state before the second SaveDC
  EXPECT_EQ(GetTextColor(dc), 0x111111u);
  TRect box;
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  // The clip box is given in logical coordinates. With the viewport at (5, 6) the clip is device
  // (5, 6)-(15, 16), which reads back as (0, 0)-(10, 10).
  EXPECT_EQ(box, (TRect{0, 0, 10, 10}));
  EXPECT_FALSE(RestoreDC(dc, 2)) << "that level is gone";

  // A negative argument counts back from the newest level, so -1 restores level 1, the state
  // before any change.
  ASSERT_TRUE(RestoreDC(dc, -1));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetTextColor(dc), 0x000000u);
  EXPECT_EQ(GetBkColor(dc), 0xFFFFFFu);
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
  TPoint p;
  GetViewportOrgEx(dc, &p);
  EXPECT_EQ(p, (TPoint{0, 0}));
  GetCurrentPositionEx(dc, &p);
  EXPECT_EQ(p, (TPoint{0, 0}));
  // GetClipRgn fills an existing region rather than creating one, so a placeholder is needed; a
  // result of 0 means that the DC has no clip.
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(dc, rgn), 0) << "no clip region after the restore";
  EXPECT_FALSE(RestoreDC(dc, -1)) << "nothing left to restore";
  EXPECT_FALSE(RestoreDC(dc, 0));
  DeleteObject(rgn);
  // Deletion succeeds only because the restore took the pen out of the DC and no saved level holds
  // it.
  EXPECT_TRUE(DeleteObject(pen));
}

TEST(SaveDC, ResetSurfaceDCGivesAFreshState) {
  TSurface surface(50, 50);
  TRegion vis(TRect{0, 0, 20, 20});
  HDC dc = CreateSurfaceDC(&surface, {0, 0}, &vis);
  SaveDC(dc);
  SetViewportOrgEx(dc, 3, 3, nullptr);
  IntersectClipRect(dc, 0, 0, 2, 2);
  SetTextColor(dc, 0xFF);
  // Changed before the reset so that the call receives a different region from the one the DC was
  // created with.
  vis.Set(TRect{10, 10, 50, 50});
  ResetSurfaceDC(dc, {10, 10}, &vis);
  // The reset also discards the saved levels; restoring one would bring back the old state.
  EXPECT_FALSE(RestoreDC(dc, -1));
  EXPECT_EQ(GetTextColor(dc), 0u);
  TRect box;
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  // Surface (10, 10)-(50, 50) less the new origin (10, 10) gives (0, 0)-(40, 40). The old viewport
  // offset of 3 no longer plays a part.
  EXPECT_EQ(box, (TRect{0, 0, 40, 40})) << "the new visible region in the new origin's coordinates";
  EXPECT_EQ(GetDCSurface(dc), &surface);
  DeleteDC(dc);
}

TEST(MemoryDC, DrawsOnTheSelectedBitmap) {
  HDC mem = CreateCompatibleDC(nullptr);
  ASSERT_NE(mem, nullptr);
  // A new memory DC already holds a 1 x 1 bitmap. The handle is kept because selecting it back is
  // how a real bitmap is released below.
  HBITMAP def = GetCurrentObject(mem, OBJ_BITMAP);
  ASSERT_NE(def, nullptr);
  BITMAP bm;
  GetObjectA(def, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 1);
  EXPECT_EQ(bm.bmHeight, 1);

  EXPECT_EQ(GetDeviceCaps(mem, HORZRES), 1024) << "with the default bitmap it stands for the screen";
  EXPECT_EQ(GetDeviceCaps(mem, VERTRES), 768);
  HBITMAP bmp = CreateCompatibleBitmap(mem, 30, 20);
  EXPECT_EQ(SelectObject(mem, bmp), def);
  EXPECT_EQ(GetDeviceCaps(mem, HORZRES), 30);
  EXPECT_EQ(GetDeviceCaps(mem, VERTRES), 20);
  const TRect r{0, 0, 30, 20};
  FillRect(mem, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetPixel(mem, 29, 19, 0x0000FF);
  // The surface stores pixels in its own layout, not as COLORREF, so the expected red goes through
  // ColorToPixel.
  EXPECT_EQ(GetBitmapSurface(bmp)->Row(19)[29], ColorToPixel(clRed));
  EXPECT_EQ(GetBitmapSurface(bmp)->Row(0)[0], 0x00FFFFFFu);
  // The bitmap is 30 wide, so the last valid x is 29.
  EXPECT_EQ(GetPixel(mem, 30, 0), CLR_INVALID);

  HDC other = CreateCompatibleDC(mem);
  EXPECT_EQ(SelectObject(other, bmp), nullptr) << "a bitmap is in one DC at a time";
  EXPECT_FALSE(DeleteObject(bmp));
  // Once mem holds its default bitmap again, the bitmap is free for the other DC, and after the
  // same step there it can be deleted.
  SelectObject(mem, def);
  EXPECT_NE(SelectObject(other, bmp), nullptr);
  SelectObject(other, def);
  EXPECT_TRUE(DeleteObject(bmp));
  DeleteDC(other);
  DeleteDC(mem);
}

TEST(MemoryDC, SurfaceDCsTakeNoBitmap) {
  TCanvasSurface s(4, 4);
  HBITMAP bmp = CreateBitmapFromSurface(4, 4);
  // The refused bitmap is not left marked as selected, which is why the deletion succeeds.
  EXPECT_EQ(SelectObject(s.DC(), bmp), nullptr);
  EXPECT_TRUE(DeleteObject(bmp));
}

TEST(DeviceCaps, ScreenFiguresAndOverrides) {
  TCanvasSurface s(4, 4);
  EXPECT_EQ(GetDeviceCaps(s.DC(), TECHNOLOGY), DT_RASDISPLAY);
  EXPECT_EQ(GetDeviceCaps(s.DC(), BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(s.DC(), PLANES), 1);
  EXPECT_EQ(GetDeviceCaps(s.DC(), LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(s.DC(), LOGPIXELSY), 96);
  // The screen settings are shared by all DCs: s was created earlier and still reports the new
  // figures.
  SetScreenLogicalDpi(120);
  SetScreenSize(1280, 1024);
  EXPECT_EQ(GetScreenLogicalDpi(), 120);
  EXPECT_EQ(GetDeviceCaps(s.DC(), LOGPIXELSX), 120);
  EXPECT_EQ(GetDeviceCaps(s.DC(), HORZRES), 1280);
  EXPECT_EQ(GetDeviceCaps(s.DC(), VERTRES), 1024);
  // 1280 / 120 * 25.4 = 270.9 mm, rounded to 271.
  EXPECT_EQ(GetDeviceCaps(s.DC(), HORZSIZE), 271);  // 1280 px at 120 per inch
  // Put back because the settings outlive this test, and the memory DC test expects a screen of
  // 1024 x 768.
  SetScreenLogicalDpi(96);
  SetScreenSize(1024, 768);

  TDeviceCaps page;
  page.Technology = DT_RASPRINTER;
  page.HorzRes = 2362;
  page.VertRes = 3389;
  page.LogPixelsX = page.LogPixelsY = 300;
  page.PhysicalWidth = 2480;
  page.PhysicalOffsetX = 75;
  SetDeviceCaps(s.DC(), page);
  EXPECT_EQ(GetDeviceCaps(s.DC(), TECHNOLOGY), DT_RASPRINTER);
  EXPECT_EQ(GetDeviceCaps(s.DC(), LOGPIXELSX), 300);
  EXPECT_EQ(GetDeviceCaps(s.DC(), LOGPIXELSY), 300);
  EXPECT_EQ(GetDeviceCaps(s.DC(), HORZRES), 2362);
  EXPECT_EQ(GetDeviceCaps(s.DC(), VERTRES), 3389);
  EXPECT_EQ(GetDeviceCaps(s.DC(), PHYSICALWIDTH), 2480);
  EXPECT_EQ(GetDeviceCaps(s.DC(), PHYSICALOFFSETX), 75);
  EXPECT_EQ(GetDeviceCaps(s.DC(), BITSPIXEL), 32);

  // A memory DC made for that page reports the page's resolution and its own bitmap's size.
  HDC mem = CreateCompatibleDC(s.DC());
  HBITMAP bmp = CreateCompatibleBitmap(mem, 40, 30);
  HGDIOBJ old = SelectObject(mem, bmp);
  EXPECT_EQ(GetDeviceCaps(mem, LOGPIXELSX), 300);
  EXPECT_EQ(GetDeviceCaps(mem, TECHNOLOGY), DT_RASPRINTER);
  EXPECT_EQ(GetDeviceCaps(mem, HORZRES), 40);
  EXPECT_EQ(GetDeviceCaps(mem, VERTRES), 30);
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
}

TEST(Modes, SettersGiveTheOldValueAndRefuseNonsense) {
  TCanvasSurface s(4, 4);
  EXPECT_EQ(SetBkMode(s.DC(), TRANSPARENT), OPAQUE);
  // A refused value returns 0 and leaves the mode as it was, which the next line confirms.
  EXPECT_EQ(SetBkMode(s.DC(), 7), 0);
  EXPECT_EQ(GetBkMode(s.DC()), TRANSPARENT);
  EXPECT_EQ(SetROP2(s.DC(), 0), 0);
  // The old value is still R2_COPYPEN, so the refused 0 above changed nothing.
  EXPECT_EQ(SetROP2(s.DC(), R2_NOT), R2_COPYPEN);
  EXPECT_EQ(SetStretchBltMode(s.DC(), COLORONCOLOR), BLACKONWHITE);
  EXPECT_EQ(GetStretchBltMode(s.DC()), COLORONCOLOR);
  EXPECT_EQ(SetTextColor(s.DC(), 0xABCDEF), 0u);
  EXPECT_EQ(GetTextColor(s.DC()), 0xABCDEFu);
  TPoint old;
  OffsetViewportOrgEx(s.DC(), 2, 3, &old);
  // The second call reports the origin left by the first, (2, 3), and adds to it, which ends at
  // (4, 6).
  OffsetViewportOrgEx(s.DC(), 2, 3, &old);
  EXPECT_EQ(old, (TPoint{2, 3}));
  GetViewportOrgEx(s.DC(), &old);
  EXPECT_EQ(old, (TPoint{4, 6}));
}

}  // namespace
}  // namespace vcl::test
