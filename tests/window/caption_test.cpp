// The classic caption's icon and buttons, minimising, maximising and restoring, and sizing by the borders, as the
// window service does them on a desktop without a window manager (the headless display has none); and the
// system's close requests.
#include "window_test_support.h"

namespace vcl::test {
namespace {

constexpr DWORD kSizeable = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_VISIBLE;
constexpr int kX = 128, kY = 97, kW = 538, kH = 379;

class CaptionTest : public WindowTest {
 protected:
  // The centre of a caption button of a window W wide (window coordinates): 16 x 14, 2 px inside the 4-px border;
  // close at the right end, maximise 2 px left of it, minimise against maximise.
  static TPoint Button(int hit, int width = kW, int border = 4) {
    const int closeLeft = width - border - 2 - 16;
    const int left = hit == HTCLOSE ? closeLeft : hit == HTMAXBUTTON ? closeLeft - 18 : closeLeft - 34;
    return {left + 8, border + 2 + 7};
  }
  bool DisplayVisible(HWND w) {
    for (const auto& t : D->TopLevelWindows())
      if (t.Wnd == w) return t.Visible;
    return false;
  }
  // The WM_SIZE kinds and client sizes a window got, in order.
  static std::vector<std::pair<WPARAM, TSize>> Sizes(const TSpy& spy, HWND w) {
    std::vector<std::pair<WPARAM, TSize>> out;
    for (const auto& e : spy.Entries(WM_SIZE, w)) out.push_back({e.W, {LoWordSigned(e.L), HiWordSigned(e.L)}});
    return out;
  }
};

TEST_F(CaptionTest, ButtonsAndIconFollowTheStyle) {
  struct TCase {
    const char* Name;
    DWORD Style;
    LRESULT Close, Max, Min;
  } cases[] = {
      {"sizeable with both boxes", kSizeable, HTCLOSE, HTMAXBUTTON, HTMINBUTTON},
      {"minimise box only: both shown", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE, HTCLOSE, HTMAXBUTTON,
       HTMINBUTTON},
      {"system menu only: close alone", WS_CAPTION | WS_SYSMENU | WS_VISIBLE, HTCLOSE, HTCAPTION, HTCAPTION},
      {"no system menu: no buttons", WS_CAPTION | WS_VISIBLE, HTCAPTION, HTCAPTION, HTCAPTION},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TSpy& spy = Spy();
    HWND w = Make(spy, c.Style, Bounds(kX, kY, kW, kH));
    const int border = (c.Style & WS_THICKFRAME) ? 4 : 3;
    EXPECT_EQ(Hit(w, Button(HTCLOSE, kW, border)), c.Close);
    EXPECT_EQ(Hit(w, Button(HTMAXBUTTON, kW, border)), c.Max);
    EXPECT_EQ(Hit(w, Button(HTMINBUTTON, kW, border)), c.Min);
    DestroyWindow(w);
  }

  // The glyphs: the minimise bar on the button's bottom, the maximise window's 2-px top; a missing box's button is
  // greyed out and does nothing.
  TSpy& spy = Spy();
  HWND w = Make(spy, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE, Bounds(kX, kY, kW, kH));
  Pump();
  const TPoint min = Button(HTMINBUTTON, kW, 3), max = Button(HTMAXBUTTON, kW, 3);
  EXPECT_EQ(Pixel(w, min.X - 8 + 4, min.Y - 7 + 9), Sys(COLOR_BTNTEXT)) << "the minimise bar";
  EXPECT_EQ(Pixel(w, min.X - 8 + 9, min.Y - 7 + 10), Sys(COLOR_BTNTEXT));
  EXPECT_EQ(Pixel(w, min.X - 8 + 4, min.Y - 7 + 8), Sys(COLOR_BTNFACE)) << "nothing above the bar";
  EXPECT_EQ(Pixel(w, max.X - 8 + 3, max.Y - 7 + 2), Sys(COLOR_BTNSHADOW)) << "the greyed maximise glyph";
  EXPECT_EQ(Pixel(w, max.X - 8 + 12, max.Y - 7 + 11), Sys(COLOR_BTNHIGHLIGHT)) << "its light emboss";
  ClickAt(w, max);
  EXPECT_EQ(spy.Count(WM_SYSCOMMAND, w), 0);
  EXPECT_FALSE(IsZoomed(w));

  // The icon: 16 x 16 at (2, 1) inside the border, scaled down from the 32 x 32 given; the title moves right of it.
  std::vector<std::uint32_t> icon(32 * 32, 0x00000000u);  // transparent
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 16; ++x) icon[std::size_t(y) * 32 + std::size_t(x)] = 0xFFFF0000u;  // left half red
  SetWindowIcon(w, 32, 32, icon.data(), true);
  Pump();
  EXPECT_EQ(Hit(w, {3 + 2 + 4, 3 + 1 + 8}), LRESULT(HTSYSMENU));
  EXPECT_EQ(Pixel(w, 3 + 2 + 0, 3 + 1 + 0), RGB(255, 0, 0)) << "the icon's left half";
  EXPECT_EQ(Pixel(w, 3 + 2 + 7, 3 + 1 + 15), RGB(255, 0, 0));
  EXPECT_EQ(Pixel(w, 3 + 2 + 8, 3 + 1 + 8), Sys(COLOR_ACTIVECAPTION)) << "its transparent half shows the caption";
}

TEST_F(CaptionTest, MinimiseMaximiseAndRestoreWithoutAWindowManager) {
  TSpy& spy = Spy();
  HWND w = Make(spy, kSizeable, Bounds(kX, kY, kW, kH));
  Pump();
  spy.Clear();

  // Minimised: off the screen, the state in WM_SIZE; brought back by someone mapping it again.
  ClickAt(w, Button(HTMINBUTTON));
  EXPECT_TRUE(IsIconic(w));
  EXPECT_FALSE(DisplayVisible(w));
  EXPECT_TRUE(IsWindowVisible(w)) << "a minimised window is still shown, as an icon";
  ASSERT_EQ(Sizes(spy, w).size(), 1u);
  EXPECT_EQ(Sizes(spy, w)[0].first, WPARAM(SIZE_MINIMIZED));
  spy.Clear();
  D->MapFromOutside(w);
  Pump();
  EXPECT_FALSE(IsIconic(w));
  EXPECT_TRUE(DisplayVisible(w));
  ASSERT_EQ(Sizes(spy, w).size(), 1u);
  EXPECT_EQ(Sizes(spy, w)[0], (std::pair<WPARAM, TSize>{SIZE_RESTORED, {530, 352}}));

  // Maximised: the whole screen, its borders size nothing, its caption moves nothing; the button restores.
  spy.Clear();
  ClickAt(w, Button(HTMAXBUTTON));
  EXPECT_TRUE(IsZoomed(w));
  TRect r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r, Rect(0, 0, 1280, 1024));
  ASSERT_FALSE(Sizes(spy, w).empty());
  EXPECT_EQ(Sizes(spy, w).back(), (std::pair<WPARAM, TSize>{SIZE_MAXIMIZED, {1272, 997}}));
  EXPECT_EQ(Hit(w, {1279, 500}), LRESULT(HTBORDER));
  const TPoint restore = Button(HTMAXBUTTON, 1280);
  EXPECT_EQ(Pixel(w, restore.X - 8 + 5, restore.Y - 7 + 1), Sys(COLOR_BTNTEXT)) << "the restore glyph's back window";
  EXPECT_EQ(Pixel(w, restore.X - 8 + 3, restore.Y - 7 + 2), Sys(COLOR_BTNFACE)) << "not the maximise glyph";
  D->AdvanceClock(1000);
  D->MouseDown(400, 10);
  D->MouseMove(450, 60);
  D->MouseUp(450, 60);
  Pump();
  GetWindowRect(w, &r);
  EXPECT_EQ(r, Rect(0, 0, 1280, 1024)) << "a maximised window stays put";

