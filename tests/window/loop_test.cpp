// Message loops: GetMessageA and WM_QUIT, the modal loop that disables the other windows, and waiting on a
// headless display that has nothing more to give.
#include "base/sysutils.h"
#include "window_test_support.h"

namespace vcl::test {
namespace {

using LoopTest = WindowTest;

TEST_F(LoopTest, GetMessageEndsOnQuitAfterTheQueueIsDone) {
  TSpy& spy = Spy();
  HWND top = Top(spy, Bounds(0, 0, 50, 50));
  Pump();
  PostMessageA(top, WM_USER, 0, 0);
  PostQuitMessage(3);
  MSG m;
  ASSERT_TRUE(GetMessageA(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, UINT(WM_USER));
  EXPECT_FALSE(GetMessageA(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, UINT(WM_QUIT));
  EXPECT_EQ(m.wParam, 3u);
}

TEST_F(LoopTest, WaitingWithNothingToComeRaisesInsteadOfHanging) {
  Pump();
  MSG m;
  EXPECT_THROW(GetMessageA(&m, nullptr, 0, 0), EDisplayError);
  // An idle handler may feed the loop.
  TSpy& spy = Spy();
  HWND top = Top(spy, Bounds(0, 0, 50, 50));
  Pump();
  D->SetIdleHandler([top] { PostMessageA(top, WM_USER + 5, 0, 0); });
  ASSERT_TRUE(GetMessageA(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, UINT(WM_USER + 5));
  D->SetIdleHandler(nullptr);
}

TEST_F(LoopTest, ModalLoopDisablesTheOtherWindowsUntilDone) {
  TSpy& spy = Spy();
  HWND main = Top(spy, Bounds(0, 0, 300, 300));
  HWND dialog = Top(spy, Bounds(50, 50, 100, 100));
  bool done = false;
  bool mainDisabledInside = false;
  spy.Handlers[WM_USER] = [&](HWND, TMessage&) -> LRESULT {
    mainDisabledInside = !IsWindowEnabled(main);
    done = true;
    return 0;
  };
  // The main window's click is refused while the dialog runs.
  D->Click(250, 250);
  PostMessageA(dialog, WM_USER, 0, 0);
  EXPECT_TRUE(RunModalLoop(dialog, [&] { return done; }));
  EXPECT_TRUE(mainDisabledInside);
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_EQ(spy.Count(WM_LBUTTONDOWN, main), 0);
  EXPECT_EQ(spy.Count(WM_ENABLE, main), 2);
}

}  // namespace
}  // namespace vcl::test
