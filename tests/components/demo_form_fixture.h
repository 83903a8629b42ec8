// The demo's main form, loaded from its built-in description and shown on the headless display, for the tests of
// the demo's place; and the place's client pixels as the form's window surface holds them.
#pragma once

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
  TForm1* Form = nullptr;
};

}  // namespace Velmorin::test