  // Minimised from maximised, it comes back maximised; restored, it is where it was before.
  ShowWindow(w, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(w));
  EXPECT_FALSE(IsZoomed(w));
  ShowWindow(w, SW_RESTORE);
  EXPECT_TRUE(IsZoomed(w));
  EXPECT_TRUE(DisplayVisible(w));
  spy.Clear();
  ClickAt(w, restore);
  EXPECT_FALSE(IsZoomed(w));
  GetWindowRect(w, &r);
  EXPECT_EQ(r, Bounds(kX, kY, kW, kH));
  ASSERT_FALSE(Sizes(spy, w).empty());
  EXPECT_EQ(Sizes(spy, w).back(), (std::pair<WPARAM, TSize>{SIZE_RESTORED, {530, 352}}));
  for (const auto& t : D->TopLevelWindows()) {
    if (t.Wnd == w) {
      EXPECT_EQ(t.Bounds, Bounds(kX, kY, kW, kH)) << "the display window follows";
    }
  }
}

TEST_F(CaptionTest, BordersSizeTheWindowWithoutAWindowManager) {
  struct TCase {
    const char* Name;
    TPoint Press;  // window coordinates
    int Dx, Dy;
    TRect Want;    // screen bounds after the drag
  } cases[] = {
      {"right", {kW - 2, 200}, 30, 20, Bounds(kX, kY, kW + 30, kH)},
      {"bottom", {200, kH - 2}, 30, 20, Bounds(kX, kY, kW, kH + 20)},
      {"bottom right", {kW - 2, kH - 2}, 30, 20, Bounds(kX, kY, kW + 30, kH + 20)},
      {"left", {1, 200}, -30, 20, Bounds(kX - 30, kY, kW + 30, kH)},
      {"top left", {1, 1}, 30, 20, Bounds(kX + 30, kY + 20, kW - 30, kH - 20)},
      {"smaller than the minimum track size", {kW - 2, kH - 2}, -1000, -1000, Bounds(kX, kY, 112, 27)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TSpy& spy = Spy();
    HWND w = Make(spy, kSizeable, Bounds(kX, kY, kW, kH));
    Pump();
    spy.Clear();
    DragBy(w, c.Press, c.Dx, c.Dy);
    TRect r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r, c.Want);
    EXPECT_EQ(GetCapture(), nullptr);
    ASSERT_FALSE(Sizes(spy, w).empty());
    EXPECT_EQ(Sizes(spy, w).back(),
              (std::pair<WPARAM, TSize>{SIZE_RESTORED, {c.Want.Width() - 8, std::max(0, c.Want.Height() - 27)}}));
    EXPECT_EQ(spy.Count(WM_LBUTTONUP, w), 0) << "the frame's press is no client click";
    DestroyWindow(w);
  }
}

