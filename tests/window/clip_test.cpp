// Children clipped to their parent's client area: a sizeable window with both scroll bars whose children reach
// under its frame, its bars and its sizing corner keeps that whole non-client area painted, whether shown, shrunk,
// minimised and restored or scrolled, each child's pixels stay inside the client area, and the mouse over the
// frame or a bar goes to the window, never to a child lying under it.
#include <algorithm>
#include <functional>

#include "nonclient.h"
#include "window_test_support.h"

namespace vcl::test {
namespace {

constexpr DWORD kSizeable = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_VISIBLE |
                            WS_VSCROLL | WS_HSCROLL | WS_CLIPCHILDREN;
constexpr int kX = 100, kY = 80, kW = 300, kH = 220;

// One child and the colour it paints itself in (erase and paint alike).
struct TPaintedChild {
  HWND Wnd;
  TColor Colour;
};

class ChildClipTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    TSpy& spy = Spy();
    topSpy = &spy;
    Painter(spy, clWhite, clWhite);
    top = Make(spy, kSizeable, Bounds(kX, kY, kW, kH));
    const SCROLLINFO si = RangeInfo(999, 100);
    SetScrollInfo(top, SB_VERT, &si, true);
    SetScrollInfo(top, SB_HORZ, &si, true);
    TRect client;
    GetClientRect(top, &client);
    const int cw = client.Width(), ch = client.Height();
    // Each reaches past one side of the client area: under the vertical bar and the right border, under the
    // horizontal bar and the bottom border, under the sizing corner; one lies wholly under the vertical bar, and
    // a grandchild inside the first reaches out of the window's client area though it is inside its parent's.
    wide = Add(top, Bounds(20, 10, 1000, 50), clRed, WS_CLIPCHILDREN);
    Add(top, Bounds(40, 70, 60, 1000), clLime);
    Add(top, Bounds(cw - 30, ch - 30, 200, 200), clBlue, WS_BORDER);
    Add(top, Bounds(cw + 2, 80, 12, 30), clYellow);
    Add(wide, Bounds(cw - 40, 5, 60, 30), clFuchsia);
    Pump();
  }

  HWND Add(HWND parent, TRect bounds, TColor colour, DWORD style = 0) {
    TSpy& spy = Spy();
    Painter(spy, colour, colour);
    HWND h = Child(spy, parent, bounds, WS_CLIPSIBLINGS | style);
    children.push_back({h, colour});
    childSpies.push_back(&spy);
    return h;
  }

  static TRect WindowOnSurface(HWND h) {
    TRect r;
    GetWindowRect(h, &r);
    const TPoint o = WindowOriginOnSurface(h);
    return Bounds(o.X, o.Y, r.Width(), r.Height());
  }
  // Window coordinates of the window's client area, its bars and the square between them.
  TRect Client() const { return ClientOnSurface(top); }
  TRect VBar() const { const TRect c = Client(); return Rect(c.Right, c.Top, c.Right + 16, c.Bottom); }
  TRect HBar() const { const TRect c = Client(); return Rect(c.Left, c.Bottom, c.Right, c.Bottom + 16); }
  TRect Corner() const { const TRect c = Client(); return Rect(c.Right, c.Bottom, c.Right + 16, c.Bottom + 16); }

