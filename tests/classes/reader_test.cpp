// Reading form descriptions: the demo-shaped form, values of every kind, deferred references, events, Loaded, the
// built-in resource, and every kind of bad input with its message and a clean root afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/sysutils.h"
#include "classes/reader.h"
#include "classes/resources.h"
#include "test_classes.h"

using namespace vcl;
using namespace vcltest;

namespace {

// The log and the list of names that raise in Loaded are static objects shared by the whole test
// program, so what one test leaves in them reaches the next. The fixture empties the log alone; a
// test that fills LoadedRaisesFor has to clear it itself.
class Reader : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestClasses();
    Log().clear();
  }
  // By now the forms local to the test body are gone, and their controls have logged "free" lines
  // while being destroyed, so clearing at the start of a test alone would leave those lines
  // behind.
  void TearDown() override { Log().clear(); }
};

// Turns the outcome of a read into a string, so that a table of cases can compare messages and
// carry on after a mismatch. An exception derived from E counts as a match too.
template <class E>
std::string ReadError(TComponent* root, const std::string& text) {
  // The handler for E has to stand before the one for Exception: handlers are tried in order, and
  // the base class would otherwise catch E as well.
  try {
    ReadRootComponent(text, root);
  } catch (const E& e) {
    return e.Message();
  } catch (const Exception& e) {
    // The prefix makes the comparison fail even when an exception of another type carries exactly
    // the expected message.
    return "wrong exception: " + e.Message();
  }
  return "(no exception)";
}

// Element i is HierarchyMember(i + 1). The pointers are copied at the call, so a later read needs
// a new one.
std::vector<TTestMember*> Members(TTestForm& f) {
  return {f.HierarchyMember1, f.HierarchyMember2,  f.HierarchyMember3,  f.HierarchyMember4, f.HierarchyMember5,
          f.HierarchyMember6, f.HierarchyMember7,  f.HierarchyMember8,  f.HierarchyMember9, f.HierarchyMember10,
          f.HierarchyMember11, f.HierarchyMember12, f.HierarchyMember13};
}

// The form outlives the components a failed read frees, so a field still set afterwards would
// point at a deleted object.
void ExpectNoFields(TTestForm& f) {
  EXPECT_EQ(f.HierarchyPlace1, nullptr);
  EXPECT_EQ(f.Button2, nullptr);
  EXPECT_EQ(f.Label1, nullptr);
  for (TTestMember* m : Members(f)) EXPECT_EQ(m, nullptr);
}

}  // namespace

// The root owns all 16 components, while the parent is the object whose block encloses them: the
// 13 members have HierarchyPlace1 as parent and Form1 as owner.
TEST_F(Reader, DemoShapedFormComponentsOwnersParentsAndFields) {
  TTestForm form(nullptr);
  ReadRootComponent(DemoFormText(), &form);
  EXPECT_EQ(form.Name(), "Form1");
  // 16 is Label1, HierarchyPlace1, 13 members and Button2.
  ASSERT_EQ(form.ComponentCount(), 16);
  // Created in description order, all owned by the root.
  std::vector<std::string> names;
  for (int i = 0; i < form.ComponentCount(); ++i) names.push_back(form.Components(i)->Name());
  std::vector<std::string> expected{"Label1", "HierarchyPlace1"};
  for (int i = 1; i <= 13; ++i) expected.push_back("HierarchyMember" + std::to_string(i));
  expected.push_back("Button2");
  EXPECT_EQ(names, expected);

  ASSERT_NE(form.HierarchyPlace1, nullptr);
  ASSERT_NE(form.Label1, nullptr);
  ASSERT_NE(form.Button2, nullptr);
  EXPECT_EQ(form.Label1->Parent(), &form);
  EXPECT_EQ(form.HierarchyPlace1->Parent(), &form);
  EXPECT_EQ(form.Button2->Parent(), &form);
  ASSERT_EQ(form.HierarchyPlace1->ControlCount(), 13);
  const auto members = Members(form);
  for (int i = 0; i < 13; ++i) {
    ASSERT_NE(members[std::size_t(i)], nullptr) << i;
    EXPECT_EQ(members[std::size_t(i)]->Name(), "HierarchyMember" + std::to_string(i + 1));
    EXPECT_EQ(form.HierarchyPlace1->Controls(i), members[std::size_t(i)]) << "child order is description order";
  }
}

