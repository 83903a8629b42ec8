// The window tree: creation and destruction order, window data, rectangles, coordinate conversion, finding windows
// at points, and the messages and invalidation of moving windows.
#include <climits>

#include "window_test_support.h"

namespace vcl::test {
namespace {

using TreeTest = WindowTest;

// The three windows form a chain, so the two orders are exact mirrors: WM_DESTROY goes down from
// the top, WM_NCDESTROY comes back up from the deepest window.
TEST_F(TreeTest, CreationSendsTheClassicSequenceAndDestructionRunsParentFirstThenChildrenFirst) {
  TSpy& spy = Spy();
  HWND top = Top(spy, Bounds(100, 100, 200, 150));
  const std::vector<UINT> created = spy.Messages(top);
  ASSERT_GE(created.size(), 5u);
  // Creation also shows the window, so the log may run on; just the first five messages have a
  // fixed order here.
  EXPECT_EQ((std::vector<UINT>(created.begin(), created.begin() + 5)),
            (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}));
  EXPECT_EQ(spy.Count(WM_SHOWWINDOW, top), 1);
  EXPECT_TRUE(IsWindowVisible(top));

  HWND child = Child(spy, top, Bounds(10, 10, 50, 50));
  HWND grandchild = Child(spy, child, Bounds(5, 5, 10, 10));
  // Drops the creation messages, so the loop below sees what destruction sends.
  spy.Clear();
  ASSERT_TRUE(DestroyWindow(top));
  std::vector<HWND> destroyOrder, ncDestroyOrder;
  for (const auto& e : spy.Log) {
    if (e.Msg == WM_DESTROY) destroyOrder.push_back(e.Wnd);
    if (e.Msg == WM_NCDESTROY) ncDestroyOrder.push_back(e.Wnd);
  }
  EXPECT_EQ(destroyOrder, (std::vector<HWND>{top, child, grandchild}));
  EXPECT_EQ(ncDestroyOrder, (std::vector<HWND>{grandchild, child, top}));
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(IsWindow(grandchild));
  EXPECT_TRUE(D->TopLevelWindows().empty() ||
              std::none_of(D->TopLevelWindows().begin(), D->TopLevelWindows().end(),
                           [top](const auto& t) { return t.Wnd == top; }));
}

TEST_F(TreeTest, RefusedCreationGivesNoWindow) {
  TSpy& spy = Spy();
  // Returning -1 from WM_CREATE refuses the window. WM_NCDESTROY still arrives once, so a
  // procedure that frees its data there does so for a refused window too.
  spy.Handlers[WM_CREATE] = [](HWND, TMessage&) -> LRESULT { return -1; };
  HWND h = CreateWindowExA(0, nullptr, "x", WS_POPUP, 0, 0, 10, 10, nullptr, 0, nullptr, spy.Proc());
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(spy.Count(WM_NCDESTROY), 1);
  EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "x", WS_POPUP, 0, 0, 10, 10, nullptr, 0, nullptr, nullptr), nullptr);
}

TEST_F(TreeTest, TopLevelSizesBeyondTheSurfaceLimitAreRefusedBeforeAnythingIsMade) {
  // A top-level window draws on its own surface of its size: 2^28 pixels and 32,767 a side are the most it gets.
  const struct {
    // The rows test the two limits apart. 16385 x 16385 has both sides in range but makes
    // 268,468,225 pixels, just over 2^28 = 268,435,456; 32768 x 10 is small in area but one pixel
    // too long on a side.
    int W, H;
    bool Made;
  } table[] = {{40000, 40000, false}, {32768, 10, false}, {10, 32768, false}, {16385, 16385, false},
               {INT_MAX, INT_MAX, false}, {32767, 1, true}, {1, 32767, true}};
  for (const auto& e : table) {
    // A new spy for each row, so an empty log speaks for this size alone.
    TSpy& spy = Spy();
    HWND h = CreateWindowExA(0, nullptr, "big", WS_POPUP, 0, 0, e.W, e.H, nullptr, 0, nullptr, spy.Proc());
    EXPECT_EQ(h != nullptr, e.Made) << e.W << " x " << e.H;
    if (h) {
      DestroyWindow(h);
      continue;
    }
    EXPECT_TRUE(spy.Log.empty()) << "no message: the window was never made";
  }
  // Sizing an existing window there fails and changes nothing; a child has no surface and any size.
  TSpy& spy = Spy();
  HWND top = Top(spy, Bounds(10, 20, 300, 200));
  HWND child = Child(spy, top, Bounds(0, 0, 10, 10));
  EXPECT_FALSE(SetWindowPos(top, nullptr, 0, 0, 40000, 40000, SWP_NOZORDER | SWP_NOMOVE));
  TRect r;
  GetWindowRect(top, &r);
  EXPECT_EQ(r, Bounds(10, 20, 300, 200));
  EXPECT_EQ(GetWindowSurface(top)->Width(), 300);
  EXPECT_TRUE(SetWindowPos(child, nullptr, 0, 0, 40000, 40000, SWP_NOZORDER | SWP_NOMOVE));
  // Even held at 32,767 a side, the child would need 1,073,676,289 pixels, about four times the
  // limit. The refusal returns null and must leave the old parent in place.
  EXPECT_EQ(SetParent(child, nullptr), nullptr) << "as a top-level window it would need a 40000 x 40000 surface";
  EXPECT_EQ(GetParent(child), top);
}