  // The window's surface as it must look: the non-client area whole, and where a child shows inside the client
  // area (a child's client, inside its own border), the child's colour; no child's colour anywhere outside.
  void ExpectClipped(const char* step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(NonClientDifferences(top), "");
    TRect window;
    GetWindowRect(top, &window);
    for (const TPaintedChild& c : children) {
      if (!IsWindowVisible(c.Wnd)) continue;
      // The part of its client area inside every ancestor's shows the child, less what its own children cover;
      // outside the window's client area it never shows (NonClientDifferences above has the exact frame).
      TRect inside = ClientOnSurface(c.Wnd);
      for (HWND a = GetParent(c.Wnd); a; a = GetParent(a)) IntersectRect(inside, inside, ClientOnSurface(a));
      std::vector<TRect> covers;
      for (const TPaintedChild& g : children)
        if (GetParent(g.Wnd) == c.Wnd) covers.push_back(WindowOnSurface(g.Wnd));
      int wrong = 0;
      for (int y = inside.Top; y < inside.Bottom; ++y)
        for (int x = inside.Left; x < inside.Right; ++x) {
          const bool covered = std::any_of(covers.begin(), covers.end(), [&](const TRect& r) { return r.Contains({x, y}); });
          if (!covered && Pixel(top, x, y) != c.Colour) ++wrong;
        }
      EXPECT_EQ(wrong, 0) << "pixels not of the child's colour #" << std::hex << int(c.Colour);
    }
    // The colours of the parts the children lie under: the sizing corner plain face, the bars' tracks dithered,
    // the right and bottom border's outer line the dark shadow of a raised edge.
    const TRect corner = Corner();
    for (int y = corner.Top; y < corner.Bottom; ++y)
      for (int x = corner.Left; x < corner.Right; ++x) ASSERT_EQ(Pixel(top, x, y), Sys(COLOR_BTNFACE)) << x << ", " << y;
    // Points of the tracks just before the far arrows (the thumbs are at the near ends).
    for (const TPoint m : {TPoint{VBar().Left + 8, VBar().Bottom - 20}, TPoint{HBar().Right - 20, HBar().Top + 8}}) {
      const TColor a = Pixel(top, m.X, m.Y), b = Pixel(top, m.X + 1, m.Y);
      EXPECT_TRUE((a == Sys(COLOR_BTNHIGHLIGHT) && b == Sys(COLOR_BTNFACE)) ||
                  (b == Sys(COLOR_BTNHIGHLIGHT) && a == Sys(COLOR_BTNFACE)))
          << "the track at " << m.X << ", " << m.Y;
    }
    for (int y = 30; y < window.Height(); ++y) ASSERT_EQ(Pixel(top, window.Width() - 1, y), Sys(COLOR_3DDKSHADOW)) << y;
    for (int x = 0; x < window.Width(); ++x) ASSERT_EQ(Pixel(top, x, window.Height() - 1), Sys(COLOR_3DDKSHADOW)) << x;
  }

  HWND top = nullptr;
  TSpy* topSpy = nullptr;
  HWND wide = nullptr;
  std::vector<TPaintedChild> children;
  std::vector<TSpy*> childSpies;
};

TEST_F(ChildClipTest, TheNonClientAreaStaysWholeAndChildrenInsideTheClientArea) {
  ExpectClipped("shown");
  struct TCase {
    const char* Step;
    std::function<void(HWND)> Do;
  } cases[] = {
      {"shrunk", [](HWND w) { SetWindowPos(w, nullptr, 0, 0, 200, 150, SWP_NOMOVE | SWP_NOZORDER); }},
      {"shrunk further", [](HWND w) { SetWindowPos(w, nullptr, 0, 0, 150, 110, SWP_NOMOVE | SWP_NOZORDER); }},
      {"grown again", [](HWND w) { SetWindowPos(w, nullptr, 0, 0, kW, kH, SWP_NOMOVE | SWP_NOZORDER); }},
      {"minimised and restored",
       [](HWND w) {
         ShowWindow(w, SW_MINIMIZE);
         ShowWindow(w, SW_RESTORE);
       }},
      {"scrolled with the children",
       [](HWND w) { ScrollWindowEx(w, -30, -40, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE | SW_ERASE | SW_SCROLLCHILDREN); }},
      {"scrolled back", [](HWND w) { ScrollWindow(w, 30, 40, nullptr, nullptr); }},
      {"frame redrawn", [](HWND w) { RedrawWindow(w, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW); }},
  };
  for (const TCase& c : cases) {
    c.Do(top);
    Pump();
    ExpectClipped(c.Step);
  }
}

