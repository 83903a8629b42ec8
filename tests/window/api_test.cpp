// Window calls a program makes for itself beside the ones the class library uses: the time and place of the
// current message and of the input, window text into a buffer, calling a replaced window procedure, regions
// invalidated and validated, the arrows of a scroll bar enabled one by one, and the screen's size.
#include <string>

#include "window_test_support.h"

namespace vcl::test {
namespace {

using ApiTest = WindowTest;

TEST_F(ApiTest, TheMessageTakenTellsItsTimeAndTheCursorPosition) {
  TSpy& spy = Spy();
  HWND w = Top(spy, Bounds(100, 100, 200, 100));
  Pump();
  D->AdvanceClock(1234);
  const DWORD now = GetTickCount();
  EXPECT_EQ(now, D->Now()) << "the display's clock";
  D->MouseMove(150, 130);
  // The move was made at now and is taken 50 ms later, so a time stamped at the taking would read
  // now + 50 and fail below.
  D->AdvanceClock(50);
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, w, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
  EXPECT_EQ(GetMessageTime(), now) << "the time of the input, not of the taking";
  EXPECT_EQ(GetMessagePos(), DWORD(MakeLParam(150, 130)));
  // Posted after the clock moved on, so its time is now + 50: GetMessageTime follows the message
  // taken last.
  PostMessageA(w, WM_USER, 0, 0);
  ASSERT_TRUE(PeekMessageA(&m, w, WM_USER, WM_USER, PM_REMOVE));
  EXPECT_EQ(GetMessageTime(), now + 50);
}

TEST_F(ApiTest, AsyncKeyStateFollowsTheLatestInput) {
  TSpy& spy = Spy();
  HWND w = Top(spy, Bounds(100, 100, 200, 100));
  D->FocusWindow(w);
  Pump();
  D->KeyDown(VK_SHIFT);
  MSG m;
  PeekMessageA(&m, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // reads the display; takes nothing
  // The key's message is still in the queue here. GetKeyState is checked only after the pump has
  // taken it; a negative value means the key is down.
  EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
  Pump();
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  D->KeyUp(VK_SHIFT);
  Pump();
  EXPECT_GE(GetAsyncKeyState(VK_SHIFT), 0);
}

TEST_F(ApiTest, TheDoubleClickTimeIsTheLongestGapOfADoubleClick) {
  struct TCase {
    DWORD Gap;
    UINT Second;
  } cases[] = {{GetDoubleClickTime(), WM_LBUTTONDBLCLK}, {GetDoubleClickTime() + 1, WM_LBUTTONDOWN}};
  // With a double-click time of 500 ms, for example, a gap of 500 still pairs the clicks and 501
  // makes the second an ordinary press.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Gap);
    TSpy& spy = Spy();
    HWND w = Top(spy, Bounds(300, 300, 100, 100));
    // Keeps the first click from pairing with the last click of the case before.
    D->AdvanceClock(5000);
    D->Click(320, 320);
    D->AdvanceClock(c.Gap);
    D->Click(320, 320);
    Pump();
    // The double click replaces the second WM_LBUTTONDOWN; it does not come on top of it.
    EXPECT_EQ(spy.Messages(w, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}), (std::vector<UINT>{WM_LBUTTONDOWN, c.Second}));
    DestroyWindow(w);
  }
}

TEST_F(ApiTest, WindowTextGoesIntoABufferCutToItsSize) {
  TSpy& spy = Spy();
  HWND w = Top(spy, Bounds(0, 0, 50, 50));
  SetWindowTextA(w, "Velmorin");
  EXPECT_EQ(GetWindowTextLengthA(w), 8);
  // Filled with x so that the ending zero must come from the call. Five bytes hold four characters
  // and that zero, and the count returned leaves the zero out.
  char buffer[5] = {'x', 'x', 'x', 'x', 'x'};
  EXPECT_EQ(GetWindowTextA(w, buffer, 5), 4);
  EXPECT_EQ(std::string(buffer), "Velm") << "cut and ended with a zero";
  char whole[16];
  EXPECT_EQ(GetWindowTextA(w, whole, 16), 8);
  EXPECT_EQ(std::string(whole), "Velmorin");
  DestroyWindow(w);
  EXPECT_EQ(GetWindowTextLengthA(w), 0) << "a destroyed window has no text";
}

TEST_F(ApiTest, AReplacedProcedureHandsOnThroughCallWindowProc) {
  TSpy& spy = Spy();
  HWND w = Top(spy, Bounds(0, 0, 50, 50));
  int seen = 0;
  // Declared ahead of the call because the lambda captures it by reference: its value is known
  // only once SetWindowProc returns.
  WNDPROC old;
  old = SetWindowProc(w, [&](HWND h, TMessage& m) -> LRESULT {
    if (m.Msg == WM_USER) ++seen;
    return CallWindowProcA(old, h, m.Msg, m.WParam, m.LParam);
  });
  // Drops what the window got while it was made, so that the entries counted below come from this
  // one send.
  spy.Clear();
  SendMessageA(w, WM_USER, 7, 0);
  EXPECT_EQ(seen, 1);
  ASSERT_EQ(spy.Entries(WM_USER, w).size(), 1u) << "the old procedure got it too";
  EXPECT_EQ(spy.Entries(WM_USER, w)[0].W, 7u);
  SetWindowTextA(w, "abc");
  EXPECT_EQ(CallWindowProcA(WNDPROC{}, w, WM_GETTEXTLENGTH, 0, 0), 3) << "no procedure: the default handling";
  DestroyWindow(w);  // while the procedure's captures live
}

TEST_F(ApiTest, RegionsInvalidateAndValidateWhatTheyCover) {
  TSpy& spy = Spy();
  HWND w = Top(spy, Bounds(0, 0, 100, 80));
  Pump();
  HRGN rgn = CreateRectRgn(10, 10, 30, 30);
  HRGN other = CreateRectRgn(60, 40, 200, 200);  // reaches out of the client area
  // The two rectangles do not touch, so their union stays two rectangles and the update region is
  // reported as complex.
  CombineRgn(rgn, rgn, other, RGN_OR);
  EXPECT_TRUE(InvalidateRgn(w, rgn, false));
  // GetUpdateRgn fills a region that already exists, so an empty one is made for it first.
  HRGN update = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetUpdateRgn(w, update, false), COMPLEXREGION);
  EXPECT_EQ(GetRegionRects(update), (std::vector<TRect>{{10, 10, 30, 30}, {60, 40, 100, 80}}))
      << "cut to the client area";
  // This band covers the first rectangle, which ends at y 30, and stops short of the second, which
  // begins at y 40. Validating it leaves exactly one rectangle.
  SetRectRgn(other, 0, 0, 100, 35);
  EXPECT_TRUE(ValidateRgn(w, other));
  EXPECT_EQ(GetUpdateRgn(w, update, false), SIMPLEREGION);
  EXPECT_EQ(GetRegionRects(update), (std::vector<TRect>{{60, 40, 100, 80}}));
  // The address of the spy serves as a handle that belongs to no window.
  EXPECT_FALSE(InvalidateRgn(HWND(&spy), rgn, false)) << "no window";
  // The window calls do not take over the regions passed to them, so the test deletes all three.
  DeleteObject(rgn);
  DeleteObject(other);
  DeleteObject(update);
}