TEST_F(TreeTest, PositionsAndSizesAreHeldAtTheSixteenBitRange) {
  // The classic system's position and size messages carry words: a window goes no further than that.
  TSpy& spy = Spy();
  HWND top = Top(spy, Bounds(0, 0, 300, 200));
  // INT_MIN itself is CW_USEDEFAULT.
  HWND child = Make(spy, WS_CHILD | WS_VISIBLE, Rect(INT_MIN + 1, INT_MIN + 1, INT_MAX, INT_MAX), top);
  TRect r;
  GetWindowRect(child, &r);
  EXPECT_EQ(r, Bounds(-32768, -32768, 32767, 32767));
  const struct {
    // The four values are limited one by one: 40000 becomes 32767, -40000 becomes -32768, and the
    // 5 beside them stays. A negative size ends at 0, not at -32768.
    int X, Y, W, H;
    TRect Expected;  // in the parent's client coordinates (its screen position is 0, 0)
  } table[] = {{INT_MAX, INT_MAX, INT_MAX, INT_MAX, Bounds(32767, 32767, 32767, 32767)},
               {INT_MIN, INT_MIN, INT_MIN, INT_MIN, Bounds(-32768, -32768, 0, 0)},
               {40000, -40000, 40000, 5, Bounds(32767, -32768, 32767, 5)},
               {10, 20, 30, 40, Bounds(10, 20, 30, 40)}};
  for (const auto& e : table) {
    // Out-of-range values are held at the limit and the call still succeeds, unlike a top-level
    // size beyond the surface limit, which fails.
    EXPECT_TRUE(SetWindowPos(child, nullptr, e.X, e.Y, e.W, e.H, SWP_NOZORDER));
    GetWindowRect(child, &r);
    EXPECT_EQ(r, e.Expected) << e.X << ", " << e.Y << ", " << e.W << ", " << e.H;
  }
  // SWP_NOSIZE makes the two zeros ignored, so the size stays 300 x 200. INT_MIN is a plain
  // position here and ends at -32768, not at a default place.
  EXPECT_TRUE(SetWindowPos(top, nullptr, INT_MIN, INT_MAX, 0, 0, SWP_NOZORDER | SWP_NOSIZE));
  GetWindowRect(top, &r);
  EXPECT_EQ(r, Bounds(-32768, 32767, 300, 200));
}

TEST_F(TreeTest, ClassProcedureAndWindowLongs) {
  TSpy& spy = Spy();
  WNDCLASSA wc;
  wc.lpszClassName = "TreeTestClass";
  wc.lpfnWndProc = spy.Proc();
  ASSERT_NE(RegisterClassA(&wc), 0);
  // The last argument gives no procedure of its own, so the window runs on the class's; the spy's
  // WM_CREATE below shows it. The 7 is the id read back through GWL_ID.
  HWND h = CreateWindowExA(WS_EX_CONTROLPARENT, "TreeTestClass", "caption", WS_POPUP | WS_TABSTOP, 0, 0, 40, 30,
                           nullptr, 7, nullptr, nullptr);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(spy.Count(WM_CREATE, h), 1);
  EXPECT_EQ(DWORD(GetWindowLongA(h, GWL_STYLE)), DWORD(WS_POPUP | WS_TABSTOP));
  EXPECT_EQ(DWORD(GetWindowLongA(h, GWL_EXSTYLE)), DWORD(WS_EX_CONTROLPARENT));
  EXPECT_EQ(GetWindowLongA(h, GWL_ID), 7);
  EXPECT_EQ(GetWindowText(h), "caption");
  char name[32];
  ASSERT_TRUE(GetClassNameA(h, name, sizeof name));
  EXPECT_STREQ(name, "TreeTestClass");

  spy.Clear();
  // The new value replaces the whole style, so WS_TABSTOP is dropped because it is not repeated.
  // The call returns the style before the change.
  const LONG old = SetWindowLongA(h, GWL_STYLE, LONG(WS_POPUP | WS_BORDER));
  EXPECT_EQ(DWORD(old), DWORD(WS_POPUP | WS_TABSTOP));
  EXPECT_EQ(spy.Messages(h), (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));
  EXPECT_EQ(DWORD(GetWindowLongA(h, GWL_STYLE)), DWORD(WS_POPUP | WS_BORDER));
  EXPECT_EQ(SetWindowLongPtrA(h, GWLP_USERDATA, 1234), 0);
  EXPECT_EQ(GetWindowLongPtrA(h, GWLP_USERDATA), 1234);

  ASSERT_TRUE(SetWindowTextA(h, "renamed"));
  EXPECT_EQ(GetWindowText(h), "renamed");
  bool listed = false;
  // Looks at the title the display holds, since GetWindowText alone would not show that the change
  // was passed on.
  for (const auto& t : D->TopLevelWindows())
    if (t.Wnd == h) listed = t.Title == "renamed";
  EXPECT_TRUE(listed) << "a top-level window's title goes to the display";
  // The window goes before its class, as Windows refuses to unregister a class that still has
  // windows. The class must go too: its procedure points to a spy that dies with the fixture.
  DestroyWindow(h);
  UnregisterClassA("TreeTestClass", nullptr);
}

