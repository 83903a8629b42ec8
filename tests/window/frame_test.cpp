// Non-client frames: the flat WS_BORDER, the sunken WS_EX_CLIENTEDGE and the classic caption frame of a top-level
// window, their client rectangles and their pixels.
#include "window_test_support.h"

namespace vcl::test {
namespace {

using FrameTest = WindowTest;

// The two backgrounds differ from each other, so a pixel tells whether the parent or the child
// painted it.
constexpr TColor kParentBack = RGB(10, 20, 30);
constexpr TColor kChildBack = RGB(200, 100, 50);

// The colour a border ring gives a pixel: the top and left sides in one colour, the right and bottom sides (which
// own the top-right and bottom-left corners) in the other.
TColor RingColor(const TRect& ring, int x, int y, TColor topLeft, TColor bottomRight) {
  // Nothing here checks that the pixel lies on the ring, so callers pass only pixels inside the
  // rectangle but outside it shrunk by one. For a ring from 10, 20 to 70, 60 the corner 69, 20
  // passes the first test and takes the bottom-right colour.
  if (x == ring.Right - 1 || y == ring.Bottom - 1) return bottomRight;
  return topLeft;
}

TEST_F(FrameTest, BorderAndClientEdgeFramesPixelByPixel) {
  struct TCase {
    const char* Name;
    DWORD Style;
    DWORD ExStyle;
    // Frame thickness on each side; the flat border's 1 and the client edge's 2 add up when a
    // window has both.
    int Inset;
  } cases[] = {
      {"no frame", 0, 0, 0},
      {"WS_BORDER", WS_BORDER, 0, 1},
      {"WS_EX_CLIENTEDGE", 0, WS_EX_CLIENTEDGE, 2},
      {"both", WS_BORDER, WS_EX_CLIENTEDGE, 3},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TSpy& parentSpy = Spy();
    Painter(parentSpy, kParentBack, kParentBack);
    TSpy& childSpy = Spy();
    Painter(childSpy, kChildBack, kChildBack);
    HWND top = Top(parentSpy, Bounds(40, 40, 120, 100));
    const TRect bounds = Bounds(10, 20, 60, 40);
    HWND child = Child(childSpy, top, bounds, c.Style, c.ExStyle);
    Pump();

    TRect client;
    GetClientRect(child, &client);
    // The inset comes off both sides: with both frames the client is 54 x 34.
    EXPECT_EQ(client, Rect(0, 0, 60 - 2 * c.Inset, 40 - 2 * c.Inset));
    TPoint origin{0, 0};
    ClientToScreen(child, &origin);
    // The parent has no frame here, so its client origin is its own corner at 40, 40; with both
    // frames the child's client starts at 53, 63.
    EXPECT_EQ(origin, (TPoint{40 + 10 + c.Inset, 40 + 20 + c.Inset}));

    const TRect outer = bounds;
    // The flat border is outermost and the client edge nests inside it. With both, edge runs from
    // 11, 21 to 69, 59, and the client edge's second ring starts at 12, 22.
    const TRect edge = (c.Style & WS_BORDER) ? outer.Inflate(-1, -1) : outer;
    // Right and Bottom are exclusive, so starting at -1 and ending with <= takes in one pixel
    // beyond each side, where the parent's background must be untouched.
    for (int y = outer.Top - 1; y <= outer.Bottom; ++y) {
      for (int x = outer.Left - 1; x <= outer.Right; ++x) {
        TColor want = kChildBack;
        const TPoint p{x, y};
        if (!outer.Contains(p)) {
          want = kParentBack;
        } else if ((c.Style & WS_BORDER) && !edge.Contains(p)) {
          want = Sys(COLOR_WINDOWFRAME);
        } else if (c.ExStyle & WS_EX_CLIENTEDGE) {
          const TRect inner = edge.Inflate(-1, -1);
          if (!inner.Contains(p))
            want = RingColor(edge, x, y, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNHIGHLIGHT));
          else if (!inner.Inflate(-1, -1).Contains(p))
            want = RingColor(inner, x, y, Sys(COLOR_3DDKSHADOW), Sys(COLOR_3DLIGHT));
        }
        ASSERT_EQ(Pixel(top, x, y), want) << "at " << x << ", " << y;
        ASSERT_EQ(Shown(top, x, y), want) << "presented at " << x << ", " << y;
      }
    }
    // Destroying the parent takes the child with it, so the next case starts without either.
    DestroyWindow(top);
  }
}

TEST_F(FrameTest, ClassicCaptionFrameGivesTheOuterSizeToTheDisplay) {
  TSpy& spy = Spy();
  Painter(spy, kParentBack, kParentBack);
  HWND form = Make(spy, WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_VISIBLE, Bounds(128, 97, 538, 379));
  SetWindowTextA(form, "Form1");
  Pump();
  TRect client;
  GetClientRect(form, &client);
  // 538 less two 4-pixel borders is 530; 379 less the same borders and the 19-pixel caption is
  // 352.
  EXPECT_EQ(client, Rect(0, 0, 530, 352));
  TPoint origin{0, 0};
  ClientToScreen(form, &origin);
  EXPECT_EQ(origin, (TPoint{128 + 4, 97 + 4 + 19}));
  // Without this flag the loop would pass unnoticed if the display had no entry for the form.
  bool found = false;
  for (const auto& t : D->TopLevelWindows()) {
    if (t.Wnd != form) continue;
    found = true;
    EXPECT_EQ(t.Bounds, Bounds(128, 97, 538, 379)) << "the display window covers the whole frame";
    EXPECT_EQ(t.Title, "Form1");
  }
  EXPECT_TRUE(found);
  // The active border and caption colours expected below depend on the form having become active
  // merely by being shown.
  EXPECT_EQ(GetActiveWindow(), form);

  // Raised outer edge, then the border colour, then the caption bar in the active caption colour.
  EXPECT_EQ(Pixel(form, 200, 0), Sys(COLOR_3DLIGHT));
  EXPECT_EQ(Pixel(form, 200, 1), Sys(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(Pixel(form, 200, 2), Sys(COLOR_ACTIVEBORDER));
  EXPECT_EQ(Pixel(form, 537, 200), Sys(COLOR_3DDKSHADOW));
  EXPECT_EQ(Pixel(form, 536, 200), Sys(COLOR_BTNSHADOW));
  // Rows 4 to 21 are the bar and row 22 its bottom line; x = 300 lies clear of both the title and
  // the buttons.
  EXPECT_EQ(Pixel(form, 300, 10), Sys(COLOR_ACTIVECAPTION));
  EXPECT_EQ(Pixel(form, 300, 22), Sys(COLOR_BTNFACE)) << "the caption's bottom line";
  EXPECT_EQ(Pixel(form, 4, 23), kParentBack) << "the client area starts at (4, 23)";
  // The client's last pixel: 4 + 530 - 1 and 23 + 352 - 1.
  EXPECT_EQ(Pixel(form, 533, 374), kParentBack);
  int white = 0;
  for (int y = 4; y < 22; ++y)
    for (int x = 6; x < 80; ++x)
      if (Pixel(form, x, y) == Sys(COLOR_CAPTIONTEXT)) ++white;
  EXPECT_GT(white, 20) << "the title is written in the caption text colour";

  // The close button: a press and release on it ends as WM_CLOSE, whose default destroys the form.
  EXPECT_EQ(SendMessageA(form, WM_NCHITTEST, 0, MakeLParam(128 + 538 - 12, 97 + 10)), LRESULT(HTCLOSE));
  EXPECT_EQ(SendMessageA(form, WM_NCHITTEST, 0, MakeLParam(128 + 200, 97 + 10)), LRESULT(HTCAPTION));
  EXPECT_EQ(SendMessageA(form, WM_NCHITTEST, 0, MakeLParam(128 + 200, 97 + 100)), LRESULT(HTCLIENT));
  EXPECT_EQ(SendMessageA(form, WM_NCHITTEST, 0, MakeLParam(128 + 1, 97 + 200)), LRESULT(HTLEFT));
  // Dragging the caption moves the window (there is no window manager to do it).
  D->MouseDown(128 + 200, 97 + 10);
  D->MouseMove(128 + 230, 97 + 30);
  D->MouseUp(128 + 230, 97 + 30);
  Pump();
  TRect moved;
  GetWindowRect(form, &moved);
  // The drag went 30 right and 20 down, so the origin goes from 128, 97 to 158, 117 and the size
  // stays.
  EXPECT_EQ(moved, Bounds(158, 117, 538, 379));
  // The release must end the move completely, leaving no window holding the mouse.
  EXPECT_EQ(GetCapture(), nullptr);
  for (const auto& t : D->TopLevelWindows()) {
    if (t.Wnd == form) {
      EXPECT_EQ(t.Bounds, moved);
    }
  }
  // The release that ended the move belongs to the caption, so the client never gets it as a
  // button message.
  EXPECT_EQ(spy.Count(WM_LBUTTONUP, form), 0);

  // A second between the drag's press and this click keeps the two from being paired as a double
  // click.
  D->AdvanceClock(1000);
  // The button is now found from the moved origin.
  D->Click(158 + 538 - 12, 117 + 10);
  Pump();
  EXPECT_EQ(spy.Count(WM_CLOSE, form), 1);
  EXPECT_FALSE(IsWindow(form));
}

TEST_F(FrameTest, FrameInvalidationRepaintsTheNonClientArea) {
  TSpy& spy = Spy();
  HWND top = Top(spy, Bounds(0, 0, 100, 100));
  HWND child = Child(spy, top, Bounds(10, 10, 50, 50), WS_BORDER);
  Pump();
  // Scribble over the border, then ask for the frame only.
  HDC dc = GetWindowDC(child);
  TRect all = Rect(0, 0, 50, 50);
  // A window DC covers border and client alike, so both turn white and the checks below can tell
  // which part was repainted.
  FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
  ReleaseDC(child, dc);
  ASSERT_EQ(Pixel(top, 10, 30), clWhite);
  // Drops the WM_NCPAINT messages from the first showing, so the count below belongs to the redraw
  // alone.
  spy.Clear();
  // RDW_FRAME takes effect only together with RDW_INVALIDATE, and RDW_UPDATENOW paints before the
  // call returns, so no Pump is needed.
  RedrawWindow(child, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
  EXPECT_EQ(spy.Count(WM_NCPAINT, child), 1);
  EXPECT_EQ(Pixel(top, 10, 30), Sys(COLOR_WINDOWFRAME));
  EXPECT_EQ(Pixel(top, 30, 30), clWhite) << "the client area is not the frame's";
}

TEST_F(FrameTest, TheIconGoesToTheDisplayWindow) {
  TSpy& spy = Spy();
  HWND top = Top(spy, Bounds(0, 0, 40, 40));
  std::vector<std::uint32_t> icon(32 * 32, 0x00336699);
  EXPECT_TRUE(SetWindowIcon(top, 32, 32, icon.data(), false));
  EXPECT_EQ(D->IconWidth(top), 32);
  HWND child = Child(spy, top, Bounds(0, 0, 10, 10));
  EXPECT_FALSE(SetWindowIcon(child, 32, 32, icon.data(), false)) << "only top-level windows have icons";
}

TEST_F(FrameTest, CloseRequestFromTheDisplayBecomesWmClose) {
  TSpy& spy = Spy();
  // Handling the message keeps it from the default, which would destroy the window.
  spy.Handlers[WM_CLOSE] = [](HWND, TMessage&) -> LRESULT { return 0; };  // refuse
  HWND top = Top(spy, Bounds(0, 0, 50, 50));
  D->CloseRequest(top);
  Pump();
  EXPECT_EQ(spy.Count(WM_CLOSE, top), 1);
  EXPECT_TRUE(IsWindow(top));
}

}  // namespace
}  // namespace vcl::test
