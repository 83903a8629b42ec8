// The demo's main form as its built-in description makes it: the components, their links and the picture.
#include <fstream>
#include <functional>
#include <sstream>

#include "classes/writer.h"
#include "demo_form_fixture.h"
#include "nonclient.h"

namespace Velmorin::test {
namespace {

using TDemoFormTest = TDemoFormFixture;

TEST_F(TDemoFormTest, LoadsEveryComponentWithItsLinks) {
  THierarchyPlace* place = Form->HierarchyPlace1;
  // ASSERT instead of EXPECT, because the checks below go through this pointer.
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->Parent(), Form);
  EXPECT_EQ(Form->Label1->Parent(), Form);
  EXPECT_EQ(Form->Button2->Parent(), Form);
  // Stops here on a wrong count, so the loop never asks for a control past the end.
  ASSERT_EQ(place->ControlCount(), 13);
  for (int i = 0; i < 13; ++i)
    EXPECT_EQ(place->Controls(i)->Name(), "HierarchyMember" + std::to_string(i + 1)) << "description order";
  // Member 7 comes before member 13 in the list, so its parent does not exist yet when the link is
  // read; the link has to be settled once both are made.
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
  // Together with the outer size of 538 x 379 checked further down, this fixes the frame at 8
  // pixels across and 27 down.
  EXPECT_EQ(Form->ClientWidth(), 530);
  EXPECT_EQ(Form->ClientHeight(), 352);
}

// The demo's stated values, written down here on their own rather than read back from the description.
struct TMemberRow {
  const char* Name;
  // Compared with the member's own bounds, which shift when the place scrolls, so the values hold
  // only while both scroll positions are 0.
  int Left, Top, Width, Height;
  const char* ParentMember;  // nullptr: none
  bool SimpleCaption;
  const char* Caption;
  TColor Color;
  bool WhiteFont;  // its own white font instead of the place's
};

// A TColor keeps red in the lowest byte, then green, then blue: 0x0000FFFF is red plus green,
// which is yellow.
constexpr TColor kYellow = 0x0000FFFF, kRed = 0x000000FF;

// Row i is compared with Controls(i), so the rows must stay in the order in which the description
// lists the members. The scroll ranges tested below also follow from these boxes.
const TMemberRow kMembers[] = {
    {"HierarchyMember1", 320, 264, 100, 24, nullptr, true, "HierarchyMember1", kYellow, false},
    {"HierarchyMember2", 216, 312, 100, 24, "HierarchyMember1", true, "HierarchyMember2", kYellow, false},
    {"HierarchyMember3", 424, 312, 100, 24, "HierarchyMember1", true, "HierarchyMember3", kYellow, false},
    {"HierarchyMember4", 255, 384, 100, 24, "HierarchyMember2", true, "HierarchyMember4", kRed, true},
    {"HierarchyMember5", 255, 414, 100, 24, "HierarchyMember4", true, "HierarchyMember5", kRed, true},
    {"HierarchyMember6", 384, 400, 100, 41, "HierarchyMember3", false,
     "HierarchyMember6 has got some text to show off...", kYellow, false},
    {"HierarchyMember7", 152, 56, 100, 24, "HierarchyMember13", true, "TPersistent", kCream, false},
    {"HierarchyMember8", 152, 96, 100, 24, "HierarchyMember7", true, "TComponent", kCream, false},
    {"HierarchyMember9", 152, 136, 100, 24, "HierarchyMember8", true, "TControl", kCream, false},
    {"HierarchyMember10", 320, 136, 100, 24, "HierarchyMember9", true, "TGraphicControl", kCream, false},
    {"HierarchyMember11", 320, 200, 100, 24, "HierarchyMember10", true, "THierarchyMember", kCream, false},
    {"HierarchyMember12", 16, 192, 100, 57, "HierarchyMember9", false,
     "TWinControl class and all the windowed controls derived from it.", kCream, false},
    {"HierarchyMember13", 152, 16, 100, 24, nullptr, true, "TObject", kCream, false},
};

void ExpectBounds(const TControl* Control, int Left, int Top, int Width, int Height) {
  EXPECT_EQ(Control->BoundsRect(), Bounds(Left, Top, Width, Height)) << Control->Name();
}

// The font of the form, the place and every member that takes the place's: Tahoma, 11 pixels, ANSI, no style.
void ExpectDemoFont(const TFont* Font, TColor Color, const std::string& Whose) {
  EXPECT_EQ(Font->Name(), "Tahoma") << Whose;
  // The sign matters: in Windows fonts a negative height asks for the character height, a positive
  // one for the whole cell.
  EXPECT_EQ(Font->Height(), -11) << Whose;
  EXPECT_EQ(Font->Charset(), ANSI_CHARSET) << Whose;
  EXPECT_EQ(Font->Color(), Color) << Whose;
  EXPECT_TRUE(Font->Style().Empty()) << Whose;
}

TEST_F(TDemoFormTest, EveryComponentHasTheStatedValues) {
  EXPECT_EQ(Form->Name(), "Form1");
  ExpectBounds(Form, 128, 97, 538, 379);
  EXPECT_EQ(Form->Caption(), "Form1");
  EXPECT_EQ(Form->Color(), clBtnFace);
  ExpectDemoFont(Form->Font(), clWindowText, "Form1");

  ASSERT_NE(Form->Label1, nullptr);
  EXPECT_EQ(Form->Label1->Name(), "Label1");
  EXPECT_EQ(Form->Label1->Parent(), Form);
  ExpectBounds(Form->Label1, 112, 304, 406, 39);
  // Compared byte for byte, with the blank before the first line end and the CR LF pairs, so the
  // text here and the description have to change together.
  EXPECT_EQ(Form->Label1->Caption(),
            "Velmorin package can be used to build the Hierarchy trees or other hierachies. \r\n"
            "You can build such a structure visually easily. Features include drag-and-drop,\r\n"
            "scrolling and ability to print the hierachy.");
  EXPECT_TRUE(Form->Label1->WordWrap());

  THierarchyPlace* place = Form->HierarchyPlace1;
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->Name(), "HierarchyPlace1");
  EXPECT_EQ(place->Parent(), Form);
  ExpectBounds(place, 16, 16, 497, 273);
  EXPECT_EQ(place->Color(), clWhite);
  EXPECT_FALSE(place->ParentColor());
  // The place's font has the same values as the form's, so only this flag shows that the place
  // holds a font of its own.
  EXPECT_FALSE(place->ParentFont());
  ExpectDemoFont(place->Font(), clWindowText, "HierarchyPlace1");
  EXPECT_EQ(place->TabOrder(), 0);
  EXPECT_EQ(place->VertexesPosition(), vpCenter);