TEST_F(CaptionTest, EachSizingBorderShowsTheDoubleArrowOfItsDirection) {
  struct TCase {
    const char* Name;
    TPoint Point;  // window coordinates
    int Hit;
    int Cursor;
  } cases[] = {
      {"top left", {1, 1}, HTTOPLEFT, IDC_SIZENWSE},
      {"top", {200, 1}, HTTOP, IDC_SIZENS},
      {"top right", {kW - 2, 1}, HTTOPRIGHT, IDC_SIZENESW},
      {"right", {kW - 2, 200}, HTRIGHT, IDC_SIZEWE},
      {"bottom right", {kW - 2, kH - 2}, HTBOTTOMRIGHT, IDC_SIZENWSE},
      {"bottom", {200, kH - 2}, HTBOTTOM, IDC_SIZENS},
      {"bottom left", {1, kH - 2}, HTBOTTOMLEFT, IDC_SIZENESW},
      {"left", {1, 200}, HTLEFT, IDC_SIZEWE},
      {"left border near the top", {1, 12}, HTTOPLEFT, IDC_SIZENWSE},
      {"bottom border near the right", {kW - 12, kH - 2}, HTBOTTOMRIGHT, IDC_SIZENWSE},
      {"right border near the bottom", {kW - 2, kH - 12}, HTBOTTOMRIGHT, IDC_SIZENWSE},
      {"top border near the right", {kW - 12, 1}, HTTOPRIGHT, IDC_SIZENESW},
  };
  TSpy& spy = Spy();
  HWND w = Make(spy, kSizeable, Bounds(kX, kY, kW, kH));
  Pump();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    D->MouseMove(kX + 200, kY + 200);  // the client area between two cases: the cursor changes each time
    D->MouseMove(kX + c.Point.X, kY + c.Point.Y);
    Pump();
    EXPECT_EQ(Hit(w, c.Point), c.Hit);
    EXPECT_EQ(D->CursorId(), c.Cursor);
    if (c.Cursor != IDC_SIZENWSE && c.Cursor != IDC_SIZENESW) continue;
    // The diagonal arrows are drawn by the class library (the X shapes of those ids are corner marks): a line
    // from corner to corner with a head at each end, the hot spot in its middle.
    const TCursorImage& image = D->CursorImage();
    ASSERT_EQ(image.Width, 32);
    ASSERT_EQ(image.Height, 32);
    EXPECT_EQ((TPoint{image.HotX, image.HotY}), (TPoint{15, 15}));
    const bool falling = c.Cursor == IDC_SIZENWSE;  // from the top left down to the bottom right
    auto pixel = [&image, falling](int x, int y) {
      return image.Pixels[std::size_t(y * image.Width + (falling ? x : 30 - x))];
    };
    constexpr std::uint32_t kBlack = 0xFF000000u;
    for (int i = 5; i <= 25; ++i) EXPECT_EQ(pixel(i, i), kBlack) << "the line at " << i;
    EXPECT_EQ(pixel(11, 5), kBlack) << "the head at the upper end";
    EXPECT_EQ(pixel(19, 25), kBlack) << "the head at the lower end";
    EXPECT_EQ(pixel(25, 5), 0u) << "nothing along the other diagonal";
    EXPECT_EQ(pixel(5, 25), 0u) << "nothing along the other diagonal";
    for (int y = 0; y <= 30; ++y)
      for (int x = 0; x <= 30; ++x)
        ASSERT_EQ(pixel(x, y), pixel(30 - x, 30 - y)) << "both ends alike, at " << x << ", " << y;
  }
}