TEST_F(TreeTest, CoordinatesAndWindowsAtPoints) {
  TSpy& spy = Spy();
  HWND top = Top(spy, Bounds(100, 50, 300, 200));
  // On the screen this window starts at (110, 70) and, inside its border, its client area at (111,
  // 71). Its child at (5, 5) therefore starts at (116, 76).
  HWND a = Child(spy, top, Bounds(10, 20, 100, 80), WS_BORDER);
  HWND inner = Child(spy, a, Bounds(5, 5, 20, 20));
  HWND hidden = Make(spy, WS_CHILD, Bounds(150, 20, 50, 50), top);
  HWND disabled = Child(spy, top, Bounds(220, 20, 50, 50), WS_DISABLED);

  TPoint p{0, 0};
  ClientToScreen(inner, &p);
  EXPECT_EQ(p, (TPoint{100 + 10 + 1 + 5, 50 + 20 + 1 + 5}));  // a's 1-px border moves its client area
  // Takes the point just converted, (116, 76), back by the client origin (111, 71), which leaves
  // (5, 5).
  ScreenToClient(a, &p);
  EXPECT_EQ(p, (TPoint{5, 5}));
  TPoint pts[1] = {{3, 4}};
  // Maps straight between two client areas without passing through the screen by hand: (3, 4)
  // becomes (19, 30), a's border included.
  MapWindowPoints(inner, top, pts, 1);
  EXPECT_EQ(pts[0], (TPoint{3 + 5 + 1 + 10, 4 + 5 + 1 + 20}));
  TRect wr;
  GetWindowRect(a, &wr);
  EXPECT_EQ(wr, Bounds(110, 70, 100, 80));

  // Screen point (118, 78) lies in all three nested windows, and the deepest one is the answer.
  EXPECT_EQ(WindowFromPoint({100 + 10 + 1 + 5 + 2, 50 + 20 + 1 + 5 + 2}), inner);
  EXPECT_EQ(WindowFromPoint({110, 70}), a) << "the border belongs to the window";
  EXPECT_EQ(WindowFromPoint({100 + 160, 50 + 30}), top) << "hidden windows are not found";
  EXPECT_EQ(WindowFromPoint({100 + 230, 50 + 30}), top) << "disabled windows are not found";
  EXPECT_EQ(WindowFromPoint({5, 5}), nullptr);
  // Unlike WindowFromPoint, this takes client coordinates of the parent and skips neither disabled
  // nor hidden children unless the Ex form is told to.
  EXPECT_EQ(ChildWindowFromPoint(top, {230, 30}), disabled);
  EXPECT_EQ(ChildWindowFromPointEx(top, {230, 30}, CWP_SKIPDISABLED), top);
  EXPECT_EQ(ChildWindowFromPointEx(top, {160, 30}, CWP_SKIPINVISIBLE), top);
  EXPECT_EQ(ChildWindowFromPoint(top, {160, 30}), hidden);
  // Outside the parent the answer is null; a point inside it that meets no eligible child gives
  // the parent itself, as above.
  EXPECT_EQ(ChildWindowFromPoint(top, {500, 30}), nullptr);

  EXPECT_EQ(GetParent(inner), a);
  EXPECT_EQ(GetAncestor(inner, GA_ROOT), top);
  EXPECT_TRUE(IsChild(top, inner));
  EXPECT_FALSE(IsChild(inner, top));
  // New children go to the bottom of the z-order: the first made is on top.
  EXPECT_EQ(GetWindow(top, GW_CHILD), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), hidden);
  EXPECT_FALSE(IsWindowEnabled(disabled));
  EnableWindow(disabled, true);
  EXPECT_TRUE(IsWindowEnabled(disabled));
  // The log was not cleared since creation, so the count of 1 also shows that being created
  // disabled sends no WM_ENABLE.
  EXPECT_EQ(spy.Count(WM_ENABLE, disabled), 1);
}

