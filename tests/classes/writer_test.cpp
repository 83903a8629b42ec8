// Writing form descriptions: only stored rows that differ from their defaults, sub-objects as dotted rows,
// references and events by name, children nested in their parents, strings quoted and continued, and the round trip.
#include <gtest/gtest.h>

#include <string>

#include "base/sysutils.h"
#include "classes/reader.h"
#include "classes/writer.h"
#include "test_classes.h"

using namespace vcl;
using namespace vcltest;

namespace {

// Builds small component trees, turns them into text with WriteComponent and compares the whole
// text or single rows of it. Fragments are searched with their leading spaces, since the
// indentation tells a child's row from the same row of the form. Tests of the way back pass the
// text to ReadRootComponent, which fills a form that already exists. The test classes are
// registered before each test, and the shared log is emptied before and after it, so that no
// entries carry over.
class Writer : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestClasses();
    Log().clear();
  }
  void TearDown() override { Log().clear(); }
};

}  // namespace

TEST_F(Writer, RoundTripOfTheDemoShapedForm) {
  TTestForm form(nullptr);
  ReadRootComponent(DemoFormText(), &form);
  // The whole text is compared, so the order of rows, the indentation and the line ends all count.
  EXPECT_EQ(WriteComponent(&form), DemoFormText());
}

TEST_F(Writer, ComponentsMadeByCodeStoreOnlyWhatDiffers) {
  TTestForm form(nullptr);
  form.SetName("Form1");
  auto* place = new TTestPlace(&form);
  place->SetName("Place1");
  place->SetParent(&form);
  auto* m1 = new TTestMember(&form);
  m1->SetName("M1");
  m1->SetParent(place);
  auto* m2 = new TTestMember(&form);
  m2->SetName("M2");
  m2->SetParent(place);
  // The reference is stored by name, so M1 must have been named by the time the form is written.
  m2->SetParentMember(m1);
  m2->SetLeft(10);
  // Only M2 gets a DragMode row below; M1 and M3 keep the declared default, which is another
  // value.
  m2->SetDragMode(TDragMode::dmManual);
  m2->SetCursor(crDrag);
  m2->SetTag(3);
  // ParentColor True: the colour is the container's and is not stored, and ParentColor is at its default.
  auto* m3 = new TTestMember(&form);
  m3->SetName("M3");
  m3->SetParent(place);
  m3->SetParentColor(true);
  m3->SetCaption("x");
  // Made last but written first: Timer1 has no parent and comes before the form's controls. Its
  // Target names M3, which follows only further down the text.
  auto* timer = new TTestTimer(&form);
  timer->SetName("Timer1");
  timer->SetInterval(50);
  timer->SetTarget(m3);

  // Position and size rows appear even when they are 0, while Tag and Cursor appear only for M2,
  // where they were changed. M1 has a ParentColor row and M3 has none, because M3 was set back to
  // the declared True.
  EXPECT_EQ(WriteComponent(&form), R"(object Form1: TTestForm
  Left = 0
  Top = 0
  Width = 0
  Height = 0
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = True
  PixelsPerInch = 96
  TextHeight = 13
  object Timer1: TTestTimer
    Interval = 50
    Target = M3
  end
  object Place1: TTestPlace
    Left = 0
    Top = 0
    Width = 300
    Height = 300
    ParentColor = False
    object M1: TTestMember
      Left = 0
      Top = 0
      Width = 100
      Height = 24
      ParentColor = False
    end
    object M2: TTestMember
      Tag = 3
      Left = 10
      Top = 0
      Width = 100
      Height = 24
      Cursor = crDrag
      ParentMember = M1
      DragMode = dmManual
      ParentColor = False
    end
    object M3: TTestMember
      Left = 0
      Top = 0
      Width = 100
      Height = 24
      Caption = 'x'
    end
  end
end
)");
}

TEST_F(Writer, ADefaultThatDiffersFromTheConstructorValueIsWritten) {
  // The member's constructor sets its colour, which clears ParentColor (declared True): ParentColor = False is
  // always written, the colour only when it is not the constructor's.
  TTestMember m(nullptr);
  m.SetName("M");
  const std::string plain = WriteComponent(&m);
  EXPECT_NE(plain.find("ParentColor = False"), std::string::npos);
  // The line break and two spaces pin the search to a Color row of the root itself.
  EXPECT_EQ(plain.find("\n  Color = "), std::string::npos);
  m.SetColor(TColor(0x00123456));
  // A colour without an identifier is written as $ and eight hex digits.
  EXPECT_NE(WriteComponent(&m).find("  Color = $00123456\n"), std::string::npos);
}

TEST_F(Writer, SubObjectRowsAreDottedAndFollowTheStoredRule) {
  TTestForm form(nullptr);
  auto* l = new TTestLabel(&form);
  l->SetName("L");
  l->SetParent(&form);
  // Four spaces mean a row of the label; the form's own Font rows have two and do not match.
  EXPECT_EQ(WriteComponent(&form).find("    Font."), std::string::npos) << "ParentFont: no font rows";
  l->Font()->SetStyle({fsBold, fsUnderline});  // a change of the font stops following the parent's
  EXPECT_FALSE(l->ParentFont());
  const std::string text = WriteComponent(&form);
  // One changed style brings out all five font rows, not just Font.Style, since the label no
  // longer takes any of them from its parent.
  EXPECT_NE(text.find("    Font.Charset = DEFAULT_CHARSET\n"
                      "    Font.Color = clWindowText\n"
                      "    Font.Height = -11\n"
                      "    Font.Name = 'MS Sans Serif'\n"
                      "    Font.Style = [fsBold, fsUnderline]\n"
                      "    ParentFont = False\n"),
            std::string::npos)
      << text;
}

