// The classic look at the display's resolution: the metrics by resolution, the frame, caption, scroll bars, icon
// and drag cursors they size, and hit testing and tracking that follow the scaled parts.
#include "base/muldiv.h"
#include "window_test_support.h"

namespace vcl::test {
namespace {

constexpr DWORD kSizeable = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_VISIBLE;
constexpr int kW = 538, kH = 379;

// Every test at one resolution, on a fresh window service whose headless display has it.
class DpiTest : public WindowTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    FDpi = std::make_unique<THeadlessDpiScope>(*D, GetParam());
  }
  // The display's resolution (and the drawing service's with it) back before the display goes.
  void TearDown() override {
    FDpi.reset();
    WindowTest::TearDown();
  }
  int Dpi() const { return GetParam(); }
  int At(int Pixels96) const { return MulDiv(Pixels96, Dpi(), 96); }
  // How many times a one-pixel line repeats: twice from 192 dpi.
  int Line() const { return Dpi() / 96; }
  // The centre of a caption button (window coordinates): 16 x 14 at 96, 2 px inside the sizing frame; close at the
  // right end, maximise 2 px left of it, minimise against maximise, all scaled.
  TPoint Button(int hit) const {
    const int b = GetSystemMetrics(SM_CXFRAME), gap = At(2), w = At(16);
    const int closeLeft = kW - b - gap - w;
    const int left = hit == HTCLOSE ? closeLeft : hit == HTMAXBUTTON ? closeLeft - gap - w : closeLeft - gap - 2 * w;
    return {left + w / 2, b + gap + At(14) / 2};
  }

 private:
  std::unique_ptr<THeadlessDpiScope> FDpi;
};

// The metrics table: sizes times dpi / 96 rounded (halves away from zero); the one-pixel lines, the 3-D edges and
// the cursors by whole steps.
TEST_P(DpiTest, MetricsScaleByTheRuleOfThumb) {
  struct TRow {
    int Index;
    int At96, At120, At144, At192;
  } rows[] = {
      {SM_CYCAPTION, 19, 24, 29, 38},  {SM_CXFRAME, 4, 5, 6, 8},         {SM_CXDLGFRAME, 3, 4, 5, 6},
      {SM_CXBORDER, 1, 1, 1, 2},       {SM_CXEDGE, 2, 2, 2, 4},          {SM_CXVSCROLL, 16, 20, 24, 32},
      {SM_CYHSCROLL, 16, 20, 24, 32},  {SM_CYVTHUMB, 16, 20, 24, 32},    {SM_CXSMICON, 16, 20, 24, 32},
      {SM_CXICON, 32, 40, 48, 64},     {SM_CXCURSOR, 32, 32, 32, 64},    {SM_CXSIZE, 18, 23, 27, 36},
      {SM_CXMINTRACK, 112, 140, 168, 224}, {SM_CYMINTRACK, 27, 34, 41, 54}, {SM_CXDRAG, 4, 5, 6, 8},
      {SM_CXDOUBLECLK, 4, 5, 6, 8},
  };
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), Dpi()) << "screen DCs report the resolution";
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), Dpi());
  ReleaseDC(nullptr, screen);
  for (const TRow& r : rows) {
    const int expected = Dpi() == 96 ? r.At96 : Dpi() == 120 ? r.At120 : Dpi() == 144 ? r.At144 : r.At192;
    EXPECT_EQ(GetSystemMetrics(r.Index), expected) << "metric " << r.Index << " at " << Dpi();
    EXPECT_EQ(GetSystemMetricsForDpi(r.Index, Dpi()), expected) << "metric " << r.Index;
  }
}