TEST_F(Reader, DemoShapedFormProperties) {
  TTestForm form(nullptr);
  ReadRootComponent(DemoFormText(), &form);
  EXPECT_EQ(form.Left(), 128);
  EXPECT_EQ(form.Top(), 97);
  EXPECT_EQ(form.Width(), 538);
  EXPECT_EQ(form.Height(), 379);
  EXPECT_EQ(form.Caption(), "Form1");
  EXPECT_EQ(form.Color(), clBtnFace);
  EXPECT_EQ(form.Font()->Name(), "Tahoma");
  EXPECT_EQ(form.Font()->Height(), -11);
  EXPECT_EQ(form.Font()->Charset(), ANSI_CHARSET);
  EXPECT_EQ(form.Font()->Color(), clWindowText);
  EXPECT_TRUE(form.Font()->Style().Empty());
  EXPECT_FALSE(form.OldCreateOrder());
  EXPECT_EQ(form.PixelsPerInch(), 96);
  EXPECT_EQ(form.TextHeight(), 13);

  TTestPlace* place = form.HierarchyPlace1;
  EXPECT_EQ(place->Left(), 16);
  EXPECT_EQ(place->Width(), 497);
  EXPECT_EQ(place->Height(), 273);
  EXPECT_FALSE(place->ParentColor());
  EXPECT_EQ(place->Color(), clWhite);
  EXPECT_FALSE(place->ParentFont());
  EXPECT_EQ(place->Font()->Name(), "Tahoma");
  EXPECT_EQ(place->TabOrder(), 0);
  EXPECT_EQ(place->VertexesPosition(), vpCenter);

  EXPECT_EQ(form.Label1->Caption(),
            "Velmorin package can be used to build the Hierarchy trees or other hierachies. \r\n"
            "You can build such a structure visually easily. Features include drag-and-drop,\r\n"
            "scrolling and ability to print the hierachy.");
  EXPECT_TRUE(form.Label1->WordWrap());
  EXPECT_EQ(form.Button2->Caption(), "Print");
  EXPECT_EQ(form.Button2->TabOrder(), 1);

  TTestMember* m4 = form.HierarchyMember4;
  EXPECT_EQ(m4->Color(), clRed);
  EXPECT_EQ(m4->Font()->Color(), clWhite);
  EXPECT_FALSE(m4->ParentFont());
  TTestMember* m6 = form.HierarchyMember6;
  EXPECT_FALSE(m6->SimpleCaption());
  EXPECT_EQ(m6->Height(), 41);
  // Members that store no colour keep the constructor's, and take the place's font.
  TTestMember* m9 = form.HierarchyMember9;
  EXPECT_EQ(m9->Color(), TColor(0x00DEFFFF));
  EXPECT_TRUE(m9->ParentFont());
  EXPECT_EQ(m9->Font()->Name(), "Tahoma");
  EXPECT_TRUE(m9->SimpleCaption());
  EXPECT_EQ(m9->DragMode(), TDragMode::dmAutomatic);
}

