// The classic form scaling: a description laid out at one resolution read at another when Scaled is True (bounds,
// constraints, fonts, client size, scroll ranges and positions), kept in pixels when Scaled is False; controls made
// in code left alone; ScaleBy for programs that ask.
#include <limits>
#include <memory>
#include <string>

#include "base/muldiv.h"
#include "classes/reader.h"
#include "controls/button.h"
#include "controls/forms.h"
#include "controls/screen_mouse.h"
#include "controls_test_support.h"

namespace vcl::test {
namespace {

// A form description stored at Ppi with Scaled as given: a 400 x 300 client (at the frame of that resolution), a
// scroll box with a hand-set range scrolled to 60 and a minimum size, a button with a font of its own.
std::string Description(int Ppi, bool Scaled, int Width, int Height, int Scale) {
  auto px = [&](int v) { return std::to_string(v * Scale); };
  return "object Form1: TForm\n  Left = 50\n  Top = 40\n  Width = " + std::to_string(Width) +
         "\n  Height = " + std::to_string(Height) +
         "\n  Font.Height = -" + px(11) + "\n  Font.Name = 'Tahoma'\n  PixelsPerInch = " + std::to_string(Ppi) +
         "\n  TextHeight = " + px(13) + (Scaled ? "" : "\n  Scaled = False") +
         "\n  object Box: TScrollBox\n    Left = " + px(10) + "\n    Top = " + px(20) + "\n    Width = " + px(200) +
         "\n    Height = " + px(100) + "\n    Constraints.MinWidth = " + px(150) +
         "\n    HorzScrollBar.Range = " + px(500) + "\n    HorzScrollBar.Position = " + px(60) +
         "\n    object Button: TButton\n      Left = " + px(5) + "\n      Top = " + px(7) + "\n      Width = " +
         px(75) + "\n      Height = " + px(25) + "\n      Font.Height = -" + px(13) +
         "\n      ParentFont = False\n    end\n  end\nend\n";
}

struct TRead {
  std::unique_ptr<TForm> Form;
  TScrollBox* Box = nullptr;
  TButton* Button = nullptr;
};

TRead ReadAt(const std::string& Text) {
  TRead r;
  r.Form.reset(new TForm(nullptr));
  ReadRootComponent(Text, r.Form.get());
  r.Box = dynamic_cast<TScrollBox*>(r.Form->FindComponent("Box"));
  r.Button = dynamic_cast<TButton*>(r.Form->FindComponent("Button"));
  return r;
}

class ScalingTest : public ::testing::Test {
 protected:
  void TearDown() override { Pump(); }
};

// The layout stored at 96 (Width 408 x Height 327 is a 400 x 300 client in the 4-px frame with the 19-px caption)
// read at the display's resolution.
struct TScaleCase {
  int Dpi;
  int ClientWidth, ClientHeight, Width, Height;
};

class ScaledReadTest : public ScalingTest, public ::testing::WithParamInterface<TScaleCase> {};

TEST_P(ScaledReadTest, EverySizeOfTheDescriptionScalesByTheRatio) {
  const TScaleCase& k = GetParam();
  const THeadlessDpiScope dpi(Display(), k.Dpi);
  TRead r = ReadAt(Description(96, true, 408, 327, 1));
  auto at = [&](int v) { return MulDiv(v, k.Dpi, 96); };
  TForm& f = *r.Form;
  EXPECT_EQ(f.ClientWidth(), k.ClientWidth);
  EXPECT_EQ(f.ClientHeight(), k.ClientHeight);
  EXPECT_EQ(f.Width(), k.Width);
  EXPECT_EQ(f.Height(), k.Height);
  EXPECT_EQ(f.Left(), 50) << "the desktop's position stays";
  EXPECT_EQ(f.Top(), 40);
  EXPECT_EQ(f.Font()->Height(), -at(11));
  EXPECT_EQ(f.PixelsPerInch(), k.Dpi) << "now laid out at the screen's resolution";
  EXPECT_EQ(f.TextHeight(), at(13));
  ASSERT_TRUE(r.Box && r.Button);
  // Each edge is scaled, so that controls that meet still meet.
  EXPECT_EQ(r.Box->BoundsRect(), Rect(at(10), at(20), at(210), at(120)));
  EXPECT_EQ(r.Box->Constraints()->MinWidth(), at(150));
  EXPECT_EQ(r.Box->HorzScrollBar()->Range(), at(500));
  EXPECT_EQ(r.Box->HorzScrollBar()->Position(), at(60));
  EXPECT_EQ(r.Box->Font()->Height(), -at(11)) << "the parent's font, scaled";
  EXPECT_EQ(r.Button->BoundsRect(), Rect(at(5), at(7), at(80), at(32)));
  EXPECT_EQ(r.Button->Font()->Height(), -at(13)) << "its own font, scaled";
}

INSTANTIATE_TEST_SUITE_P(Resolutions, ScaledReadTest,
                         ::testing::Values(TScaleCase{96, 400, 300, 408, 327}, TScaleCase{120, 500, 375, 510, 409},
                                           TScaleCase{144, 600, 450, 612, 491}, TScaleCase{192, 800, 600, 816, 654}),
                         [](const auto& info) { return std::to_string(info.param.Dpi) + "dpi"; });

TEST_F(ScalingTest, ScaledFalseKeepsEveryPixel) {
  const THeadlessDpiScope dpi(Display(), 192);
  TRead r = ReadAt(Description(96, false, 408, 327, 1));
  EXPECT_EQ(r.Form->Width(), 408);
  EXPECT_EQ(r.Form->Height(), 327);
  EXPECT_EQ(r.Form->Font()->Height(), -11);
  EXPECT_EQ(r.Form->PixelsPerInch(), 96) << "still the layout's own";
  EXPECT_EQ(r.Box->BoundsRect(), Bounds(10, 20, 200, 100));
  EXPECT_EQ(r.Box->HorzScrollBar()->Range(), 500);
  EXPECT_EQ(r.Button->BoundsRect(), Bounds(5, 7, 75, 25));
  EXPECT_EQ(r.Button->Font()->Height(), -13);
}

TEST_F(ScalingTest, ADescriptionStoredAt192ReadAt96Shrinks) {
  const THeadlessDpiScope dpi(Display(), 96);
  // An 800 x 600 client in the 192-dpi frame (8-px sides, 38-px caption).
  TRead r = ReadAt(Description(192, true, 816, 654, 2));
  EXPECT_EQ(r.Form->ClientWidth(), 400);
  EXPECT_EQ(r.Form->ClientHeight(), 300);
  EXPECT_EQ(r.Form->Width(), 408);
  EXPECT_EQ(r.Form->Height(), 327);
  EXPECT_EQ(r.Form->Font()->Height(), -11);
  EXPECT_EQ(r.Form->PixelsPerInch(), 96);
  EXPECT_EQ(r.Box->BoundsRect(), Bounds(10, 20, 200, 100));
  EXPECT_EQ(r.Box->Constraints()->MinWidth(), 150);
  EXPECT_EQ(r.Box->HorzScrollBar()->Range(), 500);
  EXPECT_EQ(r.Box->HorzScrollBar()->Position(), 60);
  EXPECT_EQ(r.Button->BoundsRect(), Bounds(5, 7, 75, 25));
  EXPECT_EQ(r.Button->Font()->Height(), -13);
}

TEST_F(ScalingTest, ABadStoredResolutionScalesNothing) {
  const THeadlessDpiScope dpi(Display(), 192);
  for (int ppi : {0, -96}) {
    TRead r = ReadAt(Description(ppi, true, 408, 327, 1));
    EXPECT_EQ(r.Form->Width(), 408) << ppi;
    EXPECT_EQ(r.Box->BoundsRect(), Bounds(10, 20, 200, 100)) << ppi;
  }
}

TEST_F(ScalingTest, SizesBeyondTheIntRangeAfterScalingAreClamped) {
  const THeadlessDpiScope dpi(Display(), 192);
  // Stored at 1 dpi: every size times 192; the box's left edge, 20,000,000, reaches past the int range.
  TRead r = ReadAt("object Form1: TForm\n  Width = 408\n  Height = 327\n  PixelsPerInch = 1\n"
                   "  object Box: TScrollBox\n    Left = 20000000\n    Top = 1\n    Width = 100\n"
                   "    Height = 50\n  end\nend\n");
  EXPECT_EQ(r.Box->Left(), std::numeric_limits<int>::max());
  EXPECT_EQ(r.Box->Width(), 0) << "its far edge clamped as well";
  EXPECT_EQ(r.Box->Top(), 192);
  EXPECT_EQ(r.Box->Height(), 50 * 192);
}

TEST_F(ScalingTest, ControlsMadeInCodeAreNotScaled) {
  const THeadlessDpiScope dpi(Display(), 192);
  std::unique_ptr<TForm> form(new TForm(nullptr));
  EXPECT_EQ(form->PixelsPerInch(), 192);
  form->SetBounds(50, 40, 408, 327);
  auto* button = new TButton(form.get());
  button->SetParent(form.get());
  button->SetBounds(5, 7, 75, 25);
  form->Show();
  Pump();
  EXPECT_EQ(form->Width(), 408);
  EXPECT_EQ(button->BoundsRect(), Bounds(5, 7, 75, 25));
}

TEST_F(ScalingTest, ScaleByScalesSizesAndChildrenAndKeepsItsOwnPlace) {
  const THeadlessDpiScope dpi(Display(), 96);
  TRead r = ReadAt(Description(96, true, 408, 327, 1));
  r.Box->ScaleBy(3, 2);
  EXPECT_EQ(r.Box->BoundsRect(), Bounds(10, 20, 300, 150));
  EXPECT_EQ(r.Box->Constraints()->MinWidth(), 225);
  EXPECT_EQ(r.Box->HorzScrollBar()->Range(), 750);
  EXPECT_EQ(r.Button->BoundsRect(), Bounds(8, 11, 112, 37)) << "edges 7.5 and 10.5 round away from zero";
  EXPECT_EQ(r.Button->Font()->Height(), -20);
  // A form keeps its place and frame; its client scales.
  r.Form->ScaleBy(1, 2);
  EXPECT_EQ(r.Form->Left(), 50);
  EXPECT_EQ(r.Form->ClientWidth(), 200);
  EXPECT_EQ(r.Form->ClientHeight(), 150);
  EXPECT_EQ(r.Box->BoundsRect(), Bounds(5, 10, 150, 75));
}

}  // namespace
}  // namespace vcl::test
