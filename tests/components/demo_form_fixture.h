// The demo's main form, loaded from its built-in description and shown on the headless display, for the tests of
// the demo's place; and the place's client pixels as the form's window surface holds them.
#pragma once

#include <vector>

#include "Unit1.h"
#include "component_fixture.h"

namespace Velmorin::test {

class TDemoFormFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Register();
    Form = new TForm1(nullptr);
    Form->Show();
    Pump();
  }
  void TearDown() override {
    delete Form;
    Pump();
  }
  // A pixel of the place's client area as the form's window surface holds it.
  TColor PlacePixel(int X, int Y) const {
    const TPoint screen = Form->HierarchyPlace1->ClientToScreen({X, Y});
    TRect window;
    GetWindowRect(Form->Handle(), &window);
    return Display().SurfaceColor(Form->Handle(), screen.X - window.Left, screen.Y - window.Top);
  }
  // Every pixel of the form's window as presented, row by row.
  std::vector<TColor> Picture() const {
    TRect window;
    GetWindowRect(Form->Handle(), &window);
    std::vector<TColor> pixels;
    for (int y = 0; y < window.Height(); ++y)
      for (int x = 0; x < window.Width(); ++x) pixels.push_back(Display().PresentedColor(Form->Handle(), x, y));
    return pixels;
  }
  // How many pixels of the form's window change when it is all painted afresh.
  int ChangedByAFreshRepaint() const {
    const std::vector<TColor> settled = Picture();
    RedrawWindow(Form->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    const std::vector<TColor> fresh = Picture();
    int different = 0;
    for (std::size_t i = 0; i < settled.size(); ++i) different += settled[i] != fresh[i] ? 1 : 0;
    return different;
  }
  TForm1* Form = nullptr;
};

}  // namespace Velmorin::test
