// Input: mouse messages with client coordinates and key flags, capture from outside the window and its loss,
// double clicks from timestamps, WM_SETCURSOR and the cursors, keys to the focus window with WM_CHAR.
#include "window_test_support.h"

namespace vcl::test {
namespace {

using InputTest = WindowTest;

// Each test feeds synthetic mouse and key events to the headless display `D`, lets `Pump` deliver
// them as window messages, and then reads what the spies recorded. A spy logs the messages of the
// windows created with it, and its `Handlers` entries replace the answer to a chosen message.
// Events queue up until `Pump`, so tests clear the log after creating their windows and check it
// only after pumping. Mouse positions are given in screen coordinates, and this helper unpacks the
// pair in LParam as signed words, since client coordinates can be negative.
TPoint ClientPoint(LPARAM l) { return {LoWordSigned(l), HiWordSigned(l)}; }

TEST_F(InputTest, MouseMessagesCarryClientCoordinatesAndKeyFlags) {
  TSpy& spy = Spy();
  HWND top = Top(spy, Bounds(100, 100, 200, 150));
  HWND child = Child(spy, top, Bounds(20, 30, 80, 60), WS_BORDER);
  spy.Clear();
  D->KeyDown(VK_SHIFT);
  // Screen position is parent origin, child offset, 1 px border and client point added up: 100 +
  // 20 + 1 + 7 = 128 and 100 + 30 + 1 + 9 = 140, which must arrive as client (7, 9).
  D->MouseMove(100 + 20 + 1 + 7, 100 + 30 + 1 + 9);
  D->MouseDown(100 + 20 + 1 + 7, 100 + 30 + 1 + 9, dbRight);
  // Shift is released before anything is pumped, yet both messages must still carry MK_SHIFT: the
  // flags belong to the moment of the event, not of its delivery.
  D->KeyUp(VK_SHIFT);
  Pump();
  const auto moves = spy.Entries(WM_MOUSEMOVE, child);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(ClientPoint(moves[0].L), (TPoint{7, 9}));
  EXPECT_EQ(moves[0].W, WPARAM(MK_SHIFT));
  const auto downs = spy.Entries(WM_RBUTTONDOWN, child);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].W, WPARAM(MK_SHIFT | MK_RBUTTON));
  // Hit test first, then the cursor, then the message.
  EXPECT_EQ(spy.Messages(child, {WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE}),
            (std::vector<UINT>{WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE, WM_NCHITTEST, WM_SETCURSOR}));
  D->MouseUp(100 + 20 + 1 + 7, 100 + 30 + 1 + 9, dbRight);

  // On the child's border the messages are non-client ones with the hit code and screen coordinates.
  spy.Clear();
  // Screen x 120 is the child's leftmost column, which is its border, so the hit is HTBORDER and
  // LParam stays at (120, 140) instead of becoming client coordinates.
  D->MouseMove(100 + 20, 100 + 30 + 10);
  Pump();
  const auto nc = spy.Entries(WM_NCMOUSEMOVE, child);
  ASSERT_EQ(nc.size(), 1u);
  EXPECT_EQ(nc[0].W, WPARAM(HTBORDER));
  EXPECT_EQ(ClientPoint(nc[0].L), (TPoint{120, 140}));
  EXPECT_EQ(spy.Count(WM_MOUSEMOVE), 0);

  // Wheel turns go to the focus window.
  SetFocus(child);
  spy.Clear();
  D->Wheel(150, 150, -WHEEL_DELTA);
  Pump();
  const auto wheel = spy.Entries(WM_MOUSEWHEEL, child);
  ASSERT_EQ(wheel.size(), 1u);
  // The turn sits in the high word of WParam as a signed 16-bit value; without the cast, -120
  // would read as 65416.
  EXPECT_EQ(std::int16_t(HiWord(wheel[0].W)), -WHEEL_DELTA);
}

