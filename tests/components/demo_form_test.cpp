// The demo's main form as its built-in description makes it: the components, their links and the picture.
#include <fstream>
#include <sstream>

#include "classes/writer.h"
#include "demo_form_fixture.h"

namespace Velmorin::test {
namespace {

using TDemoFormTest = TDemoFormFixture;

TEST_F(TDemoFormTest, LoadsEveryComponentWithItsLinks) {
  THierarchyPlace* place = Form->HierarchyPlace1;
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->Parent(), Form);
  EXPECT_EQ(Form->Label1->Parent(), Form);
  EXPECT_EQ(Form->Button2->Parent(), Form);
  ASSERT_EQ(place->ControlCount(), 13);
  for (int i = 0; i < 13; ++i)
    EXPECT_EQ(place->Controls(i)->Name(), "HierarchyMember" + std::to_string(i + 1)) << "description order";
  EXPECT_EQ(Form->HierarchyMember7->ParentMember(), Form->HierarchyMember13) << "named before it is listed";
  EXPECT_EQ(Form->HierarchyMember1->ParentMember(), nullptr);
  EXPECT_EQ(Form->HierarchyMember13->ParentMember(), nullptr);
  EXPECT_EQ(Form->HierarchyMember6->ParentMember(), Form->HierarchyMember3);
  EXPECT_FALSE(Form->HierarchyMember6->SimpleCaption());
  EXPECT_FALSE(Form->HierarchyMember12->SimpleCaption());
  EXPECT_EQ(Form->HierarchyMember4->Font()->Color(), clWhite);
  EXPECT_EQ(Form->HierarchyMember7->Color(), kCream);
  EXPECT_EQ(Form->Button2->Caption(), "Print");
  EXPECT_TRUE(Form->Button2->OnClick.Assigned());
  EXPECT_EQ(Form->ClientWidth(), 530);
  EXPECT_EQ(Form->ClientHeight(), 352);
}

TEST(TDemoFormDescription, WritingTheLoadedFormGivesItsDescriptionBack) {
  Register();
  std::unique_ptr<TForm1> form(new TForm1(nullptr));
  std::ifstream file(VELMORIN_DEMO_DFM);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_EQ(WriteComponent(form.get()), text.str());
}

TEST_F(TDemoFormTest, BothScrollBarsShowWithTheMembersReach) {
  THierarchyPlace* place = Form->HierarchyPlace1;
  EXPECT_EQ(place->HorzScrollBar()->Range(), 524);
  EXPECT_EQ(place->VertScrollBar()->Range(), 441);
  const LONG style = GetWindowLongA(place->Handle(), GWL_STYLE);
  EXPECT_TRUE(style & WS_HSCROLL);
  EXPECT_TRUE(style & WS_VSCROLL);
  EXPECT_EQ(place->ClientWidth(), 477);
  EXPECT_EQ(place->ClientHeight(), 253);
}

TEST_F(TDemoFormTest, SettledWindowEqualsAFreshFullRepaint) {
  const HWND window = Form->Handle();
  TRect bounds;
  GetWindowRect(window, &bounds);
  auto picture = [&] {
    std::vector<TColor> pixels;
    for (int y = 0; y < bounds.Height(); ++y)
      for (int x = 0; x < bounds.Width(); ++x) pixels.push_back(Display().PresentedColor(window, x, y));
    return pixels;
  };
  const std::vector<TColor> settled = picture();
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  const std::vector<TColor> fresh = picture();
  ASSERT_EQ(settled.size(), fresh.size());
  int different = 0;
  for (std::size_t i = 0; i < settled.size(); ++i) different += settled[i] != fresh[i] ? 1 : 0;
  EXPECT_EQ(different, 0);
  // And it is a picture: the second tree's cream boxes and a connector between TObject and TPersistent.
  const TPoint origin = Form->HierarchyPlace1->ClientToScreen({0, 0});
  auto at = [&](int x, int y) { return Display().PresentedColor(window, origin.X - bounds.Left + x, origin.Y - bounds.Top + y); };
  EXPECT_EQ(at(160, 20), kCream);
  EXPECT_EQ(at(202, 48), clBlack);
}

}  // namespace
}  // namespace Velmorin::test