TEST_P(DpiTest, HitTestingFollowsTheScaledFrameAndCaption) {
  TSpy& spy = Spy();
  HWND w = Make(spy, kSizeable, Bounds(128, 97, kW, kH));
  const int b = GetSystemMetrics(SM_CXFRAME), caption = GetSystemMetrics(SM_CYCAPTION);
  TRect client;
  GetClientRect(w, &client);
  EXPECT_EQ(client.Width(), kW - 2 * b);
  EXPECT_EQ(client.Height(), kH - 2 * b - caption);
  EXPECT_EQ(Hit(w, {b - 1, kH / 2}), LRESULT(HTLEFT));
  EXPECT_EQ(Hit(w, {b, kH / 2}), LRESULT(HTCLIENT));
  EXPECT_EQ(Hit(w, {kW / 2, b + caption - 1}), LRESULT(HTCAPTION));
  EXPECT_EQ(Hit(w, {kW / 2, b + caption}), LRESULT(HTCLIENT));
  // The sizing corner reaches a caption's height plus the frame along each side.
  EXPECT_EQ(Hit(w, {kW - caption - b, kH - 1}), LRESULT(HTBOTTOMRIGHT));
  EXPECT_EQ(Hit(w, {kW - caption - b - 1, kH - 1}), LRESULT(HTBOTTOM));
  EXPECT_EQ(Hit(w, {kW - 1, kH - caption - b}), LRESULT(HTBOTTOMRIGHT));
  EXPECT_EQ(Hit(w, {kW - 1, kH - caption - b - 1}), LRESULT(HTRIGHT));
  for (int hit : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON}) EXPECT_EQ(Hit(w, Button(hit)), LRESULT(hit)) << hit;
  // The close button's left edge, scaled: one pixel left of it is the maximise button's gap (the caption).
  const int closeLeft = kW - b - At(2) - At(16);
  EXPECT_EQ(Hit(w, {closeLeft, b + At(2)}), LRESULT(HTCLOSE));
  EXPECT_EQ(Hit(w, {closeLeft - 1, b + At(2)}), LRESULT(HTCAPTION));
}