TEST_F(InputTest, BothWheelsGoToTheFocusWindowOrTheWindowUnderThePointerAndRiseToTheParent) {
  struct TCase {
    const char* Name;
    UINT Msg;
  } cases[] = {
      {"vertical", WM_MOUSEWHEEL},
      {"horizontal", WM_MOUSEHWHEEL},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Sends the same turn through whichever wheel the case names, so both run through identical
    // checks.
    auto turn = [this, &c](int x, int y, int delta) {
      if (c.Msg == WM_MOUSEWHEEL) D->Wheel(x, y, delta);
      else D->HorizontalWheel(x, y, delta);
    };
    TSpy& spy = Spy();
    HWND top = Top(spy, Bounds(100, 100, 200, 150));
    HWND child = Child(spy, top, Bounds(20, 30, 80, 60));
    // With a focus window: there, with the key flags, the turn and the pointer's screen position; what the
    // child's default procedure does not take goes up to its parent.
    SetFocus(child);
    spy.Clear();
    D->KeyDown(VK_SHIFT);
    // The child covers screen (120, 130) to (200, 190), so (250, 200) lies over the parent only.
    // That the child still gets the turn first shows that focus, not the pointer, picks the
    // target.
    turn(250, 200, 2 * WHEEL_DELTA);
    D->KeyUp(VK_SHIFT);
    Pump();
    auto turns = spy.Entries(c.Msg);
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_EQ(turns[0].Wnd, child);
    EXPECT_EQ(turns[1].Wnd, top) << "passed on by the child's default procedure";
    EXPECT_EQ(std::int16_t(HiWord(turns[0].W)), 2 * WHEEL_DELTA);
    EXPECT_EQ(LoWord(turns[0].W), WPARAM(MK_SHIFT));
    EXPECT_EQ(ClientPoint(turns[0].L), (TPoint{250, 200})) << "screen coordinates";
    // Without one: the top-level window under the pointer.
    SetFocus(nullptr);
    spy.Clear();
    // This point is over the child as well, but without a focus window the turn goes to the
    // top-level window, and a single entry shows that the child got none.
    turn(150, 150, -WHEEL_DELTA);
    Pump();
    turns = spy.Entries(c.Msg);
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turns[0].Wnd, top);
    EXPECT_EQ(std::int16_t(HiWord(turns[0].W)), -WHEEL_DELTA);
    EXPECT_EQ(spy.Count(c.Msg == WM_MOUSEWHEEL ? UINT(WM_MOUSEHWHEEL) : UINT(WM_MOUSEWHEEL)), 0)
        << "one wheel is never the other";
    // The next case builds its windows at the same place, so this one has to go first.
    DestroyWindow(top);
  }
}

TEST_F(InputTest, CaptureRoutesInputFromOutsideTheWindowAndReportsItsLoss) {
  TSpy& spy = Spy();
  // Capture is taken inside the press handler, the way a control starts a drag, so it is in force
  // for the moves and the release that follow.
  spy.Handlers[WM_LBUTTONDOWN] = [](HWND h, TMessage&) -> LRESULT {
    SetCapture(h);
    return 0;
  };
  HWND top = Top(spy, Bounds(100, 100, 200, 150));
  HWND other = Top(spy, Bounds(600, 100, 100, 100));
  SetActiveWindow(top);
  spy.Clear();
  D->MouseDown(150, 150);
  Pump();
  ASSERT_EQ(GetCapture(), top);
  EXPECT_TRUE(D->MouseCaptured()) << "the display keeps the mouse while the button is held";
  // Relative to the client origin (100, 100), (50, 40) becomes (-50, -60) and (650, 150) becomes
  // (550, 50), though the second point lies in `other`.
  D->MouseMove(50, 40);    // outside every window
  D->MouseMove(650, 150);  // over another window
  D->MouseUp(650, 150);
  Pump();
  const auto moves = spy.Entries(WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].Wnd, top);
  EXPECT_EQ(ClientPoint(moves[0].L), (TPoint{-50, -60}));
  EXPECT_EQ(moves[1].Wnd, top);
  EXPECT_EQ(ClientPoint(moves[1].L), (TPoint{550, 50}));
  const auto ups = spy.Entries(WM_LBUTTONUP);
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(ups[0].Wnd, top);
  EXPECT_EQ(spy.Count(WM_NCHITTEST, other), 0) << "captured input never asks the window under the cursor";
  EXPECT_FALSE(D->MouseCaptured()) << "released with the button";
  EXPECT_EQ(GetCapture(), top) << "the window's capture lasts until it is released";

  // Another window taking the capture tells the old one who has it now.
  spy.Clear();
  // No `Pump` follows: WM_CAPTURECHANGED is sent during the call, with the new owner's handle in
  // LParam.
  SetCapture(other);
  auto changed = spy.Entries(WM_CAPTURECHANGED, top);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(HWND(changed[0].L), other);

  // The application losing the display focus cancels the mode and takes the capture away.
  spy.Clear();
  // `other` holds the capture although `top` was made active, so WM_CANCELMODE must reach the
  // capture owner, and it must come before the capture is taken away.
  D->FocusLost();
  Pump();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(spy.Messages(other, {WM_CANCELMODE, WM_CAPTURECHANGED}),
            (std::vector<UINT>{WM_CANCELMODE, WM_CAPTURECHANGED}));
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
  D->FocusWindow(top);
  Pump();
  EXPECT_EQ(GetActiveWindow(), top);
  EXPECT_EQ(GetFocus(), top) << "the focus comes back with the display focus";
}

