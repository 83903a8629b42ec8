// The demo's main form at high resolutions: its description, made at 96 dpi, comes out scaled on the headless
// display at 120, 144 and 192 dpi (window and client size, members' bounds, fonts, connectors) and as it always was
// at 96.
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "Unit1.h"
#include "base/muldiv.h"
#include "component_fixture.h"

namespace Velmorin::test {
namespace {

// What one member of the demo's place is, as read.
struct TMemberState {
  TRect Bounds;
  int FontHeight = 0;
  std::string ParentName;
};

struct TDemoState {
  TRect Window;
  int ClientWidth = 0, ClientHeight = 0;
  int FormFont = 0, PlaceFont = 0, LabelFont = 0;
  TRect Place, Label, Button;
  std::map<std::string, TMemberState> Members;
};

TDemoState StateOf(TForm1& form) {
  TDemoState s;
  GetWindowRect(form.Handle(), &s.Window);
  s.ClientWidth = form.ClientWidth();
  s.ClientHeight = form.ClientHeight();
  s.FormFont = form.Font()->Height();
  s.PlaceFont = form.HierarchyPlace1->Font()->Height();
  s.LabelFont = form.Label1->Font()->Height();
  s.Place = form.HierarchyPlace1->BoundsRect();
  s.Label = form.Label1->BoundsRect();
  s.Button = form.Button2->BoundsRect();
  THierarchyPlace& place = *form.HierarchyPlace1;
  for (int i = 0; i < place.ControlCount(); ++i) {
    auto* m = dynamic_cast<THierarchyMember*>(place.Controls(i));
    if (!m) continue;
    s.Members[m->Name()] = {m->BoundsRect(), m->Font()->Height(), m->ParentMember() ? m->ParentMember()->Name() : ""};
  }
  return s;
}

// The demo form made and shown at Dpi, its state read, the form gone again.
TDemoState DemoAt(int Dpi) {
  const THeadlessDpiScope dpi(Display(), Dpi);
  Register();
  std::unique_ptr<TForm1> form(new TForm1(nullptr));
  form->Show();
  Pump();
  TDemoState s = StateOf(*form);
  form.reset();
  Pump();
  return s;
}

// A length of the 96-dpi layout at Dpi, as the classic scaling rounds it; each edge is scaled, so a width may be
// one off the scaled width.
int At(int Dpi, int Pixels) { return MulDiv(Pixels, Dpi, 96); }

// HeightToo false: a control whose height its text decides (an AutoSize label's lines at the font's size).
void ExpectScaledRect(const TRect& Got, const TRect& At96, int Dpi, const std::string& What, bool HeightToo = true) {
  EXPECT_EQ(Got.Left, At(Dpi, At96.Left)) << What;
  EXPECT_EQ(Got.Top, At(Dpi, At96.Top)) << What;
  EXPECT_LE(std::abs(Got.Width() - At(Dpi, At96.Width())), 1) << What;
  if (HeightToo) {
    EXPECT_LE(std::abs(Got.Height() - At(Dpi, At96.Height())), 1) << What;
  }
}

// The demo's window at each resolution: the client size (530 x 352 at 96) scaled, plus the frame of the display
// (4-px sizing frame and a 19-px caption at 96, scaled the same way).
struct TWindowCase {
  int Dpi;
  int Width, Height, ClientWidth, ClientHeight;
};

class TDemoAtDpiTest : public ::testing::TestWithParam<TWindowCase> {};

TEST_P(TDemoAtDpiTest, WindowAndClientSizeScaleByTheRatio) {
  const TWindowCase& k = GetParam();
  const TDemoState s = DemoAt(k.Dpi);
  EXPECT_EQ(s.ClientWidth, k.ClientWidth);
  EXPECT_EQ(s.ClientHeight, k.ClientHeight);
  EXPECT_EQ(s.Window.Width(), k.Width);
  EXPECT_EQ(s.Window.Height(), k.Height);
  EXPECT_EQ(s.Window.Left, 128) << "a form's position is the desktop's, never scaled";
  EXPECT_EQ(s.Window.Top, 97);
}

TEST_P(TDemoAtDpiTest, ControlsBoundsAndFontHeightsScaleByTheRatio) {
  const int dpi = GetParam().Dpi;
  const TDemoState at96 = DemoAt(96), s = DemoAt(dpi);
  ExpectScaledRect(s.Place, at96.Place, dpi, "place");
  // The label sizes itself to its three lines, whose height is the font's at its scaled size (not a multiple of
  // the 13-px lines at 96): within a tenth of the ratio.
  ExpectScaledRect(s.Label, at96.Label, dpi, "label", false);
  EXPECT_NEAR(s.Label.Height(), At(dpi, at96.Label.Height()), At(dpi, at96.Label.Height()) / 10);
  ExpectScaledRect(s.Button, at96.Button, dpi, "button");
  EXPECT_EQ(at96.FormFont, -11);
  EXPECT_EQ(s.FormFont, -At(dpi, 11));
  EXPECT_EQ(s.PlaceFont, -At(dpi, 11));
  EXPECT_EQ(s.LabelFont, -At(dpi, 11)) << "a control with the parent's font follows it";
  ASSERT_EQ(s.Members.size(), 13u);
  for (const auto& [name, m] : s.Members) {
    ExpectScaledRect(m.Bounds, at96.Members.at(name).Bounds, dpi, name);
    EXPECT_EQ(m.FontHeight, -At(dpi, 11)) << name;
  }
}

TEST_P(TDemoAtDpiTest, ConnectorsMeetTheScaledBoxesByTheAnchorRules) {
  const int dpi = GetParam().Dpi;
  const THeadlessDpiScope scope(Display(), dpi);
  Register();
  std::unique_ptr<TForm1> form(new TForm1(nullptr));
  form->Show();
  Pump();
  THierarchyPlace& place = *form->HierarchyPlace1;
  ASSERT_EQ(place.VertexesPosition(), vpCenter);
  const TConnectorPicture picture(place);
  int lines = 0;
  for (int i = 0; i < place.ControlCount(); ++i) {
    auto* child = dynamic_cast<THierarchyMember*>(place.Controls(i));
    if (!child || !child->ParentMember()) continue;
    const THierarchyMember& parent = *child->ParentMember();
    // Centre to centre, each halved toward zero by the member's own scaled size.
    const TPoint from{parent.Left() + parent.Width() / 2, parent.Top() + parent.Height() / 2};
    const TPoint to{child->Left() + child->Width() / 2, child->Top() + child->Height() / 2};
    const auto visible = [&](TPoint p) {
      return p.X >= 0 && p.Y >= 0 && p.X < place.ClientWidth() && p.Y < place.ClientHeight();
    };
    if (visible(from)) {
      EXPECT_TRUE(picture.Black(from.X, from.Y)) << child->Name() << " starts at its parent";
    }
    const TPoint beforeEnd{to.X - (to.X > from.X) + (to.X < from.X), to.Y - (to.Y > from.Y) + (to.Y < from.Y)};
    if (visible(beforeEnd)) {
      bool reached = false;
      for (int d = -1; d <= 1 && !reached; ++d)
        reached = picture.Black(beforeEnd.X + d, beforeEnd.Y) || picture.Black(beforeEnd.X, beforeEnd.Y + d);
      EXPECT_TRUE(reached) << child->Name() << " reaches its own centre";
      ++lines;
    }
  }
  EXPECT_GE(lines, 4) << "some connectors end in view at every resolution";
  form.reset();
  Pump();
}

INSTANTIATE_TEST_SUITE_P(Resolutions, TDemoAtDpiTest,
                         ::testing::Values(TWindowCase{96, 538, 379, 530, 352},
                                           // 5-px frame, 24-px caption
                                           TWindowCase{120, 673, 474, 663, 440},
                                           // 6-px frame, 29-px caption (28.5 rounded away from zero)
                                           TWindowCase{144, 807, 569, 795, 528},
                                           // 8-px frame, 38-px caption
                                           TWindowCase{192, 1076, 758, 1060, 704}),
                         [](const auto& info) { return std::to_string(info.param.Dpi) + "dpi"; });

}  // namespace
}  // namespace Velmorin::test
