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

// A timer comes once its interval has passed, and again an interval after it was taken, until it is killed.
TEST_F(LoopTest, TimersComeEachIntervalUntilKilled) {
  TSpy& spy = Spy();
  HWND w = Top(spy, Bounds(0, 0, 50, 50));
  Pump();
  EXPECT_EQ(SetTimer(w, 7, 100), 7u);
  struct TStep {
    std::uint32_t Advance;
    int Timers;  // WM_TIMER received so far
  } steps[] = {{0, 0}, {99, 0}, {1, 1}, {0, 1}, {99, 1}, {1, 2}, {250, 3}};
  for (const TStep& step : steps) {
    D->AdvanceClock(step.Advance);
    Pump();
    EXPECT_EQ(spy.Count(WM_TIMER, w), step.Timers) << "after " << step.Advance;
  }
  EXPECT_EQ(spy.Entries(WM_TIMER, w).back().W, 7u) << "wParam is the id";
  EXPECT_TRUE(KillTimer(w, 7));
  D->AdvanceClock(500);
  Pump();
  EXPECT_EQ(spy.Count(WM_TIMER, w), 3);
  EXPECT_FALSE(KillTimer(w, 7)) << "killed already";
  EXPECT_EQ(SetTimer(HWND(&spy), 1, 100), 0u) << "no window";
}

TEST_F(LoopTest, TimersComeAfterPostedMessagesAndPaints) {
  TSpy& spy = Spy();
  Painter(spy);
  HWND w = Top(spy, Bounds(0, 0, 50, 50));
  Pump();
  SetTimer(w, 1, 10);
  D->AdvanceClock(10);
  InvalidateRect(w, nullptr, false);
  PostMessageA(w, WM_USER, 0, 0);
  spy.Clear();
  Pump();
  EXPECT_EQ(spy.Messages(w, {WM_USER, WM_PAINT, WM_TIMER}), (std::vector<UINT>{WM_USER, WM_PAINT, WM_TIMER}));
  SetTimer(w, 2, 0);  // shorter than the shortest interval
  D->AdvanceClock(9);
  spy.Clear();
  Pump();
  EXPECT_EQ(spy.Count(WM_TIMER, w), 0) << "at least 10 ms";
  D->AdvanceClock(1);
  Pump();
  ASSERT_EQ(spy.Entries(WM_TIMER, w).size(), 2u) << "both timers are due";
}

// Waiting for input with a timer running ends when the timer is due (the headless clock runs on to it).
TEST_F(LoopTest, GetMessageWaitsForTheNextTimer) {
  TSpy& spy = Spy();
  HWND w = Top(spy, Bounds(0, 0, 50, 50));
  Pump();
  SetTimer(w, 3, 250);
  const DWORD before = GetTickCount();
  MSG m;
  ASSERT_TRUE(GetMessageA(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, UINT(WM_TIMER));
  EXPECT_EQ(m.hwnd, w);
  EXPECT_GE(GetTickCount() - before, 250u);
  KillTimer(w, 3);
}

TEST_F(LoopTest, ADestroyedWindowsTimersGoWithIt) {
  TSpy& spy = Spy();
  HWND w = Top(spy, Bounds(0, 0, 50, 50));
  HWND other = Top(spy, Bounds(60, 0, 50, 50));
  SetTimer(w, 1, 20);
  SetTimer(other, 1, 20);
  DestroyWindow(w);
  D->AdvanceClock(20);
  spy.Clear();
  Pump();
  EXPECT_EQ(spy.Count(WM_TIMER), 1);
  EXPECT_EQ(spy.Count(WM_TIMER, other), 1) << "the same id of another window is its own";
  EXPECT_FALSE(KillTimer(w, 1));
  KillTimer(other, 1);
}

}  // namespace
}  // namespace vcl::test