// A reference can name a component that does not exist yet when its line is read: HierarchyMember7
// names HierarchyMember13, so the pointer can be set only once that one has been made.
TEST_F(Reader, ReferencesResolvedAfterTheWholeDescriptionForwardOnesIncluded) {
  TTestForm form(nullptr);
  ReadRootComponent(DemoFormText(), &form);
  const std::pair<TTestMember*, TTestMember*> links[] = {
      {form.HierarchyMember1, nullptr},
      {form.HierarchyMember2, form.HierarchyMember1},
      {form.HierarchyMember3, form.HierarchyMember1},
      {form.HierarchyMember4, form.HierarchyMember2},
      {form.HierarchyMember5, form.HierarchyMember4},
      {form.HierarchyMember6, form.HierarchyMember3},
      {form.HierarchyMember7, form.HierarchyMember13},  // names a member listed after it
      {form.HierarchyMember8, form.HierarchyMember7},
      {form.HierarchyMember9, form.HierarchyMember8},
      {form.HierarchyMember10, form.HierarchyMember9},
      {form.HierarchyMember11, form.HierarchyMember10},
      {form.HierarchyMember12, form.HierarchyMember9},
      {form.HierarchyMember13, nullptr},
  };
  for (const auto& [member, parent] : links) EXPECT_EQ(member->ParentMember(), parent) << member->Name();
}

// The name is looked up among the methods the root's class table publishes, and the event then
// holds it together with the root as the object to call.
TEST_F(Reader, EventsBoundByNameToTheRootsPublishedMethods) {
  TTestForm form(nullptr);
  ReadRootComponent(DemoFormText(), &form);
  ASSERT_TRUE(form.Button2->OnClick);
  EXPECT_EQ(form.Button2->OnClick.MethodName(), "Button2Click");
  EXPECT_EQ(form.Button2->OnClick.Data(), &form);
  form.Button2->Click();
  EXPECT_EQ(form.ClickCount, 1);
  EXPECT_EQ(form.LastClickSender, form.Button2);
}

// HierarchyPlace1 comes before HierarchyMember5 in the order of the calls, so its error is the one
// the caller sees, and the later one must not replace it.
TEST_F(Reader, EveryLoadedRunsWhenOneRaisesAndTheFirstErrorPassesOn) {
  LoadedRaisesFor() = {"HierarchyPlace1", "HierarchyMember5"};
  TTestForm form(nullptr);
  try {
    ReadRootComponent(DemoFormText(), &form);
    ADD_FAILURE() << "the error of the first Loaded that raised passes on";
  } catch (const EComponentError& e) {
    EXPECT_EQ(e.Message(), "Loaded HierarchyPlace1");
  }
  // Neither SetUp nor TearDown empties this list, so names left in it would make Loaded raise in
  // later tests.
  LoadedRaisesFor().clear();
  std::vector<std::string> expected{"Loaded Form1", "Loaded Label1", "Loaded HierarchyPlace1"};
  for (int i = 1; i <= 13; ++i) expected.push_back("Loaded HierarchyMember" + std::to_string(i));
  expected.push_back("Loaded Button2");
  // TTestControl::Loaded logs before it raises, so the two failing components are in the log as
  // well, and a missing entry means the round of calls was cut short.
  EXPECT_EQ(Log(), expected);
  for (int i = 0; i < form.ComponentCount(); ++i)
    EXPECT_FALSE(form.Components(i)->ComponentState().Contains(csLoading)) << form.Components(i)->Name();
}

TEST_F(Reader, LoadedComesLastRootFirstWithEverythingResolvedAndStatesCleared) {
  TTestForm form(nullptr);
  // The old name shows whether the one from the description was in place in time: the first log
  // entry must be "Loaded Form1", not "Loaded Before".
  form.SetName("Before");
  ReadRootComponent(DemoFormText(), &form);
  std::vector<std::string> expected{"Loaded Form1", "Loaded Label1", "Loaded HierarchyPlace1"};
  for (int i = 1; i <= 13; ++i) expected.push_back("Loaded HierarchyMember" + std::to_string(i));
  expected.push_back("Loaded Button2");
  EXPECT_EQ(Log(), expected);
  // HierarchyMember13 is described after HierarchyMember7, so finding its name here shows that the
  // forward reference was resolved before Loaded ran.
  EXPECT_EQ(form.HierarchyMember7->ParentMemberAtLoaded, "HierarchyMember13");
  EXPECT_EQ(form.HierarchyMember2->ParentMemberAtLoaded, "HierarchyMember1");
  // Noted inside Loaded after the inherited call, so csLoading has to be cleared by then, not just
  // when the read returns.
  EXPECT_FALSE(form.LoadingDuringLoaded);
  EXPECT_FALSE(form.HierarchyMember7->LoadingDuringLoaded);
  for (int i = 0; i < form.ComponentCount(); ++i) {
    const TComponentState s = form.Components(i)->ComponentState();
    EXPECT_FALSE(s.Contains(csLoading) || s.Contains(csReading) || s.Contains(csFixups)) << i;
  }
  EXPECT_FALSE(form.ComponentState().Contains(csLoading));
  EXPECT_FALSE(form.ComponentState().Contains(csReading));
}

