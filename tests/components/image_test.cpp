// The place's snapshot (GetImage): exactly the client area as the window shows it, from (0, 0), for every border
// style and scroll position, painted anew on every call.
#include "demo_form_fixture.h"
#include "graphics/canvas_scope.h"

namespace Velmorin::test {
namespace {

class TImageTest : public TDemoFormFixture {
 protected:
  void SetUp() override {
    TDemoFormFixture::SetUp();
    Place = Form->HierarchyPlace1;
  }
  // The snapshot against the window, pixel by pixel; gives the number of differing pixels.
  int DifferencesFromTheWindow(TBitmap& Image) const {
    int differences = 0;
    for (int y = 0; y < Image.Height(); ++y)
      for (int x = 0; x < Image.Width(); ++x)
        if (Image.Canvas()->Pixels(x, y) != PlacePixel(x, y)) ++differences;
    return differences;
  }
  THierarchyPlace* Place = nullptr;
};

struct TBorderCase {
  const char* Name;
  TBorderStyle Style;
  bool Ctl3D;
  DWORD StyleBit;  // what the window then has: WS_EX_CLIENTEDGE in the extended style, WS_BORDER, or neither
};
const TBorderCase kBorders[] = {{"sunken edge", bsSingle, true, WS_EX_CLIENTEDGE},
                                {"plain border", bsSingle, false, WS_BORDER},
                                {"no border", bsNone, true, 0}};

TEST_F(TImageTest, HoldsExactlyTheClientAreaForEveryBorderAndScrollPosition) {
  for (const TBorderCase& c : kBorders) {
    Place->SetCtl3D(c.Ctl3D);
    Place->SetBorderStyle(c.Style);
    Pump();
    const DWORD style = DWORD(GetWindowLongA(Place->Handle(), GWL_STYLE));
    const DWORD exStyle = DWORD(GetWindowLongA(Place->Handle(), GWL_EXSTYLE));
    if (c.StyleBit == WS_EX_CLIENTEDGE) EXPECT_TRUE(exStyle & WS_EX_CLIENTEDGE) << c.Name;
    else if (c.StyleBit == WS_BORDER) EXPECT_TRUE((style & WS_BORDER) && !(exStyle & WS_EX_CLIENTEDGE)) << c.Name;
    else EXPECT_FALSE((style & WS_BORDER) || (exStyle & WS_EX_CLIENTEDGE)) << c.Name;
    for (int scrolled = 0; scrolled < 2; ++scrolled) {
      if (scrolled) {
        Place->HorzScrollBar()->SetPosition(Place->HorzScrollBar()->Range() / 4);
        Place->VertScrollBar()->SetPosition(Place->VertScrollBar()->Range() / 4);
        Pump();
      }
      std::unique_ptr<TBitmap> image(Place->GetImage());
      ASSERT_EQ(image->Width(), Place->ClientWidth()) << c.Name;
      ASSERT_EQ(image->Height(), Place->ClientHeight()) << c.Name;
      // The last row and column are client content (a white background or a box), not frame.
      EXPECT_EQ(DifferencesFromTheWindow(*image), 0) << c.Name << (scrolled ? ", scrolled" : "");
    }
    Place->HorzScrollBar()->SetPosition(0);
    Place->VertScrollBar()->SetPosition(0);
  }
}

TEST_F(TImageTest, IsPaintedAnewOnEveryCallAndKeepsThePlacesBrush) {
  Place->SetColor(clYellow);
  Pump();
  std::unique_ptr<TBitmap> first(Place->GetImage());
  EXPECT_EQ(first->Canvas()->Brush()->Color(), clYellow);
  EXPECT_EQ(first->Canvas()->Pixels(1, 1), clYellow);
  Form->HierarchyMember13->SetLeft(0);
  Form->HierarchyMember13->SetTop(0);
  Place->Refresh();  // at run time a move leaves the old connectors on the window until the place repaints
  Pump();
  std::unique_ptr<TBitmap> second(Place->GetImage());
  EXPECT_NE(first->Handle(), second->Handle());
  EXPECT_EQ(second->Canvas()->Pixels(3, 3), kCream);
  EXPECT_NE(first->Canvas()->Pixels(3, 3), kCream);
  EXPECT_EQ(DifferencesFromTheWindow(*second), 0);
  EXPECT_EQ(Place->PlaceCanvas()->LockCount(), 0);
}

TEST_F(TImageTest, AClientAreaOfZeroGivesAnEmptyBitmap) {
  Place->SetHeight(4);  // the sunken edge takes all of it
  Pump();
  ASSERT_EQ(Place->ClientHeight(), 0);
  std::unique_ptr<TBitmap> image(Place->GetImage());
  EXPECT_TRUE(image->Empty());
  EXPECT_EQ(image->Handle(), nullptr);
}

}  // namespace
}  // namespace Velmorin::test