// A press on the scaled frame, where at 96 dpi the client area would be, sizes the window; the smallest size is
// the scaled minimum track size.
TEST_P(DpiTest, TheScaledBordersSizeTheWindowDownToTheScaledMinimum) {
  constexpr int kX = 128, kY = 97;
  struct TCase {
    const char* Name;
    TPoint Press;  // window coordinates
    int Dx, Dy;
    bool Shrink;   // true: to the minimum track size
  } cases[] = {
      {"left border's inner pixel", {At(4) - 1, 200}, -30, 0, false},
      {"bottom right corner", {kW - 1, kH - 1}, -1000, -1000, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TSpy& spy = Spy();
    HWND w = Make(spy, kSizeable, Bounds(kX, kY, kW, kH));
    Pump();
    DragBy(w, c.Press, c.Dx, c.Dy);
    TRect r;
    GetWindowRect(w, &r);
    if (c.Shrink) {
      EXPECT_EQ(r, Bounds(kX, kY, At(112), At(27)));
    } else {
      EXPECT_EQ(r, Bounds(kX + c.Dx, kY, kW - c.Dx, kH));
    }
    DestroyWindow(w);
  }
}

TEST_P(DpiTest, CaptionButtonsActOnAClickAtTheirScaledPlace) {
  TSpy& spy = Spy();
  HWND w = Make(spy, kSizeable, Bounds(128, 97, kW, kH));
  Pump();
  ClickAt(w, Button(HTMINBUTTON));
  EXPECT_TRUE(IsIconic(w));
  ShowWindow(w, SW_RESTORE);
  Pump();
  ClickAt(w, Button(HTCLOSE));
  ASSERT_EQ(spy.Count(WM_SYSCOMMAND, w), 2);
  EXPECT_EQ(spy.Entries(WM_SYSCOMMAND, w).back().W & 0xFFF0, WPARAM(SC_CLOSE));
}

TEST_P(DpiTest, FrameEdgesWidenByWholeStepsAndTheFrameFillsTheRest) {
  TSpy& spy = Spy();
  HWND w = Make(spy, kSizeable, Bounds(128, 97, kW, kH));
  Pump();
  const int line = Line(), b = At(4);
  // The raised frame's right side: the outer border in the dark shadow, the inner in the shadow, each `line` wide.
  for (int i = 0; i < line; ++i) {
    EXPECT_EQ(Pixel(w, kW - 1 - i, kH / 2), Sys(COLOR_3DDKSHADOW)) << i;
    EXPECT_EQ(Pixel(w, kW - 1 - line - i, kH / 2), Sys(COLOR_BTNSHADOW)) << i;
  }
  EXPECT_EQ(Pixel(w, kW - 1 - 2 * line, kH / 2), Sys(COLOR_ACTIVEBORDER));
  EXPECT_EQ(Pixel(w, kW - b, kH / 2), Sys(COLOR_ACTIVEBORDER)) << "the frame's last pixel";
}

TEST_P(DpiTest, CaptionIconIsTheIconAtTheSmallIconSize) {
  TSpy& spy = Spy();
  HWND w = Make(spy, kSizeable, Bounds(128, 97, kW, kH));
  // A 32 x 32 icon of four quadrants, red at the top left and bottom right; at 192 dpi the small icon is the image
  // itself.
  std::vector<std::uint32_t> icon(32 * 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) icon[std::size_t(y) * 32 + std::size_t(x)] = (x < 16) == (y < 16) ? 0xFFFF0000u : 0xFF0000FFu;
  icon[0] = 0xFF00FF00u;  // one green pixel in the corner: kept only at the image's own size
  SetWindowIcon(w, 32, 32, icon.data(), true);
  Pump();
  const int side = GetSystemMetrics(SM_CXSMICON), b = GetSystemMetrics(SM_CXFRAME);
  const TPoint corner{b + At(2), b + At(1)};
  EXPECT_EQ(Hit(w, {corner.X + side - 1, corner.Y + side - 1}), LRESULT(HTSYSMENU));
  EXPECT_EQ(Pixel(w, corner.X + side / 4, corner.Y + side / 4 + 1), TColor(clRed));
  EXPECT_EQ(Pixel(w, corner.X + 3 * side / 4, corner.Y + side / 4), TColor(clBlue));
  EXPECT_EQ(Pixel(w, corner.X + side - 1, corner.Y + side - 1), TColor(clRed));
  EXPECT_NE(Pixel(w, corner.X + side, corner.Y + side / 4), TColor(clBlue)) << "no wider than the small icon";
  if (side == 32) {
    EXPECT_EQ(Pixel(w, corner.X, corner.Y), TColor(clLime)) << "pixel for pixel";
  }
}

TEST_P(DpiTest, DragCursorsGrowByWholeSteps) {
  const int times = Line();
  for (int id : {IDC_DRAG, IDC_MULTIDRAG, IDC_NO}) {
    SetCursor(LoadCursorA(nullptr, id));
    const TCursorImage& image = D->CursorImage();
    ASSERT_EQ(image.Width, 32 * times) << id;
    ASSERT_EQ(image.Height, 32 * times) << id;
    // Each pixel of the 96-dpi picture covers a times x times square.
    for (int y = 0; y < image.Height; ++y)
      for (int x = 0; x < image.Width; ++x)
        ASSERT_EQ(image.Pixels[std::size_t(y) * image.Width + x],
                  image.Pixels[std::size_t(y / times * times) * image.Width + x / times * times])
            << id << " at " << x << "," << y;
  }
  SetCursor(LoadCursorA(nullptr, IDC_DRAG));
  EXPECT_EQ(D->CursorImage().HotX, 0) << "the arrow's tip";
}

TEST_P(DpiTest, ScrollBarArrowsAndTrackFollowTheScaledBar) {
  TSpy& spy = Spy();
  HWND w = Top(spy, Bounds(0, 0, 300, 200), WS_VSCROLL);
  SCROLLINFO si = RangeInfo(999, 100);
  SetScrollInfo(w, SB_VERT, &si, true);
  Pump();
  const int bar = At(16);
  TRect client;
  GetClientRect(w, &client);
  EXPECT_EQ(client.Width(), 300 - bar);
  // A press inside the scaled down arrow, beyond where the 96-dpi one would end, scrolls a line.
  D->AdvanceClock(1000);
  D->MouseDown(300 - bar / 2, 200 - bar + 1);
  D->MouseUp(300 - bar / 2, 200 - bar + 1);
  Pump();
  const auto scrolls = spy.Entries(WM_VSCROLL, w);
  ASSERT_FALSE(scrolls.empty());
  EXPECT_EQ(LoWord(scrolls.front().W), WORD(SB_LINEDOWN));
  EXPECT_EQ(Hit(w, {300 - bar, 100}), LRESULT(HTVSCROLL));
  EXPECT_EQ(Hit(w, {300 - bar - 1, 100}), LRESULT(HTCLIENT));
}

INSTANTIATE_TEST_SUITE_P(Resolutions, DpiTest, ::testing::Values(96, 120, 144, 192),
                         [](const auto& info) { return std::to_string(info.param) + "dpi"; });

}  // namespace
}  // namespace vcl::test
