// Painting: invalid regions, erase before paint, WM_PAINT only when the queue is empty, visible regions with and
// without WS_CLIPCHILDREN, drawing outside painting, and scrolling the pixels of a window.
#include <climits>

#include "window_test_support.h"

namespace vcl::test {
namespace {

using PaintTest = WindowTest;

// The tests invalidate, draw into or scroll real windows and compare the result at two levels:
// `Pixel` reads the window's surface, `Shown` what the display was last given. Painting runs
// through spy handlers or a `Painter`, and `Pump` delivers posted messages first and then the
// paints. Most tests pump once after creating windows, so that the first paint is out of the way
// before they count or compare anything. This helper fills a rectangle through a DC with a
// temporary brush, so the DC's clipping decides which pixels really change.
void Fill(HDC dc, const TRect& r, TColor c) {
  HBRUSH b = CreateSolidBrush(COLORREF(c));
  FillRect(dc, &r, b);
  DeleteObject(b);
}

TEST_F(PaintTest, EraseComesBeforeDrawingAndOnlyTheInvalidAreaIsPainted) {
  TSpy& spy = Spy();
  std::vector<std::string> order;
  TColor face = clLime;
  TRect paintRect;
  BOOL fErase = 0;
  // WParam holds the DC to erase with. Returning 1 says the background is done, which is why
  // `fErase` is then false in the paint.
  spy.Handlers[WM_ERASEBKGND] = [&](HWND h, TMessage& m) -> LRESULT {
    order.push_back("erase");
    TRect r;
    GetClientRect(h, &r);
    Fill(HDC(m.WParam), r, clRed);
    return 1;
  };
  spy.Handlers[WM_PAINT] = [&](HWND h, TMessage&) -> LRESULT {
    order.push_back("paint");
    PAINTSTRUCT ps;
    // BeginPaint sends WM_ERASEBKGND itself when an erase is pending, so "erase" falls between
    // "paint" and "draw" in the recorded order.
    BeginPaint(h, &ps);
    order.push_back("draw");
    paintRect = ps.rcPaint;
    fErase = ps.fErase;
    TRect all;
    GetClientRect(h, &all);
    Fill(ps.hdc, all, face);  // the DC keeps this inside the invalid area
    EndPaint(h, &ps);
    return 0;
  };
  HWND top = Top(spy, Bounds(50, 50, 100, 80));
  Pump();
  EXPECT_EQ(order, (std::vector<std::string>{"paint", "erase", "draw"}));
  EXPECT_EQ(paintRect, Rect(0, 0, 100, 80));
  EXPECT_EQ(Pixel(top, 50, 40), clLime);

  struct TCase {
    bool Erase;
    std::vector<std::string> Order;
  } cases[] = {{true, {"paint", "erase", "draw"}}, {false, {"paint", "draw"}}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Erase ? "with erase" : "without erase");
    order.clear();
    // Both colours differ from the lime of the first paint, so a pixel tells whether this round's
    // paint reached it.
    face = c.Erase ? clBlue : clYellow;
    // Right and bottom are exclusive: (29, 24) is the last pixel inside, while (30, 24) must keep
    // its lime.
    const TRect area = Rect(10, 10, 30, 25);
    InvalidateRect(top, &area, c.Erase);
    Pump();
    EXPECT_EQ(order, c.Order);
    EXPECT_EQ(paintRect, area);
    EXPECT_FALSE(fErase) << "the background was erased by WM_ERASEBKGND";
    EXPECT_EQ(Pixel(top, 10, 10), face);
    EXPECT_EQ(Pixel(top, 29, 24), face);
    EXPECT_EQ(Pixel(top, 30, 24), clLime) << "outside the invalid area nothing changes";
    EXPECT_EQ(Pixel(top, 9, 10), clLime);
    EXPECT_EQ(Shown(top, 20, 20), face) << "presented after the paint message";
    // BeginPaint and EndPaint have used up the invalid region, so nothing is left to paint.
    EXPECT_FALSE(GetUpdateRect(top, nullptr, false));
  }