TEST_F(CaptionTest, CloseRequestsGoToTheHandlerOrEndTheLoop) {
  // Without a handler: the loop ends with exit code 0.
  D->QuitRequest();
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, UINT(WM_CLOSE));
  EXPECT_EQ(m.hwnd, nullptr) << "a thread message";
  DispatchMessageA(&m);
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, UINT(WM_QUIT));
  EXPECT_EQ(m.wParam, 0u);

  // With one, the handler decides, once per request, from inside a message loop.
  int calls = 0;
  SetCloseRequestHandler([&calls] { ++calls; });
  D->QuitRequest();
  D->QuitRequest();
  Pump();
  SetCloseRequestHandler(nullptr);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

TEST_F(CaptionTest, AWindowDestroyedByAnotherProgramIsClosedEvenWhenDisabled) {
  TSpy& spy = Spy();
  HWND w = Make(spy, kSizeable, Bounds(kX, kY, kW, kH));
  Pump();
  EnableWindow(w, false);
  spy.Clear();
  D->CloseRequest(w);
  Pump();
  EXPECT_EQ(spy.Count(WM_CLOSE, w), 0) << "a disabled window ignores the manager's close button";
  D->DestroyFromOutside(w);
  for (const auto& t : D->TopLevelWindows()) EXPECT_NE(t.Wnd, w) << "off the screen at once";
  Pump();
  EXPECT_EQ(spy.Count(WM_CLOSE, w), 1) << "gone from the screen, it is closed whatever it allows";
  EXPECT_FALSE(IsWindow(w)) << "closed by the default procedure";
}

}  // namespace
}  // namespace vcl::test