  ASSERT_NE(Form->Button2, nullptr);
  EXPECT_EQ(Form->Button2->Name(), "Button2");
  EXPECT_EQ(Form->Button2->Parent(), Form);
  ExpectBounds(Form->Button2, 16, 304, 75, 25);
  EXPECT_EQ(Form->Button2->Caption(), "Print");
  EXPECT_EQ(Form->Button2->TabOrder(), 1);
  EXPECT_TRUE(Form->Button2->OnClick.Assigned());

  ASSERT_EQ(place->ControlCount(), int(std::size(kMembers)));
  for (int i = 0; i < int(std::size(kMembers)); ++i) {
    const TMemberRow& row = kMembers[i];
    // The place hands out plain controls; one of another class gives null here and ends the test
    // at the next line.
    auto* member = dynamic_cast<THierarchyMember*>(place->Controls(i));
    ASSERT_NE(member, nullptr) << row.Name;
    EXPECT_EQ(member->Name(), row.Name) << "description order";
    // The members sit in the place but are found by name through the form, and it must be the very
    // same object.
    EXPECT_EQ(member, Form->FindComponent(row.Name)) << row.Name;
    ExpectBounds(member, row.Left, row.Top, row.Width, row.Height);
    const THierarchyMember* parent = member->ParentMember();
    // A dash stands for "no parent" on both sides, so no string is built from a null pointer and a
    // failure stays readable: member 13 compares "-" with "-", member 7 compares
    // "HierarchyMember13" with the same name.
    EXPECT_EQ(parent ? parent->Name() : std::string("-"), row.ParentMember ? row.ParentMember : "-") << row.Name;
    EXPECT_EQ(member->SimpleCaption(), row.SimpleCaption) << row.Name;
    EXPECT_EQ(member->Caption(), row.Caption) << row.Name;
    EXPECT_EQ(member->Color(), row.Color) << row.Name;
    EXPECT_FALSE(member->ParentColor()) << row.Name;
    // Only members 4 and 5 have a font of their own; it differs from the place's in colour alone,
    // as the next line checks.
    EXPECT_EQ(member->ParentFont(), !row.WhiteFont) << row.Name;
    ExpectDemoFont(member->Font(), row.WhiteFont ? clWhite : clWindowText, row.Name);
  }
}