  // An erase that does not happen is reported to the paint.
  spy.Handlers[WM_ERASEBKGND] = [](HWND, TMessage&) -> LRESULT { return 0; };
  // With a handler that returns 0 the erase stays undone, and BeginPaint passes that on in
  // `fErase` so the painter can fill the background.
  InvalidateRect(top, nullptr, true);
  Pump();
  EXPECT_TRUE(fErase);
}

TEST_F(PaintTest, PaintComesOnlyWhenNothingElseIsQueued) {
  TSpy& spy = Spy();
  HWND top = Top(spy, Bounds(0, 0, 50, 50));
  Pump();
  spy.Clear();
  InvalidateRect(top, nullptr, true);
  PostMessageA(top, WM_USER, 1, 0);
  PostMessageA(top, WM_USER + 1, 2, 0);
  MSG m;
  std::vector<UINT> taken;
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, UINT(WM_USER)) << "PM_NOREMOVE leaves it first in the queue";
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    taken.push_back(m.message);
    // WM_PAINT comes from the invalid region rather than from a stored message, so taking it does
    // not use it up. Only the handling validates the window; without the dispatch this loop would
    // keep getting WM_PAINT.
    DispatchMessageA(&m);
  }
  EXPECT_EQ(taken, (std::vector<UINT>{WM_USER, WM_USER + 1, WM_PAINT}));
  EXPECT_EQ(spy.Count(WM_PAINT, top), 1);

  // A window that stays invalid keeps its WM_PAINT waiting behind every posted message.
  InvalidateRect(top, nullptr, false);
  // Taken but not dispatched on purpose: the window stays invalid, so its paint is still due when
  // WM_USER + 2 is posted, and the posted message must overtake it.
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, UINT(WM_PAINT));
  PostMessageA(top, WM_USER + 2, 0, 0);
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, UINT(WM_USER + 2));
  // Validating removes the reason for WM_PAINT, so the queue has nothing more to give.
  ValidateRect(top, nullptr);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(PaintTest, UpdateWindowPaintsAtOnceAndRedrawWindowReachesChildren) {
  TSpy& spy = Spy();
  TPainter& p = Painter(spy);
  HWND top = Top(spy, Bounds(0, 0, 200, 100), WS_CLIPCHILDREN);
  HWND child = Child(spy, top, Bounds(10, 10, 50, 50));
  Pump();
  spy.Clear();
  InvalidateRect(top, nullptr, true);
  EXPECT_EQ(spy.Count(WM_PAINT), 0);
  // Paints without a `Pump`: WM_PAINT goes straight to the window procedure, as the count right
  // after it shows.
  UpdateWindow(top);
  EXPECT_EQ(spy.Count(WM_PAINT, top), 1);
  EXPECT_EQ(spy.Count(WM_PAINT, child), 0) << "WS_CLIPCHILDREN keeps the children out of the parent's invalidation";
  // RDW_ALLCHILDREN carries the invalidation to the child despite WS_CLIPCHILDREN, and
  // RDW_UPDATENOW paints both before the call returns.
  RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  EXPECT_EQ(spy.Count(WM_PAINT, top), 2);
  EXPECT_EQ(spy.Count(WM_PAINT, child), 1);
  EXPECT_GT(p.Paints, 0);

  // Without WS_CLIPCHILDREN the parent's invalidation includes its children.
  SetWindowLongA(top, GWL_STYLE, GetWindowLongA(top, GWL_STYLE) & ~LONG(WS_CLIPCHILDREN));
  spy.Clear();
  InvalidateRect(top, nullptr, true);
  Pump();
  EXPECT_EQ(spy.Count(WM_PAINT, child), 1);
  // Two windows are invalid, so more than two paints would mean that one of them was painted
  // twice.
  EXPECT_LT(spy.Messages(nullptr, {WM_PAINT}).size(), 3u);
  ASSERT_EQ(spy.Entries(WM_PAINT).front().Wnd, top) << "parents paint before their children";
}