TEST_F(InputTest, DoubleClicksComeFromTwoPressesCloseInTimeAndPlace) {
  // Two clicks, `Gap` ms and `Dx` pixels apart, and the press messages they must give. The limits
  // are inclusive: 500 ms and 2 px still pair up, 501 ms or 3 px do not.
  struct TCase {
    const char* Name;
    std::uint32_t Gap;
    int Dx;
    bool DblClass;
    std::vector<UINT> Presses;
  } cases[] = {
      {"quick and still", 100, 0, true, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}},
      {"at the time limit", 500, 2, true, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}},
      {"too slow", 501, 0, true, {WM_LBUTTONDOWN, WM_LBUTTONDOWN}},
      {"too far", 100, 3, true, {WM_LBUTTONDOWN, WM_LBUTTONDOWN}},
      {"class without CS_DBLCLKS", 100, 0, false, {WM_LBUTTONDOWN, WM_LBUTTONDOWN}},
  };
  WNDCLASSA plain;
  // Style 0 leaves out CS_DBLCLKS, so a second quick press on a window of this class stays a plain
  // WM_LBUTTONDOWN.
  plain.style = 0;
  plain.lpszClassName = "NoDoubleClicks";
  RegisterClassA(&plain);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TSpy& spy = Spy();
    HWND w = Make(spy, WS_POPUP | WS_VISIBLE, Bounds(300, 300, 100, 100), nullptr, 0,
                  c.DblClass ? nullptr : "NoDoubleClicks");
    if (!c.DblClass) SetWindowProc(w, spy.Proc());
    // Moves the clock far past the 500 ms limit, so the first press cannot pair with the previous
    // case's click at the same spot.
    D->AdvanceClock(5000);
    D->Click(320, 320);
    D->AdvanceClock(c.Gap);
    D->Click(320 + c.Dx, 320);
    Pump();
    EXPECT_EQ(spy.Messages(w, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}), c.Presses);
    DestroyWindow(w);
  }
  // A third quick press starts over.
  TSpy& spy = Spy();
  HWND w = Top(spy, Bounds(300, 300, 100, 100));
  D->AdvanceClock(5000);
  // The clock stands still between these clicks, so timing alone would let press 3 pair with press
  // 2. It must come as WM_LBUTTONDOWN, because a double click uses up both of its presses.
  for (int i = 0; i < 3; ++i) D->Click(320, 320);
  Pump();
  EXPECT_EQ(spy.Messages(w, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONUP}),
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_LBUTTONDOWN,
                               WM_LBUTTONUP}));
  UnregisterClassA("NoDoubleClicks", nullptr);
}

TEST_F(InputTest, ATransparentHitPassesTheMouseToTheWindowBelow) {
  TSpy& spy = Spy();
  HWND top = Top(spy, Bounds(0, 0, 200, 200));
  HWND lower = Child(spy, top, Bounds(10, 10, 100, 100));
  TSpy& glass = Spy();
  glass.Handlers[WM_NCHITTEST] = [](HWND, TMessage&) -> LRESULT { return HTTRANSPARENT; };
  HWND over = Child(glass, top, Bounds(30, 30, 100, 100));
  // New children start below their siblings, so the glass has to be raised or `lower` would take
  // the hit without the glass being asked.
  SetWindowPos(over, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  spy.Clear();
  // The glass covers 30 to 130 and `lower` 10 to 110 on both axes. At 50 both are hit, giving
  // `lower` client (40, 40); at 120 only the glass and the parent are left.
  D->MouseMove(50, 50);  // over both: the glass says transparent, the lower sibling takes it
  D->MouseMove(120, 120);  // over the glass and the parent only
  Pump();
  EXPECT_EQ(glass.Count(WM_NCHITTEST, over), 2);
  EXPECT_EQ(glass.Count(WM_MOUSEMOVE, over), 0);
  const auto moves = spy.Entries(WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].Wnd, lower);
  EXPECT_EQ(ClientPoint(moves[0].L), (TPoint{40, 40}));
  EXPECT_EQ(moves[1].Wnd, top);
}