TEST_F(ChildClipTest, AChildMovedOrHiddenUnderTheFrameLeavesTheFrameAlone) {
  // The frame was never under the child: what the child leaves is inside the client area only.
  for (const std::function<void()>& change : std::vector<std::function<void()>>{
           [&] { SetWindowPos(wide, nullptr, 25, 15, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
           [&] { ShowWindow(wide, SW_HIDE); },
           [&] { ShowWindow(wide, SW_SHOW); }}) {
    topSpy->Clear();
    for (TSpy* s : childSpies) s->Clear();
    change();
    Pump();
    EXPECT_EQ(topSpy->Count(WM_NCPAINT, top), 0);
    int paints = topSpy->Count(WM_PAINT);
    for (TSpy* s : childSpies) paints += s->Count(WM_PAINT);
    EXPECT_GT(paints, 0) << "the client area is painted";
    ExpectClipped("after the change");
  }
}

TEST_F(ChildClipTest, DrawingThroughAChildsDcsStaysInsideTheParentsClientArea) {
  // A child drawing on its whole window (frame included) and on its whole client area, outside painting.
  for (const TPaintedChild& c : children) {
    HDC dc = GetWindowDC(c.Wnd);
    TRect r;
    GetWindowRect(c.Wnd, &r);
    r = Rect(0, 0, r.Width(), r.Height());
    HBRUSH b = CreateSolidBrush(COLORREF(c.Colour));
    FillRect(dc, &r, b);
    ReleaseDC(c.Wnd, dc);
    dc = GetDC(c.Wnd);
    FillRect(dc, &r, b);
    ReleaseDC(c.Wnd, dc);
    DeleteObject(b);
  }
  EXPECT_EQ(NonClientDifferences(top), "");
  // What a child may draw on: never outside the window's client area.
  for (const TPaintedChild& c : children) {
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    for (DWORD flags : {DWORD(0), DWORD(DCX_WINDOW)}) {
      GetVisibleRgn(c.Wnd, rgn, flags);
      const TPoint o = flags ? WindowOriginOnSurface(c.Wnd) : ClientOriginOnSurface(c.Wnd);
      OffsetRgn(rgn, o.X, o.Y);
      TRect box;
      if (GetRgnBox(rgn, &box) == NULLREGION) continue;
      TRect within;
      IntersectRect(within, box, Client());
      EXPECT_EQ(within, box) << "flags " << flags;
    }
    DeleteObject(rgn);
  }
  // What the window's own frame may be drawn on: all of it, children or not.
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  GetVisibleRgn(top, rgn, DCX_WINDOW);
  for (const TRect& part : {VBar(), HBar(), Corner()})
    for (TPoint p : {part.TopLeft(), TPoint{part.Right - 1, part.Bottom - 1}})
      EXPECT_TRUE(PtInRegion(rgn, p.X, p.Y)) << p.X << ", " << p.Y;
  DeleteObject(rgn);
}

TEST_F(ChildClipTest, TheMouseOverTheFrameOrABarGoesToTheWindowNotToAChildUnderIt) {
  const TRect c = Client();
  // Each point lies in the window's non-client area over a child (or a grandchild) that reaches there.
  struct TCase {
    const char* Where;
    TPoint Window;
    LRESULT Hit;
  } cases[] = {
      {"vertical bar over the wide child", {c.Right + 8, c.Top + 30}, HTVSCROLL},
      {"vertical bar over the grandchild", {c.Right + 8, c.Top + 20}, HTVSCROLL},
      {"vertical bar over the child wholly under it", {c.Right + 8, c.Top + 95}, HTVSCROLL},
      {"horizontal bar over the tall child", {c.Left + 60, c.Bottom + 8}, HTHSCROLL},
      {"bottom border over the tall child", {c.Left + 60, kH - 2}, HTBOTTOM},
      {"right border over the wide child", {kW - 2, c.Top + 30}, HTRIGHT},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Where);
    const TPoint screen{kX + k.Window.X, kY + k.Window.Y};
    EXPECT_EQ(WindowFromPoint(screen), top);
    TPoint client = screen;
    ScreenToClient(top, &client);
    EXPECT_EQ(ChildWindowFromPoint(top, client), top);
    EXPECT_EQ(SendMessageA(top, WM_NCHITTEST, 0, MakeLParam(screen.X, screen.Y)), k.Hit);
    for (TSpy* s : childSpies) s->Clear();
    D->AdvanceClock(1000);
    D->MouseMove(screen.X, screen.Y);
    Pump();
    for (TSpy* s : childSpies) EXPECT_EQ(s->Count(WM_MOUSEMOVE) + s->Count(WM_NCMOUSEMOVE), 0);
  }
  // A click on the vertical bar's down arrow, over the child under the sizing corner, is the bar's.
  for (TSpy* s : childSpies) s->Clear();
  topSpy->Clear();
  D->AdvanceClock(1000);
  D->Click(kX + c.Right + 8, kY + c.Bottom - 8);
  Pump();
  for (TSpy* s : childSpies) EXPECT_EQ(s->Count(WM_LBUTTONDOWN) + s->Count(WM_NCLBUTTONDOWN), 0);
  const auto presses = topSpy->Entries(WM_NCLBUTTONDOWN, top);
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0].W, WPARAM(HTVSCROLL));
  const auto scrolls = topSpy->Entries(WM_VSCROLL, top);
  ASSERT_FALSE(scrolls.empty());
  EXPECT_EQ(LoWord(scrolls[0].W), SB_LINEDOWN);
}

}  // namespace
}  // namespace vcl::test