TEST_F(Reader, FormLoadsItselfFromItsBuiltInResource) {
  TTestResourceForm form(nullptr);
  EXPECT_EQ(form.Name(), "Form1");
  ASSERT_NE(form.HierarchyMember7, nullptr);
  EXPECT_EQ(form.HierarchyMember7->ParentMember(), form.HierarchyMember13);
  EXPECT_EQ(form.ComponentCount(), 16);
  EXPECT_TRUE(FindResource("testform").has_value());  // names are case-insensitive
}

TEST_F(Reader, MissingResource) {
  TTestForm form(nullptr);
  EXPECT_FALSE(FindResource("NOPE").has_value());
  try {
    ReadComponentRes("NOPE", &form);
    ADD_FAILURE() << "no exception";
  } catch (const EResNotFound& e) {
    EXPECT_EQ(e.Message(), "Resource NOPE not found");
  }
}

// A registration is tied to a scope: the name can be found while reg lives and is gone after the
// inner block ends.
TEST_F(Reader, ResourceRegistrationLastsAsLongAsItsObject) {
  static const unsigned char data[] = {'o', 'k'};
  {
    TResourceRegistration reg("SCOPED", data, sizeof data);
    auto found = FindResource("SCOPED");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->size(), 2u);
    // The same address, so the bytes are not copied; the array given to a registration has to
    // outlive it.
    EXPECT_EQ(found->data(), data);
  }
  EXPECT_FALSE(FindResource("SCOPED").has_value());
}

TEST_F(Reader, UnresolvedNilRootAndQualifiedReferences) {
  TTestForm form(nullptr);
  ReadRootComponent(R"(object Form1: TTestForm
  object T1: TTestTimer
    Target = Nobody
  end
  object T2: TTestTimer
    Target = Form1
  end
  object T3: TTestTimer
    Target = Other.T1
  end
  object T4: TTestTimer
    Target = T1
  end
  object T5: TTestTimer
    Target = nil
  end
  object T6: TTestTimer
    Target = T1
    Target = Nobody
  end
  object T7: TTestTimer
    Target = T1
    Target = nil
  end
  object HierarchyMember1: TTestMember
    ParentMember = HierarchyMember1
  end
end
)",
                    &form);
  auto target = [&](const char* n) { return static_cast<TTestTimer*>(form.FindComponent(n))->Target(); };
  EXPECT_EQ(target("T1"), nullptr);
  EXPECT_EQ(target("T2"), &form);
  EXPECT_EQ(target("T3"), nullptr);
  EXPECT_EQ(target("T4"), form.FindComponent("T1"));
  EXPECT_EQ(target("T5"), nullptr);
  EXPECT_EQ(target("T6"), nullptr) << "the last line for a property counts, also when it names nothing";
  EXPECT_EQ(target("T7"), nullptr);
  EXPECT_EQ(form.HierarchyMember1->ParentMember(), nullptr);  // the setter refuses the member itself
}

