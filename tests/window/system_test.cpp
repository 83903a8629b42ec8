// The window system's lifetime: a service and its display made together, torn down together, and a later one
// starting with nothing of the earlier one, while the application's system waits underneath.
#include <memory>
#include <string>
#include <vector>

#include "window_test_support.h"

namespace vcl::test {
namespace {

// A window procedure that counts the messages it gets into a counter that outlives its windows.
WNDPROC Counting(int& messages) {
  // The lambda keeps a reference to the caller's counter, so the counter must live as long as the
  // windows made with this procedure.
  return [&messages](HWND h, TMessage& m) -> LRESULT {
    ++messages;
    return DefWindowProcA(h, m);
  };
}

HWND MakeTop(const char* title, int& messages) {
  return CreateWindowExA(0, nullptr, title, WS_POPUP | WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, 120, 90, nullptr,
                         0, nullptr, Counting(messages));
}

TEST(WindowSystem, TwoSystemsOneAfterTheOtherEachStartFromNothing) {
  THeadlessDisplay* application = HeadlessDisplay();
  ASSERT_NE(application, nullptr);
  int applicationMessages = 0;
  // This window belongs to the application's system and serves as a probe: found now, not found
  // while another system is current, and found again once that one is gone.
  const HWND kept = MakeTop("kept", applicationMessages);
  ASSERT_TRUE(IsWindow(kept));

  int firstMessages = 0;
  HWND first = nullptr;
  {
    // Constructing a system makes it the current one, so the free window functions below act on it
    // until the block ends.
    TWindowSystem system(std::make_unique<THeadlessDisplay>());
    ASSERT_NE(HeadlessDisplayOf(system), nullptr);
    EXPECT_EQ(HeadlessDisplay(), HeadlessDisplayOf(system));
    EXPECT_FALSE(IsWindow(kept)) << "the application's windows are out of reach meanwhile";
    first = MakeTop("first", firstMessages);
    ASSERT_TRUE(IsWindow(first));
    HWND child = CreateWindowExA(0, nullptr, "child", WS_CHILD | WS_VISIBLE, 5, 5, 40, 30, first, 1, nullptr,
                                 Counting(firstMessages));
    ASSERT_TRUE(IsWindow(child));
    // The child is not top-level and "kept" is on the application's display, which leaves "first"
    // alone in the list.
    ASSERT_EQ(HeadlessDisplayOf(system)->TopLevelWindows().size(), 1u);
    TRect r;
    GetWindowRect(first, &r);
    EXPECT_EQ(r.TopLeft(), (TPoint{64, 48})) << "the first default place of a run";
    // Left behind on purpose: a held DC, a posted message, a pending paint, the capture and the focus.
    ASSERT_NE(GetDC(child), nullptr);
    PostMessageA(first, WM_USER, 0, 0);
    SetCapture(child);
    SetFocus(first);
    EXPECT_EQ(GetCapture(), child);
  }
  EXPECT_EQ(HeadlessDisplay(), application) << "the application's system is current again";
  EXPECT_TRUE(IsWindow(kept));
  // Read after the block has closed, so the comparison at the end covers messages arriving once
  // the system is gone, not those sent during its teardown.
  const int seen = firstMessages;
  {
    TWindowSystem system(std::make_unique<THeadlessDisplay>());
    // Asked before this system makes a window, so no new window could answer to the old handle
    // value.
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(HeadlessDisplayOf(system)->TopLevelWindows().empty());
    int windows = 0;
    // The comma expression counts the window and then yields true, which keeps the enumeration
    // going.
    EnumWindows([&windows](HWND) { return ++windows, true; });
    EXPECT_EQ(windows, 0);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    MSG m;
    EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) << "nothing queued for the first system's windows";

    int secondMessages = 0;
    const HWND second = MakeTop("second", secondMessages);
    TRect r;
    GetWindowRect(second, &r);
    EXPECT_EQ(r.TopLeft(), (TPoint{64, 48})) << "placed as the first window of a run again";
    // Had the earlier WM_USER or the earlier paint survived, the count would be higher than 1.
    EXPECT_EQ(PumpMessages(), 1) << "only the new window's paint";
    EXPECT_EQ(HeadlessDisplayOf(system)->TopLevelWindows().size(), 1u);
    EXPECT_EQ(HeadlessDisplayOf(system)->TopLevelWindows()[0].Title, "second");
  }
  EXPECT_EQ(firstMessages, seen) << "a torn-down system sends its windows nothing";
  EXPECT_EQ(HeadlessDisplay(), application);
  EXPECT_TRUE(IsWindow(kept));
  // No scoped system cleans this one up, and its procedure refers to a local counter, so it has to
  // go before the test returns.
  DestroyWindow(kept);
  PumpMessages();
}

// A layer's per-run state: it notes its own end in a log that outlives it.
struct TLoggedState {
  // While this is null the destructor notes nothing.
  std::vector<std::string>* Log = nullptr;
  std::string Name;
  int Uses = 0;
  ~TLoggedState() {
    if (Log) Log->push_back(Name);
  }
};
// The two types hold the same fields but differ as types, and the type is what RunState picks the
// object by.
struct TFirstState : TLoggedState {};
struct TSecondState : TLoggedState {};

TEST(WindowSystem, RunStateIsMadeOnFirstUseKeptPerSystemAndDestroyedWithItNewestFirst) {
  std::vector<std::string> ended;
  {
    TWindowSystem system(std::make_unique<THeadlessDisplay>());
    TFirstState& first = system.RunState<TFirstState>();
    first.Log = &ended;
    first.Name = "first";
    ++first.Uses;
    EXPECT_EQ(&system.RunState<TFirstState>(), &first) << "one object per type and system";
    EXPECT_EQ(system.RunState<TFirstState>().Uses, 1);
    // Asked for after the first state, which is why the log is expected to read "second", then
    // "first".
    TSecondState& second = system.RunState<TSecondState>();
    second.Log = &ended;
    second.Name = "second";
    EXPECT_NE(static_cast<TLoggedState*>(&second), static_cast<TLoggedState*>(&first));
    {
      // The inner system becomes current while the outer one stays alive, so its count of 0 shows
      // that the outer count of 1 is not shared.
      TWindowSystem inner(std::make_unique<THeadlessDisplay>());
      EXPECT_EQ(inner.RunState<TFirstState>().Uses, 0) << "another system starts from nothing";
      EXPECT_EQ(TWindowSystem::Current().RunState<TFirstState>().Uses, 0);
    }
    EXPECT_EQ(TWindowSystem::Current().RunState<TFirstState>().Uses, 1) << "the outer one's again";
    EXPECT_TRUE(ended.empty()) << "the inner system's states were never given a log";
  }
  EXPECT_EQ(ended, (std::vector<std::string>{"second", "first"}));
}

}  // namespace
}  // namespace vcl::test
