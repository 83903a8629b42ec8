// Forms, labels and buttons: the outer size against the client size, a form class read from its built-in
// description (published fields, events, parent fonts), keyboard navigation, and the button's clicks and look.
#include "base/sysutils.h"
#include "classes/resources.h"
#include "controls/button.h"
#include "controls/label.h"
#include "controls/screen_mouse.h"
#include "controls_test_support.h"

namespace vcl::test {

// A form class with a description of its own, declared the way a program's main form is.
class TTestForm1 : public TForm {
  VCL_CLASS(TTestForm1, TForm)
 public:
  // The call stands in this class's own constructor because the field initialisers below run
  // before its body: the pointers start as null and are then filled from the description. Filled
  // any earlier, they would be set back to null.
  explicit TTestForm1(TComponent* AOwner) : TForm(AOwner) { InitInheritedComponent(); }

  TLabel* Label1 = nullptr;
  TScrollBox* ScrollBox1 = nullptr;
  TButton* Button2 = nullptr;

  int Prints = 0;
  int Creates = 0;
  bool FieldsSetAtCreate = false;
  void Button2Click(TObject* /*Sender*/) { ++Prints; }
  void FormCreate(TObject* /*Sender*/) {
    ++Creates;
    FieldsSetAtCreate = Label1 && ScrollBox1 && Button2;
  }
};

// Ties the names in the description to members: the object named Label1 lands in that field, and
// OnClick = Button2Click finds the method to bind.
VCL_CLASS_TABLE(TTestForm1)
    .Field("Label1", &TTestForm1::Label1)
    .Field("ScrollBox1", &TTestForm1::ScrollBox1)
    .Field("Button2", &TTestForm1::Button2)
    .Method("Button2Click", &TTestForm1::Button2Click)
    .Method("FormCreate", &TTestForm1::FormCreate)
VCL_END_CLASS_TABLE

// A form class whose description is missing.
class TNoResForm : public TForm {
  VCL_CLASS(TNoResForm, TForm)
 public:
  explicit TNoResForm(TComponent* AOwner) : TForm(AOwner) { InitInheritedComponent(); }
};

VCL_CLASS_TABLE(TNoResForm)
VCL_END_CLASS_TABLE

namespace {

// The raw literal keeps #13#10 as typed, and the description's reader turns it into line breaks.
// The label's caption has two of them and so at least three lines, which is 39 px at a text height
// of 13.
constexpr char kTestForm1[] = R"(object TestForm1: TTestForm1
  Left = 128
  Top = 97
  Width = 538
  Height = 379
  Caption = 'Form1'
  Color = clBtnFace
  Font.Charset = ANSI_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  OldCreateOrder = False
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object Label1: TLabel
    Left = 112
    Top = 304
    Width = 406
    Height = 39
    Caption = 'Velmorin package can be used to build the Hierarchy trees or other hierachies. '#13#10'You can build such a structure visually easily. Features include drag-and-drop,'#13#10'scrolling and ability to print the hierachy.'
    WordWrap = True
  end
  object ScrollBox1: TScrollBox
    Left = 16
    Top = 16
    Width = 497
    Height = 273
    Font.Charset = ANSI_CHARSET
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'Tahoma'
    Font.Style = []
    ParentColor = False
    ParentFont = False
    TabOrder = 0
  end
  object Button2: TButton
    Left = 16
    Top = 304
    Width = 75
    Height = 25
    Caption = 'Print'
    TabOrder = 1
    OnClick = Button2Click
  end
end
)";
// Registered while the program starts, under the class name in capitals. The size leaves out the
// literal's closing zero byte, which is not part of the description.
const TResourceRegistration kTestForm1Resource("TTESTFORM1", reinterpret_cast<const unsigned char*>(kTestForm1),
                                               sizeof(kTestForm1) - 1);

// The frame takes 2 * 4 px from the width (538 - 8 = 530) and 2 * 4 + 19 px from the height (379 -
// 27 = 352). Both are checked before and after Show, so that showing the form may not change them.
TEST(Forms, WidthAndHeightAreTheOuterSize) {
  Display();
  auto* form = new TForm(nullptr);
  form->SetBounds(128, 97, 538, 379);
  EXPECT_EQ(form->ClientWidth(), 530) << "4 px of frame on each side";
  EXPECT_EQ(form->ClientHeight(), 352) << "and the 19-px caption";
  form->Show();
  Pump();
  EXPECT_EQ(form->ClientWidth(), 530) << "the window agrees";
  EXPECT_EQ(form->ClientHeight(), 352);
  TRect r;
  GetWindowRect(form->Handle(), &r);
  EXPECT_EQ(r, Bounds(128, 97, 538, 379));
  // The outer size follows as 400 + 8 and 300 + 27. The later change of border keeps the outer 408
  // and gives the thinner frame's pixels to the client area.
  form->SetClientSize(400, 300);
  EXPECT_EQ(form->Width(), 408);
  EXPECT_EQ(form->Height(), 327);
  form->SetBorderStyle(bsDialog);
  EXPECT_EQ(form->ClientWidth(), 408 - 6) << "a dialog frame is 3 px";
  delete form;
  Pump();
}

TEST(Forms, AFormWithoutAWindowComputesItsClientSizeFromTheFrame) {
  Display();
  auto* form = new TForm(nullptr);
  // 200 + 8 and 100 + 27 come from the frame's measures alone; the HandleAllocated check proves
  // that no window was created to find them.
  form->SetClientWidth(200);
  form->SetClientHeight(100);
  EXPECT_EQ(form->Width(), 208);
  EXPECT_EQ(form->Height(), 127);
  EXPECT_FALSE(form->HandleAllocated());
  delete form;
}

TEST(Forms, AFormClassReadsItsBuiltInDescription) {
  Display();
  auto* form = new TTestForm1(nullptr);
  EXPECT_EQ(form->Name(), "TestForm1");
  EXPECT_EQ(form->Caption(), "Form1");
  EXPECT_EQ(form->Left(), 128);
  EXPECT_EQ(form->Top(), 97);
  EXPECT_EQ(form->ClientWidth(), 530);
  EXPECT_EQ(form->ClientHeight(), 352);
  EXPECT_EQ(form->Color(), clBtnFace);
  EXPECT_EQ(form->Font()->Name(), "Tahoma");
  EXPECT_EQ(form->PixelsPerInch(), 96);
  EXPECT_EQ(form->TextHeight(), 13);
  EXPECT_FALSE(form->OldCreateOrder());
  EXPECT_EQ(form->Creates, 1) << "OnCreate after the whole construction";
  EXPECT_TRUE(form->FieldsSetAtCreate);

  ASSERT_NE(form->Label1, nullptr);
  ASSERT_NE(form->ScrollBox1, nullptr);
  ASSERT_NE(form->Button2, nullptr);
  EXPECT_EQ(form->Label1->Parent(), form);
  EXPECT_EQ(form->ScrollBox1->Parent(), form);
  EXPECT_EQ(form->Label1->Owner(), form);
  // Label1's description names neither font nor colour, so both come from the form, while
  // ScrollBox1 turns ParentFont and ParentColor off.
  EXPECT_EQ(form->Label1->Font()->Name(), "Tahoma") << "the label takes the form's font";
  EXPECT_TRUE(form->Label1->ParentFont());
  EXPECT_EQ(form->Label1->Color(), clBtnFace) << "and its colour";
  EXPECT_FALSE(form->ScrollBox1->ParentFont());
  EXPECT_FALSE(form->ScrollBox1->ParentColor());
  EXPECT_EQ(form->ScrollBox1->TabOrder(), 0);
  EXPECT_EQ(form->Button2->TabOrder(), 1);
  EXPECT_EQ(form->Button2->Caption(), "Print");

  // Word-wrapped with AutoSize: the width stays, the height is whole lines of the text.
  EXPECT_EQ(form->Label1->Width(), 406);
  // The line height is measured with the label's own font, so the check does not depend on the
  // exact face the display supplies. Wrapping at 406 px may add lines to the caption's three, so
  // the described height of 39 is not expected as such.
  TEXTMETRICA tm;
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, form->Label1->Font()->Handle());
  GetTextMetricsA(dc, &tm);
  DeleteDC(dc);
  EXPECT_EQ(form->Label1->Height() % tm.tmHeight, 0);
  EXPECT_GE(form->Label1->Height() / tm.tmHeight, 3);

