// System scroll bars: the client area they take, hit testing, their classic look, and the scroll messages of an
// arrow click, a track click and a thumb drag.
#include <climits>

#include "base/muldiv.h"
#include "window_test_support.h"

namespace vcl::test {
namespace {

using ScrollBarTest = WindowTest;

// A 120 x 100 child without a border at (10, 10) of a top-level window at (200, 100), with both bars shown over
// a range of 0..99 and a page of 20.
class ScrollBars : public ScrollBarTest {
 protected:
  void SetUp() override {
    ScrollBarTest::SetUp();
    TSpy& topSpy = Spy();
    Painter(topSpy);
    top = Top(topSpy, Bounds(200, 100, 200, 150));
    spy = &Spy();
    Painter(*spy, clWhite, clWhite);
    box = Child(*spy, top, Bounds(10, 10, 120, 100), WS_VSCROLL | WS_HSCROLL);
    const SCROLLINFO si = SetUpInfo();
    SetScrollInfo(box, SB_VERT, &si, true);
    SetScrollInfo(box, SB_HORZ, &si, true);
    Pump();
    spy->Clear();
  }
  // What both bars are given at the start: range 0..99, page 20, position 0.
  static SCROLLINFO SetUpInfo() { return RangeInfo(99, 20); }
  // Screen point of a window-relative point of the box.
  TPoint At(int x, int y) const { return {200 + 10 + x, 100 + 10 + y}; }
  std::vector<std::pair<int, int>> VScrolls() const {
    std::vector<std::pair<int, int>> out;
    for (const auto& e : spy->Entries(WM_VSCROLL, box)) out.push_back({LoWord(e.W), HiWord(e.W)});
    return out;
  }