// Runs without the fixture, so it registers the classes itself, and it never shows the form.
TEST(TDemoFormDescription, WritingTheLoadedFormGivesItsDescriptionBack) {
  Register();
  std::unique_ptr<TForm1> form(new TForm1(nullptr));
  // If the file cannot be opened, no text is read and the comparison below fails instead of
  // passing unnoticed.
  std::ifstream file(VELMORIN_DEMO_DFM);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_EQ(WriteComponent(form.get()), text.str());
}

TEST_F(TDemoFormTest, BothScrollBarsShowWithTheMembersReach) {
  THierarchyPlace* place = Form->HierarchyPlace1;
  // The furthest right edge is member 3's: 424 + 100 = 524. The lowest bottom edge, for the
  // vertical range, is member 6's: 400 + 41 = 441.
  EXPECT_EQ(place->HorzScrollBar()->Range(), 524);
  EXPECT_EQ(place->VertScrollBar()->Range(), 441);
  const LONG style = GetWindowLongA(place->Handle(), GWL_STYLE);
  EXPECT_TRUE(style & WS_HSCROLL);
  EXPECT_TRUE(style & WS_VSCROLL);
  // 497 wide less a 2 pixel border on each side and a 16 pixel bar leaves 477; 273 high leaves 253
  // in the same way. Both ranges are larger, so both bars are needed.
  EXPECT_EQ(place->ClientWidth(), 477);
  EXPECT_EQ(place->ClientHeight(), 253);
}

TEST_F(TDemoFormTest, SettledWindowEqualsAFreshFullRepaint) {
  const HWND window = Form->Handle();
  TRect bounds;
  GetWindowRect(window, &bounds);
  // Two equally blank pictures would pass this check too, which is why single pixels are looked at
  // afterwards.
  EXPECT_EQ(ChangedByAFreshRepaint(), 0);
  // And it is a picture: the second tree's cream boxes and a connector between TObject and TPersistent.
  const TPoint origin = Form->HierarchyPlace1->ClientToScreen({0, 0});
  // Turns a point of the place's client area into one of the form's window: the origin is in
  // screen coordinates, so the window's corner is taken off.
  auto at = [&](int x, int y) { return Display().PresentedColor(window, origin.X - bounds.Left + x, origin.Y - bounds.Top + y); };
  EXPECT_EQ(at(160, 20), kCream);
  // TObject's box ends at y 40 and TPersistent's starts at 56, so 48 is halfway down the gap; x
  // 202 is the middle of both boxes, 152 + 50.
  EXPECT_EQ(at(202, 48), clBlack);
}