  // The event is bound to the published method.
  form->Show();
  Pump();
  // ScrollBox1 comes first in the tab order but is not a tab stop, so showing the form gives the
  // focus to Button2.
  EXPECT_TRUE(form->Button2->Focused()) << "the only tab stop has the focus";
  const TPoint p = form->Button2->ClientToScreen({20, 10});
  Display().AdvanceClock(1000);
  Display().Click(p.X, p.Y);
  Pump();
  EXPECT_EQ(form->Prints, 1);
  delete form;
  Pump();
}

TEST(Forms, AMissingDescriptionIsAnError) {
  Display();
  // The exception leaves the constructor's body, so C++ destroys the finished TForm base without
  // running the derived destructor, and the failure line below is skipped.
  try {
    TNoResForm form(nullptr);
    ADD_FAILURE() << "no exception";
  } catch (const EResNotFound& e) {
    EXPECT_EQ(e.Message(), "Resource TNORESFORM not found");
  }
  auto* plain = new TForm(nullptr);  // a plain form has no description and needs none
  EXPECT_EQ(plain->ComponentCount(), 0);
  delete plain;
}

// ---- Buttons and keys ------------------------------------------------------------------------------------------

class ButtonTest : public TFormFixture {
 protected:
  // Buttons stand in a row by tab order: 0, 1 and 2 start at x = 20, 110 and 200, with 15 px
  // between them. The parent is set before the tab order, which is a place among the parent's
  // controls. The handler keeps the address of the counter, so that must outlive the button.
  TButton* AddButton(const std::string& caption, int tabOrder, int* clicks) {
    auto* b = new TButton(Form);
    b->SetCaption(caption);
    b->SetBounds(20 + 90 * tabOrder, 20, 75, 25);
    b->SetParent(Form);
    b->SetTabOrder(tabOrder);
    b->OnClick = TNotifyEvent(std::function<void(TObject*)>([clicks](TObject*) { ++*clicks; }));
    return b;
  }
  TPoint Screen(TControl* c, int x, int y) { return c->ClientToScreen({x, y}); }
  int A = 0, B = 0, C = 0;
};