// How many pixels of a rectangle of the top-level window have the colour.
int CountColor(const THeadlessDisplay& d, HWND top, const TRect& r, TColor color) {
  // Right and Bottom are exclusive, as in the rectangles the test builds.
  int n = 0;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) n += d.SurfaceColor(top, x, y) == color ? 1 : 0;
  return n;
}

TEST_F(ApiTest, ScrollBarArrowsAreDisabledOneByOne) {
  TSpy& spy = Spy();
  Painter(spy, clWhite, clWhite);
  HWND w = Top(spy, Bounds(100, 100, 120, 100), WS_VSCROLL);
  const SCROLLINFO si = RangeInfo(99, 20);
  SetScrollInfo(w, SB_VERT, &si, true);
  Pump();
  TRect bar;  // the bar in window coordinates: the client area's right neighbour
  GetClientRect(w, &bar);
  // The client area starts at the window's left edge here, so its Right is also where the bar
  // begins in window coordinates; 120 and 100 are the window's own size.
  bar = Rect(bar.Right, 0, 120, 100);
  const int arrow = GetSystemMetrics(SM_CYVSCROLL);
  const TRect up = Rect(bar.Left, 0, bar.Right, arrow), down = Rect(bar.Left, 100 - arrow, bar.Right, 100);
  // Without black pixels to start with, the count of 0 after disabling would prove nothing.
  ASSERT_GT(CountColor(*D, w, up, clBlack), 0) << "enabled arrows are black";
  EXPECT_TRUE(EnableScrollBar(w, SB_VERT, ESB_DISABLE_LTUP));
  Pump();
  EXPECT_EQ(CountColor(*D, w, up, clBlack), 0);
  EXPECT_GT(CountColor(*D, w, up, Sys(COLOR_BTNSHADOW)), 0) << "greyed";
  EXPECT_GT(CountColor(*D, w, down, clBlack), 0) << "the other arrow stays enabled";
  EXPECT_TRUE(EnableScrollBar(w, SB_VERT, ESB_ENABLE_BOTH));
  Pump();
  EXPECT_GT(CountColor(*D, w, up, clBlack), 0);
}

TEST(ApiScreen, TheScreenSizeIsTheDisplays) {
  // A plain TEST, since it brings a window system of its own. 800 by 600 differs from the 1280 by
  // 1024 screen of the caption tests, so an answer fixed at that size would fail.
  TWindowSystem system(std::make_unique<THeadlessDisplay>(96, TSize{800, 600}));
  EXPECT_EQ(GetScreenSize(), (TSize{800, 600}));
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
}

}  // namespace
}  // namespace vcl::test