// The text also varies the layout: a string goes on in the next line after +, some names differ in
// case from their declaration, and no line break follows the last end.
TEST_F(Reader, ValuesOfEveryKind) {
  TTestForm form(nullptr);
  ReadRootComponent(R"(object F: TTestForm
  Caption = 'It''s '#13#10'two'#9'lines' +
    ' and more' + #$41#66
  Color = $00DEFFFF
  Font.Style = [fsBold, fsItalic]
  Font.Name = ''
  Font.Charset = 7
  VertexesPosition = vptopbottom
  object B: TTestButton
    Left = -12
    Top = $10
    Width = $FFFFFFFF
    Height = 2147483647
    Cursor = crNoDrop
    Hint = #$00E9'!'
  end
  object L: TTestLabel
    Cursor = -5
    WordWrap = true
    Font.Style = []
    Color = -16777201
  end
end)",
                    &form);
  // A doubled quote gives one, #13#10 and #9 give control characters, and the parts join without a
  // gap. #$41 is 65, the letter A, and #66 is B.
  EXPECT_EQ(form.Caption(), "It's \r\ntwo\tlines and moreAB");
  EXPECT_EQ(form.Color(), TColor(0x00DEFFFF));
  EXPECT_EQ(form.Font()->Style(), (TFontStyles{fsBold, fsItalic}));
  EXPECT_EQ(form.Font()->Name(), "");
  EXPECT_EQ(form.Font()->Charset(), 7);
  EXPECT_EQ(form.VertexesPosition(), vpTopBottom);
  auto* b = static_cast<TTestButton*>(form.FindComponent("B"));
  EXPECT_EQ(b->Left(), -12);
  EXPECT_EQ(b->Top(), 16);
  // $FFFFFFFF is 4294967295, taken as a 32-bit pattern and so -1. One more, 4294967296, no longer
  // fits and is refused, as the test of bad properties shows.
  EXPECT_EQ(b->Width(), -1);
  EXPECT_EQ(b->Height(), 2147483647);
  EXPECT_EQ(b->Cursor(), crNoDrop);
  EXPECT_EQ(b->Hint(), "\xE9!") << "a character code is one ANSI byte";
  auto* l = static_cast<TTestLabel*>(form.FindComponent("L"));
  EXPECT_EQ(l->Cursor(), -5);
  EXPECT_TRUE(l->WordWrap());
  // -16777201 is $FF00000F as a 32-bit pattern, the value of clBtnFace, so a system colour can be
  // stored as a number too.
  EXPECT_EQ(l->Color(), clBtnFace);
  EXPECT_FALSE(l->ParentColor());
  EXPECT_TRUE(l->Font()->Style().Empty());
}

// Both texts hold the same two lines in opposite order. Setting Color switches ParentColor off and
// setting ParentColor copies the parent's colour, so whichever comes last wins; a reader that
// sorted the properties would give both labels one colour.
TEST_F(Reader, PropertiesAreAppliedInStoredOrder) {
  TTestForm a(nullptr), b(nullptr);
  ReadRootComponent("object F: TTestForm\n object L: TTestLabel\n  Color = clRed\n  ParentColor = True\n end\nend\n",
                    &a);
  ReadRootComponent("object F: TTestForm\n object L: TTestLabel\n  ParentColor = True\n  Color = clRed\n end\nend\n",
                    &b);
  EXPECT_EQ(static_cast<TTestLabel*>(a.FindComponent("L"))->Color(), clBtnFace);  // the parent's, applied last
  EXPECT_EQ(static_cast<TTestLabel*>(b.FindComponent("L"))->Color(), clRed);
}

// A header may leave the name out. The root then keeps the name it had, and a component gets an
// empty one.
TEST_F(Reader, UnnamedObjectsAndRoot) {
  TTestForm form(nullptr);
  form.SetName("Kept");
  ReadRootComponent("object TTestForm\n  object TTestTimer\n    Interval = 5\n  end\nend", &form);
  EXPECT_EQ(form.Name(), "Kept");
  ASSERT_EQ(form.ComponentCount(), 1);
  EXPECT_EQ(form.Components(0)->Name(), "");
  EXPECT_EQ(static_cast<TTestTimer*>(form.Components(0))->Interval(), 5);
}

struct ParseCase {
  const char* text;
  const char* message;
};