TEST_F(ButtonTest, AClickIsAReleaseInsideAfterAPressOnIt) {
  TButton* a = AddButton("A", 0, &A);
  Pump();
  const TPoint in = Screen(a, 30, 12);
  Display().MouseDown(in.X, in.Y);
  Pump();
  EXPECT_TRUE(a->Pressed());
  // The last pixel of a 75 x 25 button is (74, 24). The black frame is the outermost ring, so the
  // pressed look is read one pixel further in, at (1, 1) and (73, 23).
  EXPECT_EQ(ColorAt(a, 0, 0), clBlack) << "focused by the press: the black frame";
  EXPECT_EQ(ColorAt(a, 1, 1), TColor(ColorToRGB(clBtnShadow))) << "the pressed look: a flat shadow frame";
  EXPECT_EQ(ColorAt(a, 73, 23), TColor(ColorToRGB(clBtnShadow)));
  EXPECT_EQ(A, 0) << "no click on the press";
  Display().MouseUp(in.X, in.Y);
  Pump();
  EXPECT_EQ(A, 1);
  EXPECT_FALSE(a->Pressed());
  EXPECT_TRUE(a->Focused()) << "a press takes the focus";

  // Pressed, moved out and released outside: no click.
  const TPoint out = Screen(a, 200, 12);
  Display().AdvanceClock(1000);
  Display().MouseDown(in.X, in.Y);
  Display().MouseMove(out.X, out.Y);
  Pump();
  EXPECT_FALSE(a->Pressed()) << "outside it shows raised again";
  Display().MouseUp(out.X, out.Y);
  Pump();
  EXPECT_EQ(A, 1);
}

TEST_F(ButtonTest, SpaceAndEnterClickTheFocusedButtonEscapeTheCancelButton) {
  AddButton("A", 0, &A);
  TButton* b = AddButton("B", 1, &B);
  TButton* c = AddButton("C", 2, &C);
  c->SetCancel(true);
  b->SetFocus();
  Pump();
  // Space works like a mouse button: down shows the button pressed and up makes the click, so the
  // count must still be 0 in between.
  Display().KeyDown(VK_SPACE, " ");
  Pump();
  EXPECT_TRUE(b->Pressed());
  EXPECT_EQ(B, 0);
  Display().KeyUp(VK_SPACE);
  Pump();
  EXPECT_EQ(B, 1) << "Space clicks on release";
  Display().KeyPress(VK_RETURN);
  Pump();
  EXPECT_EQ(B, 2) << "Enter clicks the focused button";
  Display().KeyPress(VK_ESCAPE);
  Pump();
  EXPECT_EQ(C, 1) << "Escape clicks the Cancel button";
  EXPECT_EQ(A, 0);
}