TEST_F(PaintTest, VisibleRegionWithAndWithoutClipChildrenAndSiblings) {
  TSpy& spy = Spy();
  Painter(spy, clWhite, clWhite);
  HWND top = Top(spy, Bounds(0, 0, 200, 150), WS_CLIPCHILDREN);
  HWND child = Child(spy, top, Bounds(20, 20, 40, 30));
  HWND lower = Child(spy, top, Bounds(100, 20, 60, 60), WS_CLIPSIBLINGS);
  // `lower` spans (100, 20) to (160, 80) and `upper` (130, 50) to (190, 110), so they share (130,
  // 50) to (160, 80). Point (40, 40) of `lower` is (140, 60) in the parent, inside that overlap.
  HWND upper = Child(spy, top, Bounds(130, 50, 60, 60), WS_CLIPSIBLINGS);
  // New children go to the bottom: raise `upper` above `lower`.
  SetWindowPos(upper, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Pump();

  // Starts empty and is refilled by each GetVisibleRgn call, in the client coordinates of the
  // window asked about.
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  GetVisibleRgn(top, rgn, 0);
  EXPECT_TRUE(PtInRegion(rgn, 5, 5));
  EXPECT_FALSE(PtInRegion(rgn, 30, 30)) << "WS_CLIPCHILDREN leaves the child out";
  GetVisibleRgn(lower, rgn, 0);
  EXPECT_TRUE(PtInRegion(rgn, 10, 10));
  EXPECT_FALSE(PtInRegion(rgn, 40, 40)) << "the higher sibling covers it";
  GetVisibleRgn(upper, rgn, 0);
  EXPECT_TRUE(PtInRegion(rgn, 5, 5));

  HDC dc = GetDC(top);
  ASSERT_NE(dc, nullptr);
  Fill(dc, Rect(0, 0, 200, 150), clBlack);
  ReleaseDC(top, dc);
  EXPECT_EQ(Pixel(top, 5, 5), clBlack);
  EXPECT_EQ(Pixel(top, 30, 30), clWhite) << "the child keeps its pixels";

  dc = GetDC(lower);
  // Fills the whole client area of `lower`; the DC's clip alone has to keep the red out of the
  // part that `upper` covers.
  Fill(dc, Rect(0, 0, 60, 60), clRed);
  ReleaseDC(lower, dc);
  EXPECT_EQ(Pixel(top, 105, 25), clRed);
  EXPECT_EQ(Pixel(top, 140, 60), clWhite) << "drawing in the lower sibling stays out of the upper one";

  // The style is read again for the next region and DC, so clearing the bit lets the parent draw
  // over its child at once.
  SetWindowLongA(top, GWL_STYLE, GetWindowLongA(top, GWL_STYLE) & ~LONG(WS_CLIPCHILDREN));
  GetVisibleRgn(top, rgn, 0);
  EXPECT_TRUE(PtInRegion(rgn, 30, 30));
  dc = GetDC(top);
  Fill(dc, Rect(0, 0, 200, 150), clBlack);
  ReleaseDC(top, dc);
  EXPECT_EQ(Pixel(top, 30, 30), clBlack) << "without WS_CLIPCHILDREN the parent draws over its child";
  GetVisibleRgn(child, rgn, 0);
  TRect box;
  GetRgnBox(rgn, &box);
  EXPECT_EQ(box, Rect(0, 0, 40, 30));
  DeleteObject(rgn);
  (void)child;
}

TEST_F(PaintTest, DrawingOutsidePaintingLandsOnTheSurfaceAndIsPresentedAfterTheMessage) {
  TSpy& spy = Spy();
  Painter(spy, clWhite, clWhite);
  HWND top = Top(spy, Bounds(300, 200, 120, 90));
  HWND child = Child(spy, top, Bounds(20, 10, 60, 50), WS_BORDER);
  Pump();
  const int presents = D->PresentCount();
  bool drawn = false;
  spy.Handlers[WM_USER] = [&](HWND, TMessage&) -> LRESULT {
    HDC dc = GetDC(child);
    // The child's client origin is (21, 11) in the parent, so the fill covers columns 21 to 30 and
    // rows 11 to 20: (30, 20) is its last red pixel and (31, 21) is still white.
    Fill(dc, Rect(0, 0, 10, 10), clRed);
    ReleaseDC(child, dc);
    drawn = true;
    return 0;
  };
  int hookRuns = 0;
  // Runs after a message has been handled, so `drawn` must already be true. Only one message is
  // waiting, hence one run; the hook is removed before its captured locals go out of scope.
  const int hook = AddAfterMessageHook([&] {
    ++hookRuns;
    EXPECT_TRUE(drawn);
  });
  PostMessageA(top, WM_USER, 0, 0);
  Pump();
  RemoveAfterMessageHook(hook);
  EXPECT_EQ(hookRuns, 1);
  // The child's client area starts inside its 1-px border.
  EXPECT_EQ(Pixel(top, 21, 11), clRed);
  EXPECT_EQ(Pixel(top, 30, 20), clRed);
  EXPECT_EQ(Pixel(top, 31, 21), clWhite);
  EXPECT_EQ(Pixel(top, 20, 10), Sys(COLOR_WINDOWFRAME)) << "a client DC does not reach the frame";
  EXPECT_EQ(Shown(top, 25, 15), clRed);
  EXPECT_GT(D->PresentCount(), presents);

  // Drawn but not yet presented until the queue is next found with nothing to take.
  HDC dc = GetDC(child);
  Fill(dc, Rect(0, 0, 10, 10), clBlue);
  ReleaseDC(child, dc);
  EXPECT_EQ(Pixel(top, 25, 15), clBlue);
  EXPECT_EQ(Shown(top, 25, 15), clRed);
  PresentSurfaces();
  EXPECT_EQ(Shown(top, 25, 15), clBlue);
}

// Messages that draw and the paints they cause settle into one frame: the screen gets it once, complete.
TEST_F(PaintTest, ASettledFrameIsPresentedOnce) {
  TSpy& spy = Spy();
  Painter(spy, clWhite, clWhite);
  HWND top = Top(spy, Bounds(300, 200, 120, 90));
  HWND left = Child(spy, top, Bounds(0, 0, 50, 50));
  HWND right = Child(spy, top, Bounds(60, 0, 50, 50));
  Pump();
  const int presents = D->PresentCount();
  auto fill = [](HWND wnd, TColor color) {
    HDC dc = GetDC(wnd);
    Fill(dc, Rect(0, 0, 10, 10), color);
    ReleaseDC(wnd, dc);
  };
  spy.Handlers[WM_USER] = [&](HWND, TMessage&) -> LRESULT {
    fill(left, clRed);
    return 0;
  };
  spy.Handlers[WM_USER + 1] = [&](HWND, TMessage&) -> LRESULT {
    fill(right, clBlue);
    const TRect strip = Rect(0, 55, 120, 90);  // below the children: a paint of the top-level window follows
    InvalidateRect(top, &strip, true);
    return 0;
  };
  // Changes the paint colour after the first white paint, so yellow in the strip can only come
  // from the paint that WM_USER + 1 causes.
  Painter(spy, clWhite, clYellow);
  PostMessageA(top, WM_USER, 0, 0);
  PostMessageA(top, WM_USER + 1, 0, 0);
  Pump();
  // Two drawing messages and the paint that follows them add up to one presentation; presenting
  // after each message would give more.
  EXPECT_EQ(D->PresentCount() - presents, 1);
  EXPECT_EQ(Shown(top, 5, 5), clRed);
  EXPECT_EQ(Shown(top, 65, 5), clBlue);
  EXPECT_EQ(Shown(top, 55, 60), clYellow) << "the top-level window's paint is in the same frame";
}

TEST_F(PaintTest, WindowAndScreenDCs) {
  TSpy& spy = Spy();
  HWND top = Top(spy, Bounds(0, 0, 60, 40));
  HDC dc = GetDC(top);
  EXPECT_EQ(WindowFromDC(dc), top);
  // A window DC draws straight into the window's surface, not into a copy of it.
  EXPECT_EQ(GetDCSurface(dc), GetWindowSurface(top));
  EXPECT_EQ(ReleaseDC(top, dc), 1);
  EXPECT_EQ(ReleaseDC(top, dc), 0) << "released once";
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), GetLogicalDpi());
  EXPECT_EQ(GetLogicalDpi(), 96);
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
  PAINTSTRUCT ps;
  HDC paint = BeginPaint(top, &ps);
  EXPECT_EQ(ReleaseDC(top, paint), 0) << "a paint DC ends with EndPaint";
  EXPECT_TRUE(EndPaint(top, &ps));
}