TEST_F(Writer, EventsByMethodNameOnly) {
  TTestForm form(nullptr);
  auto* b = new TTestButton(&form);
  b->SetName("B");
  b->SetParent(&form);
  b->OnClick = TNotifyEvent([](TObject*) {});  // bound by code: no name a description could hold
  EXPECT_EQ(WriteComponent(&form).find("OnClick"), std::string::npos);
  // The third argument is the name that the writer puts into the row; the lambda above carried
  // none.
  b->OnClick = TNotifyEvent::Bind(&form, &TTestForm::Button2Click, "Button2Click");
  EXPECT_NE(WriteComponent(&form).find("    OnClick = Button2Click\n"), std::string::npos);
}

TEST_F(Writer, ReferencesOutsideTheRootAreQualifiedAndUnnamedOnesLeftOut) {
  TTestForm form(nullptr), other(nullptr);
  other.SetName("Other");
  auto* t = new TTestTimer(&form);
  t->SetName("T");
  auto* foreign = new TTestMember(&other);
  foreign->SetName("Far");
  t->SetTarget(foreign);
  // Far belongs to another form, so its owner's name goes in front; a target within the written
  // form, such as M3 above, stands alone.
  EXPECT_NE(WriteComponent(&form).find("    Target = Other.Far\n"), std::string::npos);
  auto* unnamed = new TTestMember(&form);
  t->SetTarget(unnamed);
  EXPECT_EQ(WriteComponent(&form).find("Target"), std::string::npos);
  t->SetTarget(nullptr);
}

TEST_F(Writer, StringsSurviveTheRoundTrip) {
  // The literal is split because \x9F followed directly by e would be read as one longer hex
  // escape. The word is 8 bytes but 6 characters, so the loop below ends with 19 words: 152 bytes,
  // 114 characters.
  const std::string utf8Word = "Gr\xC3\xB6\xC3\x9F" "e ";
  std::string longUtf8;
  while (longUtf8.size() < 150) longUtf8 += utf8Word;
  // Lengths 64 and 65 lie on either side of the line limit. The last case gives its length, 3 + 1
  // + 6 = 10, because a plain literal would end at the NUL.
  const std::string cases[] = {
      "",
      "plain",
      "it's",
      "''",
      "a\r\nb",
      "\x01\x1F\x7F end",
      "#13 is not a code inside quotes",
      std::string(64, 'x'),
      std::string(65, 'y'),
      std::string(300, '\''),
      longUtf8,
      std::string("nul\0inside", 10),
  };
  for (const std::string& value : cases) {
    TTestForm form(nullptr);
    form.SetName("F");
    form.SetCaption(value);
    const std::string text = WriteComponent(&form);
    TTestForm back(nullptr);
    ReadRootComponent(text, &back);
    EXPECT_EQ(back.Caption(), value) << text;
    // Writing the copy again must give the same text, which also catches a difference outside the
    // caption.
    EXPECT_EQ(WriteComponent(&back), text);
  }
}

TEST_F(Writer, LongStringsContinueOnLinesOfAtMost64Characters) {
  TTestForm form(nullptr);
  form.SetName("F");
  // 129 characters make pieces of 64, 64 and 1. A continued value starts on the line below its
  // name, and each piece but the last ends in a plus sign.
  form.SetCaption(std::string(64, 'a') + std::string(64, 'b') + "c");
  const std::string text = WriteComponent(&form);
  EXPECT_NE(text.find("  Caption =\n"
                      "    '" + std::string(64, 'a') + "' +\n"
                      "    '" + std::string(64, 'b') + "' +\n"
                      "    'c'\n"),
            std::string::npos)
      << text;
}

TEST_F(Writer, ValuesThatHaveNoIdentifierAreWrittenAsNumbers) {
  TTestForm form(nullptr);
  auto* l = new TTestLabel(&form);
  l->SetName("L");
  l->SetParent(&form);
  l->SetCursor(-5);
  // The contrast to the other two: this number has an identifier, so the name is written.
  l->SetColor(TColor(0xFF000005));  // clWindow
  l->Font()->SetCharset(200);
  form.SetCaption("");
  const std::string text = WriteComponent(&form);
  EXPECT_NE(text.find("    Cursor = -5\n"), std::string::npos) << text;
  EXPECT_NE(text.find("    Color = clWindow\n"), std::string::npos) << text;
  EXPECT_NE(text.find("    Font.Charset = 200\n"), std::string::npos) << text;
}

TEST_F(Writer, ComponentsAreMarkedAsWritingOnlyWhileWritten) {
  TTestForm form(nullptr);
  auto* t = new TTestTimer(&form);
  t->SetName("T");
  // The timer's stored rule for Interval records the state it runs in.
  WriteComponent(&form);
  // The flag can only be set while the writer asks whether Interval is stored, so the text itself
  // is not needed here.
  EXPECT_TRUE(t->SawWritingState);
  EXPECT_FALSE(form.ComponentState().Contains(csWriting));
  EXPECT_FALSE(t->ComponentState().Contains(csWriting));
}