TEST_F(Reader, MalformedTextRaisesParserErrorsNamingTheLine) {
  const ParseCase cases[] = {
      {"Left = 1\n", "'object' expected on line 1"},
      {"object : TTestForm\nend\n", "Identifier expected on line 1"},
      {"object F: \nend\n", "'end' expected on line 3"},
      {"object F: TTestForm\n  Left 5\nend\n", "'=' expected on line 2"},
      {"object F: TTestForm\n  Left = 1\n", "'end' expected on line 3"},
      {"object F: TTestForm\n  Caption = 'abc\nend\n", "Invalid string constant on line 2"},
      {"object F: TTestForm\n  Caption = 'a' +\n\n  5\nend\n", "String expected on line 4"},
      {"object F: TTestForm\n  Left = -x\nend\n", "Number expected on line 2"},
      {"object F: TTestForm\n  Left = 12abc\nend\n", "Invalid numeric value on line 2"},
      {"object F: TTestForm\n  Left = 99999999999999999999\nend\n", "Invalid numeric value on line 2"},
      {"object F: TTestForm\n  Left = $\nend\n", "Invalid numeric value on line 2"},
      {"object F: TTestForm\n  Left = $11223344556677889\nend\n", "Invalid numeric value on line 2"},
      {"object F: TTestForm\n  Left = ,\nend\n", "Invalid property value on line 2"},
      {"object F: TTestForm\n  Font.Style = [fsBold fsItalic]\nend\n", "']' expected on line 2"},
      {"object F: TTestForm\n  Font.Style = [fsBold,]\nend\n", "Identifier expected on line 2"},
      {"object F: TTestForm\n  Caption = #\nend\n", "Invalid string constant on line 2"},
      {"object F: TTestForm\n  Caption = #1114112\nend\n", "Invalid string constant on line 2"},
      {"object F: TTestForm\n  Caption = #256\nend\n", "Invalid string constant on line 2"},
      {"object F: TTestForm\n  Font. = 1\nend\n", "'=' expected on line 2"},
      {"object F: TTestForm\n  object B: TTestButton\n  end\n  Left = 1\nend\n", "'end' expected on line 4"},
      {"object F: TTestForm\nend\nobject G: TTestForm\nend\n", "End of text expected on line 3"},
      {"object F.G: TTestForm\nend\n", "Identifier expected on line 1"},
      {"object F: TTestForm\n  Caption =\n    'first' +\n    'second'\n  Left = 'x' 'y' +\nend\n",
       "String expected on line 6"},
      {"", "'object' expected on line 1"},
  };
  for (const ParseCase& c : cases) {
    TTestForm form(nullptr);
    // A parser error must come before anything is applied, so the root still has this name
    // afterwards, although the texts call it F.
    form.SetName("Root");
    EXPECT_EQ(ReadError<EParserError>(&form, c.text), c.message) << c.text;
    EXPECT_EQ(form.ComponentCount(), 0);
    EXPECT_EQ(form.Name(), "Root");
  }
}

// Without a limit, the input would set the depth of the recursion, and a long enough text could
// exhaust the stack.
TEST_F(Reader, DeepNestingIsRefusedNotRecursedInto) {
  std::string text;
  const int depth = 300;
  for (int i = 0; i < depth; ++i) text += "object C" + std::to_string(i) + ": TTestContainer\n";
  for (int i = 0; i < depth; ++i) text += "end\n";
  TTestForm form(nullptr);
  EXPECT_EQ(ReadError<EParserError>(&form, text), "Objects nested too deeply on line 257");
  EXPECT_EQ(form.ComponentCount(), 0);

  // At the limit it reads, and every container takes its child.
  std::string ok;
  for (int i = 0; i < MaxObjectNesting; ++i) ok += "object C" + std::to_string(i) + ": TTestContainer\n";
  for (int i = 0; i < MaxObjectNesting; ++i) ok += "end\n";
  TTestForm deep(nullptr);
  ReadRootComponent(ok, &deep);
  // The outermost object is the root, the form itself, so MaxObjectNesting levels create one
  // component fewer.
  EXPECT_EQ(deep.ComponentCount(), MaxObjectNesting - 1);
  EXPECT_EQ(static_cast<TTestContainer*>(deep.Components(MaxObjectNesting - 2))->Parent(),
            deep.Components(MaxObjectNesting - 3));
}