TEST_F(InputTest, SetCursorAsksTheParentsFirstThenTakesTheClassCursor) {
  TSpy& parentSpy = Spy();
  TSpy& childSpy = Spy();
  WNDCLASSA wc;
  wc.lpszClassName = "IBeamClass";
  wc.hCursor = LoadCursorA(nullptr, IDC_IBEAM);
  RegisterClassA(&wc);
  HWND top = Top(parentSpy, Bounds(0, 0, 200, 200));
  HWND edit = Make(childSpy, WS_CHILD | WS_VISIBLE | WS_BORDER, Bounds(10, 10, 100, 30), top, 0, "IBeamClass");
  SetWindowProc(edit, childSpy.Proc());
  // The child's client area starts at (11, 11), inside its border, so this point is a client hit
  // and gets the class cursor.
  D->MouseMove(50, 20);
  Pump();
  EXPECT_EQ(D->CursorId(), IDC_IBEAM);
  const auto sc = childSpy.Entries(WM_SETCURSOR, edit);
  ASSERT_EQ(sc.size(), 1u);
  EXPECT_EQ(LoWordSigned(sc[0].L), HTCLIENT);
  // WM_SETCURSOR carries the hit code in the low word of LParam and the mouse message that caused
  // it in the high word.
  EXPECT_EQ(HiWord(std::uintptr_t(sc[0].L)), WM_MOUSEMOVE);
  EXPECT_EQ(parentSpy.Count(WM_SETCURSOR, top), 1) << "asked on the child's behalf";
  D->MouseMove(10, 20);  // the child's border
  Pump();
  EXPECT_EQ(D->CursorId(), IDC_ARROW);
  D->MouseMove(50, 20);
  Pump();
  EXPECT_EQ(D->CursorId(), IDC_IBEAM);
  // A parent that sets the cursor itself decides for its children.
  parentSpy.Handlers[WM_SETCURSOR] = [](HWND, TMessage&) -> LRESULT {
    SetCursor(LoadCursorA(nullptr, IDC_DRAG));
    return 1;
  };
  D->MouseMove(51, 20);
  Pump();
  EXPECT_EQ(D->CursorId(), IDC_DRAG);
  EXPECT_EQ(LoadCursorA(nullptr, 12345), nullptr);
  UnregisterClassA("IBeamClass", nullptr);
}

TEST_F(InputTest, KeysGoToTheFocusWindowAndTranslateToCharacters) {
  TSpy& spy = Spy();
  HWND top = Top(spy, Bounds(0, 0, 200, 200));
  HWND a = Child(spy, top, Bounds(0, 0, 50, 50));
  HWND b = Child(spy, top, Bounds(60, 0, 50, 50));
  SetFocus(a);
  spy.Clear();
  EXPECT_EQ(SetFocus(b), a);
  // The old holder is told first, with the window that gains the focus in its WParam.
  EXPECT_EQ(spy.Messages(nullptr, {WM_KILLFOCUS, WM_SETFOCUS}), (std::vector<UINT>{WM_KILLFOCUS, WM_SETFOCUS}));
  EXPECT_EQ(spy.Entries(WM_KILLFOCUS)[0].Wnd, a);
  EXPECT_EQ(HWND(spy.Entries(WM_KILLFOCUS)[0].W), b);
  EXPECT_EQ(spy.Entries(WM_SETFOCUS)[0].Wnd, b);

  bool shiftSeen = false;
  // The handler takes WM_KEYDOWN without passing it on, yet WM_CHAR is still expected, so
  // characters do not depend on the window's default key handling.
  spy.Handlers[WM_KEYDOWN] = [&](HWND, TMessage& m) -> LRESULT {
    // A negative result means the key is down. Shift's release is already queued when this runs,
    // so the state has to follow the message being handled, not the newest event.
    if (m.WParam == 'A') shiftSeen = GetKeyState(VK_SHIFT) < 0;
    return 0;
  };
  spy.Clear();
  D->KeyDown(VK_SHIFT);
  D->KeyPress('A', "A");
  D->KeyUp(VK_SHIFT);
  D->KeyPress(VK_RETURN);
  D->KeyDown(VK_CONTROL);
  D->KeyPress('C');
  D->KeyUp(VK_CONTROL);
  D->KeyPress(VK_F5);
  D->KeyPress(VK_ESCAPE);
  Pump();
  EXPECT_TRUE(shiftSeen);
  std::vector<unsigned> chars;
  for (const auto& e : spy.Entries(WM_CHAR, b)) chars.push_back(unsigned(e.W));
  // Only 'A' was given text. Enter, Ctrl+C and Escape give the control codes 13, 3 ('C' is 67,
  // less 64) and 27; F5 and the modifier keys give no character.
  EXPECT_EQ(chars, (std::vector<unsigned>{'A', 13, 3, 27}));
  std::vector<WPARAM> downs;
  for (const auto& e : spy.Entries(WM_KEYDOWN, b)) downs.push_back(e.W);
  EXPECT_EQ(downs, (std::vector<WPARAM>{VK_SHIFT, 'A', VK_RETURN, VK_CONTROL, 'C', VK_F5, VK_ESCAPE}));
  EXPECT_EQ(spy.Count(WM_KEYUP, b), 7);
  EXPECT_EQ(spy.Count(WM_KEYDOWN, a), 0);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  // A character right after its key, as SDL delivers text, belongs to that key.
  spy.Clear();
  D->KeyDown('Q');
  D->Text("q");
  D->KeyUp('Q');
  Pump();
  EXPECT_EQ(spy.Messages(b, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
  ASSERT_EQ(spy.Entries(WM_CHAR, b).size(), 1u);
  EXPECT_EQ(spy.Entries(WM_CHAR, b)[0].W, WPARAM('q'));
}

}  // namespace
}  // namespace vcl::test