TEST_F(PaintTest, ScrollWindowExMovesThePixelsAndRepaintsOnlyTheUncoveredStrip) {
  TSpy& spy = Spy();
  int offset = 0;  // the content row shown at client row 0
  std::vector<TRect> paints;
  // Row y of the content has red = y, so every pixel tells which content row it shows.
  spy.Handlers[WM_PAINT] = [&](HWND h, TMessage&) -> LRESULT {
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    paints.push_back(ps.rcPaint);
    // Paints only the invalid rows, so a row that was merely scrolled keeps its old red value and
    // a needless repaint shows up in `paints`.
    for (int y = ps.rcPaint.Top; y < ps.rcPaint.Bottom; ++y)
      Fill(ps.hdc, Rect(0, y, 100, y + 1), RGB(std::uint8_t(y + offset), 0, 0));
    EndPaint(h, &ps);
    return 0;
  };
  HWND top = Top(spy, Bounds(0, 0, 100, 100), WS_CLIPCHILDREN);
  HWND child = Child(spy, top, Bounds(70, 60, 20, 20));
  spy.Handlers.erase(WM_ERASEBKGND);
  Pump();
  paints.clear();

  // Set before the scroll, because the strip painted afterwards must already show the new content:
  // client row 90 gets red 100.
  offset = 10;
  HRGN update = CreateRectRgn(0, 0, 0, 0);
  TRect updateRect;
  // Moving the content up by 10 leaves rows 90 to 99 without valid pixels; that strip is returned
  // both as a region and as a rectangle, and it becomes the window's invalid area.
  const int kind = ScrollWindowEx(top, 0, -10, nullptr, nullptr, update, &updateRect,
                                  SW_INVALIDATE | SW_ERASE | SW_SCROLLCHILDREN);
  EXPECT_NE(kind, NULLREGION);
  EXPECT_EQ(updateRect, Rect(0, 90, 100, 100));
  EXPECT_EQ(GetRValue(Pixel(top, 5, 0)), 10) << "row 10 moved up to row 0 without a paint";
  EXPECT_EQ(GetRValue(Pixel(top, 5, 89)), 99);
  TRect childRect;
  GetWindowRect(child, &childRect);
  EXPECT_EQ(childRect, Bounds(70, 50, 20, 20)) << "SW_SCROLLCHILDREN moves the child along";
  TRect pending;
  ASSERT_TRUE(GetUpdateRect(top, &pending, false));
  EXPECT_EQ(pending, Rect(0, 90, 100, 100));
  EXPECT_FALSE(GetUpdateRect(child, nullptr, false)) << "the child's pixels moved with it";

  Pump();
  // The child shares this spy and its WM_PAINT handler, so a single entry also shows that the
  // child was not repainted.
  ASSERT_EQ(paints.size(), 1u);
  EXPECT_EQ(paints[0], Rect(0, 90, 100, 100));
  for (int y : {0, 40, 89, 90, 99}) EXPECT_EQ(GetRValue(Pixel(top, 5, y)), y + 10) << "row " << y;

  // Scrolling a part: only the pixels inside the scroll rectangle move.
  paints.clear();
  const TRect part = Rect(0, 0, 50, 100);
  offset = 0;  // the left half now shows the content 10 rows further down
  // Scrolls the left half down again: row 10 takes the red 10 that row 0 had, while column 60 lies
  // outside `part` and keeps 20 in row 10.
  ScrollWindowEx(top, 0, 10, &part, &part, nullptr, &updateRect, SW_INVALIDATE);
  EXPECT_EQ(updateRect, Rect(0, 0, 50, 10));
  EXPECT_EQ(GetRValue(Pixel(top, 5, 10)), 10);
  EXPECT_EQ(GetRValue(Pixel(top, 60, 10)), 20) << "outside the scroll rectangle nothing moved";

  // Scrolling by the ends of the int range takes everything out: the whole client is to paint, and the child goes
  // as far as a window goes.
  Pump();
  ScrollWindowEx(top, INT_MIN, INT_MAX, nullptr, nullptr, nullptr, &updateRect,
                 SW_INVALIDATE | SW_SCROLLCHILDREN);
  EXPECT_EQ(updateRect, Rect(0, 0, 100, 100));
  GetWindowRect(child, &childRect);
  // The child was at (70, 50), and 50 + INT_MAX does not fit in an int. The position must stop at
  // the 16-bit limits instead of wrapping round.
  EXPECT_EQ(childRect.TopLeft(), Point(-32768, 32767));
  DeleteObject(update);
}

}  // namespace
}  // namespace vcl::test