TEST_F(TreeTest, MovingAChildSendsPositionMessagesAndInvalidatesOldAndNewPlaces) {
  TSpy& spy = Spy();
  HWND top = Top(spy, Bounds(0, 0, 200, 200), WS_CLIPCHILDREN);
  HWND child = Child(spy, top, Bounds(10, 10, 40, 30));
  // Uses up the first paints, so the update rectangles checked later come from the move alone.
  Pump();
  ASSERT_FALSE(GetUpdateRect(top, nullptr, false));
  spy.Clear();

  ASSERT_TRUE(SetWindowPos(child, nullptr, 100, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
  // SWP_NOSIZE keeps the size, so no WM_SIZE may appear.
  EXPECT_EQ(spy.Messages(child), (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}));
  const auto moved = spy.Entries(WM_MOVE, child);
  ASSERT_EQ(moved.size(), 1u);
  // The position is in the parent's client coordinates, x in the low word and y in the high word:
  // 120 * 65536 + 100.
  EXPECT_EQ(moved[0].L, MakeLParam(100, 120));
  TRect r;
  ASSERT_TRUE(GetUpdateRect(top, &r, false));
  EXPECT_EQ(r, Bounds(10, 10, 40, 30)) << "the parent repaints what the child uncovered";
  ASSERT_TRUE(GetUpdateRect(child, &r, false));
  EXPECT_EQ(r, Rect(0, 0, 40, 30)) << "the moved child repaints itself whole";
  Pump();

  spy.Clear();
  MoveWindow(child, 100, 120, 60, 50, true);
  // The position is unchanged, so WM_MOVE is listed in the filter to prove that it is missing.
  EXPECT_EQ(spy.Messages(child, {WM_NCCALCSIZE, WM_SIZE, WM_MOVE}), (std::vector<UINT>{WM_NCCALCSIZE, WM_SIZE}));
  const auto sized = spy.Entries(WM_SIZE, child);
  ASSERT_EQ(sized.size(), 1u);
  EXPECT_EQ(sized[0].L, MakeLParam(60, 50));

  // Hiding shows the parent underneath; showing again repaints the child.
  Pump();
  ShowWindow(child, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(child));
  ASSERT_TRUE(GetUpdateRect(top, &r, false));
  EXPECT_EQ(r, Bounds(100, 120, 60, 50));
}

TEST_F(TreeTest, AWindowManagerMovingOrSizingTheDisplayWindowMovesTheTree) {
  TSpy& spy = Spy();
  Painter(spy);
  HWND top = Top(spy, Bounds(10, 10, 100, 80));
  HWND child = Child(spy, top, Bounds(5, 5, 20, 20));
  Pump();
  spy.Clear();
  // The change comes from the display's side, not through SetWindowPos, and the service has to
  // bring its own rectangles, messages and surface into line.
  D->WindowManagerBounds(top, Bounds(300, 200, 150, 90));
  Pump();
  TRect r;
  GetWindowRect(top, &r);
  EXPECT_EQ(r, Bounds(300, 200, 150, 90));
  GetWindowRect(child, &r);
  // The child keeps its (5, 5) in the parent and so lands at 300 + 5, 200 + 5; its size does not
  // follow the parent's.
  EXPECT_EQ(r, Bounds(305, 205, 20, 20));
  EXPECT_EQ(spy.Count(WM_MOVE, top), 1);
  EXPECT_EQ(spy.Count(WM_SIZE, top), 1);
  EXPECT_EQ(GetWindowSurface(top)->Width(), 150);
  // (149, 89) is the last pixel of the new 150 x 90 and lies outside the old 100 x 80, so blue
  // there needs both a larger surface and a new paint.
  EXPECT_EQ(Shown(top, 149, 89), clBlue) << "the resized surface was painted and presented";
}

TEST_F(TreeTest, ReparentingMovesTheWindowIntoTheNewParentsClientArea) {
  TSpy& spy = Spy();
  HWND top = Top(spy, Bounds(0, 0, 300, 200));
  HWND left = Child(spy, top, Bounds(0, 0, 100, 100));
  HWND right = Child(spy, top, Bounds(150, 0, 100, 100));
  HWND c = Child(spy, left, Bounds(10, 10, 20, 20));
  // The call returns the previous parent.
  EXPECT_EQ(SetParent(c, right), left);
  EXPECT_EQ(GetParent(c), right);
  EXPECT_EQ(GetWindow(right, GW_CHILD), c);
  EXPECT_EQ(GetWindow(left, GW_CHILD), nullptr);
  // The window keeps its (10, 10) but now counts it from the right parent's client area, so it
  // covers x 160 to 179 and y 10 to 29 on the screen.
  EXPECT_EQ(WindowFromPoint({165, 15}), c);
}

}  // namespace
}  // namespace vcl::test