TEST_F(ButtonTest, EnterClicksTheDefaultButtonWhileNoOtherButtonHasTheFocus) {
  TButton* a = AddButton("A", 0, &A);
  TButton* b = AddButton("B", 1, &B);
  b->SetDefault(true);
  auto* box = new TScrollBox(Form);
  box->SetBounds(20, 100, 100, 100);
  box->SetTabStop(true);
  box->SetParent(Form);
  // The scroll box takes the focus so that no button has it, which is when Enter goes to the
  // default button.
  box->SetFocus();
  Pump();
  Display().KeyPress(VK_RETURN);
  Pump();
  EXPECT_EQ(B, 1);
  a->SetFocus();
  Pump();
  Display().KeyPress(VK_RETURN);
  Pump();
  EXPECT_EQ(A, 1) << "a focused button takes Enter from the default one";
  EXPECT_EQ(B, 1);
}

TEST_F(ButtonTest, TabMovesBetweenTabStopsInTabOrder) {
  TButton* a = AddButton("A", 0, &A);
  TButton* b = AddButton("B", 1, &B);
  TButton* c = AddButton("C", 2, &C);
  c->SetTabOrder(0);  // C, A, B
  b->SetEnabled(false);
  auto* noStop = new TScrollBox(Form);
  noStop->SetBounds(20, 100, 100, 100);
  noStop->SetParent(Form);
  // The fixture showed the form before these controls existed. Hiding it, clearing the active
  // control and showing it again makes it choose its first tab stop anew.
  Form->Hide();
  Form->SetActiveControl(nullptr);
  Form->Show();
  Pump();
  EXPECT_TRUE(c->Focused()) << "showing the form focuses the first tab stop";
  std::vector<TWinControl*> order;
  // From C, the first Tab reaches A, the second passes B and the box and wraps round to C, and the
  // third reaches A again. Shift+Tab then steps back from A to C.
  for (int i = 0; i < 3; ++i) {
    Display().KeyPress(VK_TAB);
    Pump();
    order.push_back(Form->ActiveControl());
  }
  EXPECT_EQ(order, (std::vector<TWinControl*>{a, c, a})) << "disabled B and the scroll box are skipped";
  Display().KeyDown(VK_SHIFT);
  Display().KeyPress(VK_TAB);
  Display().KeyUp(VK_SHIFT);
  Pump();
  EXPECT_EQ(Form->ActiveControl(), c);
}

TEST_F(ButtonTest, TheClassicFaceAndTheDefaultFrame) {
  TButton* a = AddButton("OK", 0, &A);
  TButton* b = AddButton("Other", 1, &B);
  b->SetDefault(true);
  auto* box = new TScrollBox(Form);
  box->SetTabStop(true);
  box->SetBounds(20, 100, 100, 100);
  box->SetParent(Form);
  box->SetFocus();
  Pump();
  // EDGE_RAISED: 3D light then highlight at the top-left, dark shadow then shadow at the bottom-right.
  EXPECT_EQ(ColorAt(a, 0, 0), TColor(ColorToRGB(cl3DLight)));
  EXPECT_EQ(ColorAt(a, 1, 1), TColor(ColorToRGB(clBtnHighlight)));
  EXPECT_EQ(ColorAt(a, 74, 24), TColor(ColorToRGB(cl3DDkShadow)));
  EXPECT_EQ(ColorAt(a, 73, 23), TColor(ColorToRGB(clBtnShadow)));
  EXPECT_EQ(ColorAt(a, 10, 5), TColor(ColorToRGB(clBtnFace))) << "the face";
  EXPECT_EQ(ColorAt(b, 0, 0), clBlack) << "the default button's extra black frame";
  // The black frame pushes the raised edge in by one pixel, so the highlight sits at (2, 2). Once
  // the frame is given up it is back at (1, 1), as checked below.
  EXPECT_EQ(ColorAt(b, 2, 2), TColor(ColorToRGB(clBtnHighlight))) << "the raised edge inside the frame";
  a->SetFocus();
  Pump();
  EXPECT_EQ(ColorAt(a, 0, 0), clBlack) << "the focused button takes the frame";
  EXPECT_EQ(ColorAt(b, 1, 1), TColor(ColorToRGB(clBtnHighlight))) << "and the default one gives it up";
  // A focus rectangle is dotted, so a single sample could fall into a gap. Row 4 is scanned until
  // one pixel differs from the face.
  bool dotted = false;
  for (int x = 4; x < 70 && !dotted; ++x) dotted = ColorAt(a, x, 4) != TColor(ColorToRGB(clBtnFace));
  EXPECT_TRUE(dotted) << "the focus rectangle inside";
}