// These texts are well formed, so the error comes while components are being made or references
// resolved. The message starts with the component's name, or its class name when it has none, as
// in TTestLabel.Foo, followed by the whole property path.
TEST_F(Reader, BadPropertiesRaiseReadErrorsNamingComponentAndProperty) {
  // Some values fail for a less plain reason: MemberMouseDown is a published method but takes
  // other parameters than OnClick passes, WordWrap.X treats a property that is no object as one,
  // and ParentMember = B names a button described later, so the wrong class can show only when
  // references are resolved.
  const ParseCase cases[] = {
      {"object F: TTestForm\n object Button2: TTestButton\n  Foo = 1\n end\nend",
       "Error reading Button2.Foo: Property Foo does not exist"},
      {"object F: TTestForm\n object Label1: TTestLabel\n  Font.Nope = 1\n end\nend",
       "Error reading Label1.Font.Nope: Property Nope does not exist"},
      {"object F: TTestForm\n object Label1: TTestLabel\n  WordWrap.X = 1\n end\nend",
       "Error reading Label1.WordWrap.X: Property WordWrap does not exist"},
      {"object F: TTestForm\n object Label1: TTestLabel\n  WordWrap = 5\n end\nend",
       "Error reading Label1.WordWrap: Invalid property value"},
      {"object F: TTestForm\n object Label1: TTestLabel\n  WordWrap = Maybe\n end\nend",
       "Error reading Label1.WordWrap: Invalid property value"},
      {"object F: TTestForm\n object P: TTestPlace\n  VertexesPosition = vpLeft\n end\nend",
       "Error reading P.VertexesPosition: Invalid property value"},
      {"object F: TTestForm\n object L: TTestLabel\n  Font.Style = [fsBold, fsNope]\n end\nend",
       "Error reading L.Font.Style: Invalid property value"},
      {"object F: TTestForm\n object L: TTestLabel\n  Font.Style = fsBold\n end\nend",
       "Error reading L.Font.Style: Invalid property value"},
      {"object F: TTestForm\n object L: TTestLabel\n  Left = 4294967296\n end\nend",
       "Error reading L.Left: Invalid property value"},
      {"object F: TTestForm\n object L: TTestLabel\n  Left = 'x'\n end\nend",
       "Error reading L.Left: Invalid property value"},
      {"object F: TTestForm\n object L: TTestLabel\n  Cursor = crNope\n end\nend",
       "Error reading L.Cursor: Invalid property value"},
      {"object F: TTestForm\n object L: TTestLabel\n  Color = clNope\n end\nend",
       "Error reading L.Color: Invalid property value"},
      {"object F: TTestForm\n object L: TTestLabel\n  Caption = Print\n end\nend",
       "Error reading L.Caption: Invalid property value"},
      {"object F: TTestForm\n object L: TTestLabel\n  Font = 1\n end\nend",
       "Error reading L.Font: Invalid property value"},
      {"object F: TTestForm\n object Button2: TTestButton\n  OnClick = Nope\n end\nend",
       "Error reading Button2.OnClick: Invalid property value"},
      {"object F: TTestForm\n object Button2: TTestButton\n  OnClick = MemberMouseDown\n end\nend",
       "Error reading Button2.OnClick: Invalid property value"},
      {"object F: TTestForm\n object M: TTestMember\n  ParentMember = 'M'\n end\nend",
       "Error reading M.ParentMember: Invalid property value"},
      {"object F: TTestForm\n object M: TTestMember\n  ParentMember = B\n end\n object B: TTestButton\n end\nend",
       "Error reading M.ParentMember: Invalid property value"},
      {"object F: TTestForm\n object TTestLabel\n  Foo = 1\n end\nend",
       "Error reading TTestLabel.Foo: Property Foo does not exist"},
      {"object F: TTestForm\n  Bar = 1\nend", "Error reading F.Bar: Property Bar does not exist"},
  };
  for (const ParseCase& c : cases) {
    TTestForm form(nullptr);
    EXPECT_EQ(ReadError<EReadError>(&form, c.text), c.message) << c.text;
    EXPECT_EQ(form.ComponentCount(), 0) << c.text;
    EXPECT_FALSE(form.ComponentState().Contains(csLoading));
    EXPECT_FALSE(form.ComponentState().Contains(csReading));
  }
  // The log has gathered the entries of the whole table by now, among them the "free" lines of the
  // discarded controls. rfind with position 0 tests the prefix, so just the "Loaded" lines are
  // counted.
  EXPECT_EQ(std::count_if(Log().begin(), Log().end(), [](const std::string& s) { return s.rfind("Loaded", 0) == 0; }),
            0)
      << "no Loaded after a failed read";
}