  HWND top = nullptr;
  HWND box = nullptr;
  TSpy* spy = nullptr;
};

TEST_F(ScrollBars, BarsTakeTheirWidthFromTheClientAreaAndAreHitTested) {
  TRect client;
  GetClientRect(box, &client);
  EXPECT_EQ(client, Rect(0, 0, 104, 84));
  struct TCase {
    TPoint Window;
    LRESULT Hit;
  } cases[] = {
      {{50, 40}, HTCLIENT}, {{110, 5}, HTVSCROLL}, {{110, 83}, HTVSCROLL}, {{5, 90}, HTHSCROLL},
      {{103, 99}, HTHSCROLL}, {{110, 90}, HTNOWHERE}, {{130, 40}, HTNOWHERE},
  };
  for (const TCase& c : cases) {
    const TPoint p = At(c.Window.X, c.Window.Y);
    EXPECT_EQ(SendMessageA(box, WM_NCHITTEST, 0, MakeLParam(p.X, p.Y)), c.Hit)
        << "at " << c.Window.X << ", " << c.Window.Y;
  }
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(box, SB_VERT, &si));
  EXPECT_EQ(si.nMax, 99);
  EXPECT_EQ(si.nPage, 20u);
  EXPECT_EQ(SetScrollPos(box, SB_VERT, 500, true), 0);
  EXPECT_EQ(GetScrollPos(box, SB_VERT), 80) << "the position stops where the page reaches the end";
}

TEST_F(ScrollBars, ClassicLook) {
  // Window coordinates of the box are surface coordinates less (10, 10). The up arrow is a raised button with a
  // black glyph in its middle; the track is a checkerboard; the thumb a raised face; the corner square is plain.
  auto px = [&](int x, int y) { return Pixel(top, 10 + x, 10 + y); };
  EXPECT_EQ(px(104, 0), Sys(COLOR_3DLIGHT));
  EXPECT_EQ(px(119, 8), Sys(COLOR_3DDKSHADOW));
  EXPECT_EQ(px(112, 6), clBlack) << "the glyph's tip";
  EXPECT_EQ(px(112, 9), clBlack) << "the glyph's base";
  EXPECT_EQ(px(109, 9), clBlack);
  EXPECT_EQ(px(115, 9), clBlack);
  EXPECT_NE(px(108, 9), clBlack) << "the base is 7 pixels wide";
  EXPECT_NE(px(116, 9), clBlack);
  // The thumb starts right below the up arrow (position 0) and is 10 pixels long (52 * 20 / 100).
  EXPECT_EQ(px(104, 16), Sys(COLOR_3DLIGHT));
  EXPECT_EQ(px(110, 20), Sys(COLOR_BTNFACE));
  const TColor a = px(110, 40), b = px(111, 40), c = px(110, 41);
  EXPECT_NE(a, b) << "the track is dithered";
  EXPECT_EQ(b, c);
  EXPECT_TRUE((a == Sys(COLOR_BTNHIGHLIGHT) && b == Sys(COLOR_BTNFACE)) ||
              (b == Sys(COLOR_BTNHIGHLIGHT) && a == Sys(COLOR_BTNFACE)));
  EXPECT_EQ(px(112, 92), Sys(COLOR_BTNFACE)) << "the size box";
  EXPECT_EQ(Shown(top, 10 + 112, 10 + 6), clBlack);
}

TEST_F(ScrollBars, SetScrollInfoRedrawsTheBarOnlyWhenSomethingChanged) {
  // A mark on the vertical track, drawn over the bar's pixels: a redraw of the bar wipes it.
  const auto mark = [&] {
    HDC dc = GetWindowDC(box);
    SetPixel(dc, 110, 60, clRed);
    ReleaseDC(box, dc);
  };
  const auto marked = [&] { return Pixel(top, 10 + 110, 10 + 60) == clRed; };
  SCROLLINFO si = SetUpInfo();
  mark();
  ASSERT_TRUE(marked());
  SetScrollInfo(box, SB_VERT, &si, true);
  EXPECT_TRUE(marked()) << "the same range, page and position: nothing redrawn";
  si.nPos = 30;
  SetScrollInfo(box, SB_VERT, &si, true);
  EXPECT_FALSE(marked()) << "a new position redraws the bar";
  for (const UINT change : {0u, 1u, 2u}) {
    mark();
    if (change == 0) si.nMax = 120;
    if (change == 1) si.nPage = 25;
    if (change == 2) si.nMin = 5;
    SetScrollInfo(box, SB_VERT, &si, true);
    EXPECT_FALSE(marked()) << "change " << change;
  }
}

TEST_F(ScrollBarTest, ATrackFarLongerThanTheWindowCostsWhatIsVisible) {
  // A child as large as a window gets (asked for the whole int range, held at 32,767 a side) with a scroll range of
  // the whole int range: its tracks run on for 32,000 pixels out of the 200 x 150 top-level window.
  TSpy& topSpy = Spy();
  Painter(topSpy);
  HWND top = Top(topSpy, Bounds(100, 100, 200, 150));
  TSpy& spy = Spy();
  Painter(spy, clWhite, clWhite);
  HWND huge = Child(spy, top, Rect(-1000, -1000, INT_MAX, INT_MAX), WS_HSCROLL | WS_VSCROLL);
  for (int bar : {SB_HORZ, SB_VERT}) {
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    si.nMax = INT_MAX - 1;
    si.nPage = 1000;
    si.nPos = 0;
    SetScrollInfo(huge, bar, &si, true);
  }
  Pump();
  RedrawWindow(huge, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(Pixel(top, 10, 10), clWhite) << "the client area, far from the bars";
}

TEST_F(ScrollBars, ArrowAndTrackClicksSendOneMessageEachThenEndScroll) {
  struct TCase {
    const char* Name;
    TPoint Window;
    int Code;
  } cases[] = {
      {"down arrow", {110, 75}, SB_LINEDOWN},
      {"up arrow", {110, 5}, SB_LINEUP},
      {"track below the thumb", {110, 60}, SB_PAGEDOWN},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    spy->Clear();
    const TPoint p = At(c.Window.X, c.Window.Y);
    D->MouseDown(p.X, p.Y);
    Pump();
    EXPECT_EQ(GetCapture(), box) << "the bar tracks the press with the capture";
    EXPECT_EQ(VScrolls(), (std::vector<std::pair<int, int>>{{c.Code, 0}}));
    D->MouseUp(p.X, p.Y);
    Pump();
    EXPECT_EQ(VScrolls(), (std::vector<std::pair<int, int>>{{c.Code, 0}, {SB_ENDSCROLL, 0}}));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(spy->Count(WM_LBUTTONUP, box), 0) << "the tracking takes the release";
    D->AdvanceClock(1000);
  }
  EXPECT_EQ(spy->Count(WM_HSCROLL, box), 0);
}

TEST_F(ScrollBars, ThumbDragTracksAndEndsWithThePosition) {
  // Track 52 px from y 16, thumb 10 px: 42 px of travel for positions 0..80.
  const TPoint press = At(110, 20);
  D->MouseDown(press.X, press.Y);
  Pump();
  EXPECT_TRUE(VScrolls().empty()) << "nothing until the thumb moves";
  D->MouseMove(press.X, press.Y + 10);
  D->MouseMove(press.X + 300, press.Y + 21);  // far outside the window: the capture keeps it coming
  Pump();
  const auto during = VScrolls();
  ASSERT_EQ(during.size(), 2u);
  EXPECT_EQ(during[0], (std::pair<int, int>{SB_THUMBTRACK, MulDiv(10, 80, 42)}));
  EXPECT_EQ(during[1], (std::pair<int, int>{SB_THUMBTRACK, MulDiv(21, 80, 42)}));
  SCROLLINFO si;
  si.fMask = SIF_POS | SIF_TRACKPOS;
  GetScrollInfo(box, SB_VERT, &si);
  EXPECT_EQ(si.nPos, 0) << "the position is the application's to set";
  EXPECT_EQ(si.nTrackPos, 40);
  D->MouseUp(press.X + 300, press.Y + 21);
  Pump();
  const auto all = VScrolls();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[2], (std::pair<int, int>{SB_THUMBPOSITION, 40}));
  EXPECT_EQ(all[3], (std::pair<int, int>{SB_ENDSCROLL, 0}));
  EXPECT_EQ(spy->Count(WM_MOUSEMOVE, box), 0);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ScrollBars, HidingWhenTheRangeFitsAndShowingDisabledOnRequest) {
  SCROLLINFO si;
  si.fMask = SIF_RANGE | SIF_PAGE;
  si.nMin = 0;
  si.nMax = 9;
  si.nPage = 20;
  SetScrollInfo(box, SB_VERT, &si, true);
  EXPECT_FALSE(GetWindowLongA(box, GWL_STYLE) & WS_VSCROLL);
  TRect client;
  GetClientRect(box, &client);
  EXPECT_EQ(client, Rect(0, 0, 120, 84));
  EXPECT_GE(spy->Count(WM_SIZE, box), 1);
  si.fMask |= SIF_DISABLENOSCROLL;
  SetScrollInfo(box, SB_VERT, &si, true);
  EXPECT_TRUE(GetWindowLongA(box, GWL_STYLE) & WS_VSCROLL);
  // A disabled bar ignores presses.
  spy->Clear();
  const TPoint p = At(110, 75);
  D->Click(p.X, p.Y);
  Pump();
  EXPECT_TRUE(VScrolls().empty());
  ShowScrollBar(box, SB_BOTH, false);
  GetClientRect(box, &client);
  EXPECT_EQ(client, Rect(0, 0, 120, 100));
}

}  // namespace
}  // namespace vcl::test