// ---- Labels ----------------------------------------------------------------------------------------------------

TEST_F(ButtonTest, ALabelSizesItselfToItsText) {
  auto* label = new TLabel(Form);
  label->SetParent(Form);
  label->SetLeft(10);
  label->SetTop(200);
  label->SetCaption("Hello");
  const int oneLine = label->Height();
  const int width = label->Width();
  EXPECT_GT(oneLine, 8);
  label->SetCaption("Hello Hello");
  EXPECT_GT(label->Width(), width);
  EXPECT_EQ(label->Height(), oneLine);
  // While ShowAccelChar is on, the ampersand is a prefix that marks the B and takes no width of
  // its own.
  label->SetCaption("A&B");
  const int prefixed = label->Width();
  label->SetShowAccelChar(false);
  EXPECT_GT(label->Width(), prefixed) << "without the prefix the ampersand is drawn";
  EXPECT_TRUE(label->DrawTextFlags() & DT_NOPREFIX);
  // With AutoSize and no WordWrap the width follows the text, so wrapping is turned on before the
  // width is set. The caption comes last and then changes the height alone.
  label->SetWordWrap(true);
  label->SetWidth(40);
  label->SetCaption("one two three four");
  EXPECT_EQ(label->Width(), 40) << "with WordWrap the width stays";
  EXPECT_GE(label->Height(), 3 * oneLine) << "and the height takes every line";
  EXPECT_TRUE(label->DrawTextFlags() & DT_WORDBREAK);
  label->SetAutoSize(false);
  label->SetCaption("x");
  EXPECT_EQ(label->Width(), 40);
}

TEST_F(ButtonTest, ALabelPaintsOnItsColourUnlessTransparent) {
  auto* label = new TLabel(Form);
  label->SetAutoSize(false);
  label->SetBounds(10, 200, 60, 20);
  label->SetColor(clYellow);
  label->SetParent(Form);
  Pump();
  EXPECT_EQ(ColorAt(label, 55, 15), clYellow);
  EXPECT_TRUE(label->ControlStyle().Contains(csOpaque));
  // A parent need not paint beneath an opaque control, so a transparent label must drop csOpaque
  // or the old yellow could stay. The style changes at once and is checked before Pump; the pixel
  // needs the next paint.
  label->SetTransparent(true);
  EXPECT_FALSE(label->ControlStyle().Contains(csOpaque));
  Pump();
  EXPECT_EQ(ColorAt(label, 55, 15), TColor(ColorToRGB(clBtnFace))) << "the form shows through";
}

TEST(ScreenAndMouse, Settings) {
  Display();
  EXPECT_EQ(Screen->PixelsPerInch(), GetLogicalDpi());
  EXPECT_EQ(Screen->Width(), 1280);
  EXPECT_EQ(Screen->Height(), 1024);
  // The drag tests rest on these two settings: an automatic drag begins on the press itself, a
  // manual one after 5 px.
  EXPECT_TRUE(Mouse->DragImmediate());
  EXPECT_EQ(Mouse->DragThreshold(), 5);
  Mouse->SetCursorPos({300, 200});
  EXPECT_EQ(Mouse->CursorPos(), (TPoint{300, 200}));
  EXPECT_EQ(CursorId(Screen->Cursors(crDrag)), IDC_DRAG);
  EXPECT_EQ(CursorId(Screen->Cursors(crNoDrop)), IDC_NODROP);
  EXPECT_EQ(CursorId(Screen->Cursors(crDefault)), IDC_ARROW);
}

}  // namespace
}  // namespace vcl::test
