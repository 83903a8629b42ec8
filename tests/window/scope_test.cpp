// The window service's scope types: a window DC and a begun paint are given back when their scope raises, and the
// saved focus goes back only to a window that still exists.
#include <stdexcept>

#include "window/window_scope.h"
#include "window_test_support.h"

namespace vcl::test {
namespace {

using WindowScopeTest = WindowTest;

// The tests leave a scope by an exception or by its normal end and then ask the window service
// whether the DC, the paint or the focus was really given back. Handles are copied to variables
// outside the scope so they can be checked after the destructor has run.
TEST_F(WindowScopeTest, AWindowDCAndABegunPaintAreGivenBackWhenTheirScopeRaises) {
  TSpy& spy = Spy();
  const HWND wnd = Top(spy, Rect(0, 0, 40, 30));
  Pump();
  HDC windowDC = nullptr;
  try {
    const TWindowDC dc(wnd);
    windowDC = dc.DC();
    ASSERT_NE(windowDC, nullptr);
    EXPECT_EQ(WindowFromDC(windowDC), wnd);
    throw std::runtime_error("drawing failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(WindowFromDC(windowDC), nullptr) << "released";

  HDC paintDC = nullptr;
  spy.Handlers[WM_PAINT] = [&](HWND h, TMessage&) -> LRESULT {
    try {
      const TWindowPaint paint(h);
      paintDC = paint.DC();
      EXPECT_EQ(paint.Paint().hdc, paintDC);
      // Caught inside the handler, so the exception does not travel through the message dispatch.
      throw std::runtime_error("painting failed");
    } catch (const std::runtime_error&) {
    }
    return 0;
  };
  spy.Clear();
  InvalidateRect(wnd, nullptr, true);
  Pump();
  ASSERT_NE(paintDC, nullptr);
  EXPECT_EQ(WindowFromDC(paintDC), nullptr) << "the paint was ended";
  EXPECT_FALSE(GetUpdateRect(wnd, nullptr, false));
  // An unfinished paint would leave the window invalid and bring WM_PAINT again.
  EXPECT_EQ(spy.Count(WM_PAINT, wnd), 1);
}

TEST_F(WindowScopeTest, TheSavedFocusGoesBackOnlyToAWindowThatStillExists) {
  TSpy& spy = Spy();
  const HWND first = Top(spy, Rect(0, 0, 40, 30));
  const HWND second = Top(spy, Rect(50, 0, 90, 30));
  SetFocus(first);
  {
    const TSavedFocus saved;
    SetFocus(second);
  }
  EXPECT_EQ(GetFocus(), first);
  const HWND third = Top(spy, Rect(100, 0, 140, 30));
  SetFocus(third);
  {
    const TSavedFocus saved;
    SetFocus(second);
    // `second` has the focus by now, so destroying `third` moves nothing; only the end of `saved`
    // could.
    DestroyWindow(third);
  }
  EXPECT_EQ(GetFocus(), second) << "a destroyed window gets no focus";
  Pump();
}

}  // namespace
}  // namespace vcl::test