// Shrunk below its content, by the program, by a window manager or to nearly nothing, and minimised and restored,
// the form shows both scroll bars; its frame, bars and sizing corner are painted whole although the place and the
// Print button reach under them, and those show only inside the form's client area.
TEST_F(TDemoFormTest, ShrunkBelowItsContentTheFormKeepsItsFrameBarsAndCornerPainted) {
  const HWND window = Form->Handle();
  THierarchyPlace* place = Form->HierarchyPlace1;
  const TPoint start{place->HorzScrollBar()->Position(), place->VertScrollBar()->Position()};
  // The steps build on each other: each starts from the size and scroll the one before left, so
  // reordering or dropping one changes what the later ones test.
  struct TCase {
    const char* Step;
    std::function<void()> Do;
  } cases[] = {
      {"480 x 340 by the program", [&] { Form->SetBounds(Form->Left(), Form->Top(), 480, 340); }},
      {"302 x 202 by a window manager",
       [&] { Display().WindowManagerBounds(window, Bounds(Form->Left(), Form->Top(), 302, 202)); }},
      {"minimised and mapped again",
       [&] {
         // The minimising is worked off by the pump before the window is mapped again; otherwise
         // both would meet in one queue.
         ShowWindow(window, SW_MINIMIZE);
         Pump();
         Display().MapFromOutside(window);
       }},
      {"480 x 340 again", [&] { Form->SetBounds(Form->Left(), Form->Top(), 480, 340); }},
      // The place's window moves with the form's scroll, further under the frame.
      {"the form scrolled", [&] {
         Form->HorzScrollBar()->SetPosition(30);
         Form->VertScrollBar()->SetPosition(10);
         // Read back because a position beyond the range would be cut short, and the step would
         // then test a smaller scroll than it names.
         EXPECT_EQ(Form->HorzScrollBar()->Position(), 30);
         EXPECT_EQ(Form->VertScrollBar()->Position(), 10);
       }},
      {"the form scrolled back", [&] {
         Form->HorzScrollBar()->SetPosition(0);
         Form->VertScrollBar()->SetPosition(0);
       }},
      // The place scrolls its own pixels while part of it lies under the form's bar.
      {"the place scrolled", [&] {
         // Relative to the start position, like the pixel check in the loop: after this step that
         // check looks at 148, 12 instead of 160, 20.
         place->HorzScrollBar()->SetPosition(start.X + 12);
         place->VertScrollBar()->SetPosition(start.Y + 8);
         EXPECT_EQ(place->HorzScrollBar()->Position(), start.X + 12);
         EXPECT_EQ(place->VertScrollBar()->Position(), start.Y + 8);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Step);
    c.Do();
    Pump();
    // Has to come first: it repaints the whole window, so pixels left stale by the step show up
    // only here, and the checks below see the fresh paint.
    EXPECT_EQ(ChangedByAFreshRepaint(), 0);
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    // At 480 x 340 the frame leaves 472 x 313, while the label reaches to 518, 343, so neither
    // direction fits. The corner and hit tests below make sense only with both bars.
    ASSERT_TRUE((style & WS_HSCROLL) && (style & WS_VSCROLL));
    EXPECT_EQ(vcl::test::NonClientDifferences(window), "");
    const TRect client = vcl::test::ClientOnSurface(window);
    // The 16 x 16 square where the two bars meet. The ASSERT ends the test at the first wrong
    // pixel instead of reporting up to 256.
    for (int y = client.Bottom; y < client.Bottom + 16; ++y)
      for (int x = client.Right; x < client.Right + 16; ++x)
        ASSERT_EQ(Display().SurfaceColor(window, x, y), TColor(GetSysColor(COLOR_BTNFACE))) << "corner " << x << ", " << y;
    // A box of the place still shows inside the client area (the form scrolled by at most 30, 10).
    EXPECT_EQ(PlacePixel(160 - (place->HorzScrollBar()->Position() - start.X),
                         20 - (place->VertScrollBar()->Position() - start.Y)),
              kCream);
    // The form's bars over the place and the Print button are the form's.
    TRect bounds;
    // Fetched anew for every step, since the steps resize the window; the hit tests need screen
    // coordinates, and the client rectangle is relative to the window.
    GetWindowRect(window, &bounds);
    const TPoint overPlace{bounds.Left + client.Right + 8, bounds.Top + client.Top + 40};
    // At 480 x 340 the client area is 297 high, so this point is at 305, within the button's 304
    // to 329. At 302 x 202 it is at 167, where the place lies beneath the bar instead.
    const TPoint overButton{bounds.Left + client.Left + 40, bounds.Top + client.Bottom + 8};
    // The place and the button have windows of their own; the form's handle here shows that those
    // are cut off at its client area.
    for (const TPoint p : {overPlace, overButton}) EXPECT_EQ(WindowFromPoint(p), window);
    EXPECT_EQ(SendMessageA(window, WM_NCHITTEST, 0, MakeLParam(overPlace.X, overPlace.Y)), LRESULT(HTVSCROLL));
    EXPECT_EQ(SendMessageA(window, WM_NCHITTEST, 0, MakeLParam(overButton.X, overButton.Y)), LRESULT(HTHSCROLL));
  }
}

}  // namespace
}  // namespace Velmorin::test