// Both errors come after a good label, so there is something to undo. Reading into the same form
// twice also shows that a failed read leaves it usable.
TEST_F(Reader, UnknownClassesAndDuplicateNames) {
  TTestForm form(nullptr);
  EXPECT_EQ(ReadError<EClassNotFound>(&form, "object F: TTestForm\n object L: TTestLabel\n end\n"
                                             " object X: TNope\n end\nend"),
            "Class TNope not found");
  EXPECT_EQ(form.ComponentCount(), 0);
  EXPECT_EQ(ReadError<EComponentError>(&form, "object F: TTestForm\n object Label1: TTestLabel\n end\n"
                                              " object Label1: TTestLabel\n end\nend"),
            "A component named Label1 already exists");
  EXPECT_EQ(form.ComponentCount(), 0);
  EXPECT_EQ(form.Label1, nullptr);
}

// Button2 is the last component in the description, so all the others exist when its event cannot
// be bound.
TEST_F(Reader, AFailureLateInTheDemoFormFreesEverythingReadSoFar) {
  std::string text = DemoFormText();
  const std::string needle = "    OnClick = Button2Click\n";
  const auto at = text.find(needle);
  // replace would throw std::out_of_range for npos; stopping here tells instead that the demo text
  // has changed.
  ASSERT_NE(at, std::string::npos);
  text.replace(at, needle.size(), "    OnClick = Button3Click\n");
  TTestForm form(nullptr);
  form.LogNotifications = true;
  EXPECT_EQ(ReadError<EReadError>(&form, text), "Error reading Button2.OnClick: Invalid property value");
  EXPECT_EQ(form.ComponentCount(), 0);
  ExpectNoFields(form);
  // The root's own properties read before the error stay; its children went last first.
  EXPECT_EQ(form.Caption(), "Form1");
  const auto firstFree = std::find_if(Log().begin(), Log().end(), [](const std::string& s) {
    return s.rfind("free", 0) == 0;
  });
  ASSERT_NE(firstFree, Log().end());
  EXPECT_EQ(*firstFree, "free Button2 marked") << "all it made is marked as going first, as in a teardown";
  // The closing word comes from a dynamic_cast done while the removal is announced. It reads
  // member just as long as the object is still a whole TTestMember; announced from a base class
  // destructor it would read other.
  EXPECT_NE(std::find(Log().begin(), Log().end(), "Form1 remove HierarchyMember13 member"), Log().end());
  // The form can read a good description afterwards.
  ReadRootComponent(DemoFormText(), &form);
  EXPECT_EQ(form.ComponentCount(), 16);
}

// Checks the grammar alone: TNope passes because no class is looked up, while Left 1 lacks its
// equals sign.
TEST_F(Reader, ParseFormDescriptionChecksWithoutCreating) {
  EXPECT_NO_THROW(ParseFormDescription(DemoFormText()));
  EXPECT_THROW(ParseFormDescription("object X: TNope\n  Left 1\nend"), EParserError);
  EXPECT_NO_THROW(ParseFormDescription("object X: TNope\n  Left = 1\nend"));
}
