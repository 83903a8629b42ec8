// Run-time class information, published-property tables and their access, sets, events and the registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/sysutils.h"
#include "classes/classbuilder.h"
#include "classes/registry.h"
#include "classes/writer.h"
#include "errors.h"
#include "test_classes.h"

using namespace vcl;
using namespace vcltest;
using vcl::test::MessageOf;

namespace {

// Collects the property names in the order the class table holds them. The vectors are compared
// element by element, so a test that uses this checks the position of a row as well as its
// presence.
std::vector<std::string> RowNames(TClass c) {
  std::vector<std::string> names;
  for (const TPropInfo* p : c->Properties()) names.push_back(p->Name);
  return names;
}

// SetUp runs before each test of the fixture, so class registration may be repeated within one
// process and has to tolerate that. Tests that look classes up by name need it; those that go
// through StaticClass() use plain TEST.
class ClassesEnv : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestClasses(); }
};

}  // namespace

TEST(ClassInfo, NamesParentsAndInheritance) {
  TTestMember m(nullptr);
  EXPECT_EQ(m.ClassName(), "TTestMember");
  EXPECT_EQ(m.ClassType(), TTestMember::StaticClass());
  EXPECT_EQ(TTestMember::StaticClass()->Parent, TTestControl::StaticClass());
  EXPECT_EQ(TComponent::StaticClass()->Parent, TPersistent::StaticClass());
  EXPECT_EQ(TPersistent::StaticClass()->Parent, TObject::StaticClass());
  EXPECT_EQ(TObject::StaticClass()->Parent, nullptr);
  EXPECT_TRUE(m.InheritsFrom(TComponent::StaticClass()));
  EXPECT_TRUE(m.InheritsFrom(TObject::StaticClass()));
  // TTestMember and TTestContainer both derive from TTestControl. They are siblings, so the walk
  // up the parents of the member does not meet the container.
  EXPECT_FALSE(m.InheritsFrom(TTestContainer::StaticClass()));
  // Through a base pointer the most derived class answers.
  const TObject* asObject = &m;
  EXPECT_EQ(asObject->ClassName(), "TTestMember");
}

TEST(ClassInfo, FactoriesOnlyForCreatableComponents) {
  EXPECT_TRUE(bool(TTestMember::StaticClass()->Factory));
  EXPECT_FALSE(bool(TTestFont::StaticClass()->Factory));  // not a component
  EXPECT_EQ(MessageOf([] { TTestFont::StaticClass()->Create(nullptr); }), "Class TTestFont cannot be created");
  // The owner lives on the stack and the factory hands it the new component, so c is freed with
  // the owner and must not be deleted here.
  TComponent owner(nullptr);
  TComponent* c = TTestMember::StaticClass()->Create(&owner);
  EXPECT_EQ(c->ClassType(), TTestMember::StaticClass());
  EXPECT_EQ(c->Owner(), &owner);
}

TEST(PropertyTable, ParentRowsFirstThenOwnInDeclarationOrder) {
  EXPECT_EQ(RowNames(TComponent::StaticClass()), (std::vector<std::string>{"Name", "Tag"}));
  // Name and Tag come first because TComponent declares them; the rows added further down the
  // hierarchy follow. A new published property must be entered here at its declared position.
  EXPECT_EQ(RowNames(TTestMember::StaticClass()),
            (std::vector<std::string>{"Name", "Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint",
                                      "ParentMember", "SimpleCaption", "Caption", "Color", "DragMode", "Font",
                                      "ParentColor", "ParentFont"}));
}

TEST(PropertyTable, RedeclaredRowKeepsParentPositionWithNewDefault) {
  const auto container = RowNames(TTestContainer::StaticClass());
  const auto place = RowNames(TTestPlace::StaticClass());
  // Redeclaring Color in TTestPlace neither adds a second Color row nor moves the inherited one,
  // so both classes list the same names in the same order.
  EXPECT_EQ(container, place);
  const TPropInfo* parentColor = TTestContainer::StaticClass()->FindProperty("Color");
  const TPropInfo* placeColor = TTestPlace::StaticClass()->FindProperty("Color");
  // The rows must be different objects: the new default belongs to TTestPlace, and writing it into
  // a shared row would also give TTestContainer a default.
  ASSERT_NE(parentColor, placeColor);
  EXPECT_FALSE(parentColor->HasDefault);
  EXPECT_TRUE(placeColor->HasDefault);
  EXPECT_EQ(placeColor->OrdDefault, clWhite);
  // The copy keeps the accessors and the stored rule of the parent's row.
  TTestPlace p(nullptr);
  EXPECT_TRUE(placeColor->IsStored(p));  // the constructor's SetColor cleared ParentColor
  // The stored rule is IsColorStored, which returns !FParentColor. Following the parent's colour
  // therefore turns storing off although the colour itself has been set.
  p.SetParentColor(true);
  EXPECT_FALSE(placeColor->IsStored(p));
}

TEST(PropertyTable, RedeclaringAMissingRowIsAnError) {
  // Redeclare needs an inherited row to copy, so an unknown name raises instead of adding a row
  // without accessors.
  EXPECT_EQ(MessageOf([] { TClassBuilder<TTestPlace>().Redeclare("NoSuchRow"); }),
            "Class TTestPlace has no property NoSuchRow to redeclare");
}

TEST(PropertyTable, FindIsCaseInsensitive) {
  // Comparing pointers shows that both spellings reach the same row, not two equal ones.
  EXPECT_EQ(TTestMember::StaticClass()->FindProperty("parentmember"),
            TTestMember::StaticClass()->FindProperty("ParentMember"));
  // FindProperty answers null for an unknown name, while GetOrdProp and its relatives raise.
  // Callers must check before using the row.
  EXPECT_EQ(TTestMember::StaticClass()->FindProperty("Nope"), nullptr);
}

TEST(PropertyAccess, EveryKindThroughItsRow) {
  TTestForm form(nullptr);
  // Both members belong to the form, which frees them when it leaves scope.
  auto* m = new TTestMember(&form);
  auto* other = new TTestMember(&form);
  m->SetName("M");
  other->SetName("Other");

  SetOrdProp(*m, "Left", -40);
  EXPECT_EQ(m->Left(), -40);
  SetOrdProp(*m, "SimpleCaption", 0);
  EXPECT_FALSE(m->SimpleCaption());
  // Enumerations travel as ordinals: 0 is dmManual. The member starts as dmAutomatic, so the check
  // below shows a real change.
  SetOrdProp(*m, "DragMode", 0);
  EXPECT_EQ(m->DragMode(), TDragMode::dmManual);
  // A dotted path steps into the sub-object before finding the row. Sets travel as bit masks:
  // fsBold is bit 0 and fsStrikeOut bit 3, so the value passed is 0b1001, or 9.
  SetOrdProp(*m, "Font.Style", TFontStyles{fsBold, fsStrikeOut}.Bits());
  EXPECT_EQ(m->Font()->Style(), (TFontStyles{fsBold, fsStrikeOut}));
  SetStrProp(*m, "Font.Name", "Tahoma");
  EXPECT_EQ(m->Font()->Name(), "Tahoma");
  EXPECT_EQ(GetStrProp(*m, "Font.Name"), "Tahoma");
  SetOrdProp(*m, "Color", clRed);
  EXPECT_EQ(GetOrdProp(*m, "Color"), clRed);

  const TPropInfo* ref = m->ClassType()->FindProperty("ParentMember");
  ref->SetComponent(*m, other);
  EXPECT_EQ(m->ParentMember(), other);
  EXPECT_EQ(GetComponentProp(*m, "ParentMember"), other);
  // A component of the wrong class does not fit the reference.
  EXPECT_EQ(MessageOf([&] { ref->SetComponent(*m, &form); }), "Invalid property value");
  // The refused assignment leaves the earlier reference in place, since the class is checked
  // before the setter gets the value.
  EXPECT_EQ(m->ParentMember(), other);

  EXPECT_EQ(PropertyValueText(*m, *m->ClassType()->FindProperty("DragMode")), "dmManual");
  // A component reference is rendered as the Name of its target, which is why the two members were
  // named at the start.
  EXPECT_EQ(PropertyValueText(*m, *ref), "Other");
}

TEST(PropertyAccess, ErrorsNameThePropertyOrTheValue) {
  TTestMember m(nullptr);
  EXPECT_EQ(MessageOf([&] { GetOrdProp(m, "Nope"); }), "Property Nope does not exist");
  // The message carries the full path, not just the part that failed to resolve.
  EXPECT_EQ(MessageOf([&] { GetOrdProp(m, "Font.Nope"); }), "Property Font.Nope does not exist");
  EXPECT_EQ(MessageOf([&] { GetOrdProp(m, "Caption"); }), "Invalid property value");
  EXPECT_EQ(MessageOf([&] { SetStrProp(m, "Left", "x"); }), "Invalid property value");
  // The value does not fit an int and is refused. Its low 32 bits are all zero, so plain
  // truncation would have quietly set Left to 0.
  EXPECT_EQ(MessageOf([&] { SetOrdProp(m, "Left", std::int64_t(1) << 40); }), "Invalid property value");
}

TEST(PropertyAccess, StoredRulesAndDefaults) {
  TTestMember m(nullptr);
  const TPropInfo* color = m.ClassType()->FindProperty("Color");
  const TPropInfo* parentColor = m.ClassType()->FindProperty("ParentColor");
  const TPropInfo* left = m.ClassType()->FindProperty("Left");
  const TPropInfo* caption = m.ClassType()->FindProperty("Caption");
  const TPropInfo* name = m.ClassType()->FindProperty("Name");
  // Being stored and being at the default are separate questions: Color passes its stored rule
  // here and still equals its default.
  EXPECT_TRUE(color->IsStored(m));
  EXPECT_TRUE(color->IsDefaultValue(m));         // the constructor's colour is the declared default
  EXPECT_FALSE(parentColor->IsDefaultValue(m));  // declared True, the constructor made it False
  EXPECT_FALSE(left->IsDefaultValue(m));         // no default: always written
  EXPECT_TRUE(caption->IsDefaultValue(m));       // strings default to ''
  m.SetCaption("x");
  EXPECT_FALSE(caption->IsDefaultValue(m));
  EXPECT_FALSE(name->IsStored(m));
  m.SetParentColor(true);
  EXPECT_FALSE(IsStoredProp(m, "Color"));
  EXPECT_FALSE(IsStoredProp(m, "Font"));  // ParentFont True: the font is not stored
}

TEST(Sets, BitmaskOperations) {
  TFontStyles s{fsBold, fsUnderline};
  // Each element takes the bit of its ordinal: fsBold is 0 and fsUnderline is 2, giving 0b101.
  EXPECT_EQ(s.Bits(), 0b101u);
  EXPECT_TRUE(s.Contains(fsUnderline));
  EXPECT_FALSE(s.Contains(fsItalic));
  EXPECT_EQ(s + fsItalic, (TFontStyles{fsBold, fsItalic, fsUnderline}));
  EXPECT_EQ(s - fsBold, (TFontStyles{fsUnderline}));
  // The product is the intersection: 0b0101 and 0b1100 share only 0b0100, which is fsUnderline.
  EXPECT_EQ((s * TFontStyles{fsUnderline, fsStrikeOut}), (TFontStyles{fsUnderline}));
  EXPECT_TRUE((s - s).Empty());
  EXPECT_EQ(TFontStyles::FromBits(0b1000), (TFontStyles{fsStrikeOut}));
}

TEST(Events, BoundUnboundAndPublishedMethods) {
  TTestForm form(nullptr);
  TNotifyEvent unbound;
  EXPECT_FALSE(unbound);
  unbound(&form);  // calling an unbound event does nothing

  TNotifyEvent byCode = TNotifyEvent::Bind(&form, &TTestForm::Button2Click, "Button2Click");
  byCode(nullptr);
  EXPECT_EQ(form.ClickCount, 1);
  EXPECT_EQ(byCode.Data(), &form);
  EXPECT_EQ(byCode.MethodName(), "Button2Click");

  // Method lookup ignores case too, yet the event bound from the row reports the declared
  // spelling, as checked below.
  const TMethodInfo* m = form.ClassType()->FindMethod("button2click");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->EventType, std::type_index(typeid(TNotifyEvent)));
  // Bind returns a std::any holding the event type named by EventType. Casting to another type
  // would throw, so code that binds by name should compare EventType first.
  auto bound = std::any_cast<TNotifyEvent>(m->Bind(form));
  bound(&form);
  EXPECT_EQ(form.ClickCount, 2);
  EXPECT_EQ(form.LastClickSender, &form);
  EXPECT_EQ(bound.MethodName(), "Button2Click");

  const TMethodInfo* mouse = form.ClassType()->FindMethod("MemberMouseDown");
  ASSERT_NE(mouse, nullptr);
  EXPECT_NE(mouse->EventType, std::type_index(typeid(TNotifyEvent)));
  // The parameter list is part of the event type, so a mouse handler can be told apart from a
  // notify handler before it is bound.
  EXPECT_EQ(mouse->EventType, std::type_index(typeid(TEvent<TObject*, int, int>)));
  EXPECT_EQ(form.ClassType()->FindMethod("Nope"), nullptr);
}

TEST(Events, CopiesAndAssignmentsKeepTheHandlerItsObjectAndItsNameApart) {
  TTestForm form(nullptr);
  TNotifyEvent original = TNotifyEvent::Bind(&form, &TTestForm::Button2Click, "Button2Click");
  TNotifyEvent copy = original;
  TNotifyEvent assigned;
  assigned = copy;
  original = TNotifyEvent();  // the copies stay bound
  EXPECT_FALSE(original);
  EXPECT_EQ(original.Data(), nullptr);
  EXPECT_EQ(original.MethodName(), "");
  EXPECT_FALSE(original.Code());
  for (const TNotifyEvent* e : {&copy, &assigned}) {
    ASSERT_TRUE(*e);
    EXPECT_EQ(e->Data(), &form);
    EXPECT_EQ(e->MethodName(), "Button2Click");
  }
  copy(nullptr);
  assigned(nullptr);
  // Each copy calls the same form once, making 2; the moved event below brings the count to 3.
  EXPECT_EQ(form.ClickCount, 2);
  TNotifyEvent moved = std::move(assigned);
  moved(nullptr);
  EXPECT_EQ(form.ClickCount, 3);
  // A name and an object without code: not bound, but both kept, as a description may name a missing handler.
  const TNotifyEvent named(&form, "Gone", {});
  EXPECT_FALSE(named);
  named(nullptr);
  EXPECT_EQ(named.Data(), &form);
  EXPECT_EQ(named.MethodName(), "Gone");
  EXPECT_EQ(form.ClickCount, 3);
}

TEST(Events, AnEventRowTakesTheBoundHandlerAndReportsItsName) {
  TTestForm form(nullptr);
  auto* b = new TTestButton(&form);
  const TPropInfo* onClick = b->ClassType()->FindProperty("OnClick");
  ASSERT_EQ(onClick->Kind, TTypeKind::Method);
  // The row takes the handler as the std::any that Bind produced, so no event type has to be
  // spelled out here.
  onClick->SetMethod(*b, form.ClassType()->FindMethod("Button2Click")->Bind(form));
  b->Click();
  EXPECT_EQ(form.ClickCount, 1);
  // Click passes the button as Sender, while the handler runs on the form. The sender and the Data
  // of the event are thus different objects.
  EXPECT_EQ(form.LastClickSender, b);
  const TMethodRef ref = onClick->GetMethod(*b);
  EXPECT_TRUE(ref.Assigned);
  EXPECT_EQ(ref.Data, &form);
  EXPECT_EQ(ref.Name, "Button2Click");
  // An empty std::any clears the event.
  onClick->SetMethod(*b, std::any());
  EXPECT_FALSE(b->OnClick);
}

TEST(Persistent, AssignCopiesOrRaisesTheAssignError) {
  // These fonts have no owning control, so the setters call Changed with a null FOwner.
  TTestFont a, b;
  b.SetName("Tahoma");
  b.SetStyle({fsItalic});
  a.Assign(&b);
  EXPECT_EQ(a.Name(), "Tahoma");
  EXPECT_EQ(a.Style(), TFontStyles{fsItalic});
  TComponent c(nullptr);
  EXPECT_EQ(MessageOf([&] { a.Assign(&c); }), "Cannot assign a TComponent to a TTestFont");
  EXPECT_EQ(MessageOf([&] { a.Assign(nullptr); }), "Cannot assign a nil to a TTestFont");
  // Assignment is refused in this direction as well; the message names the source class first,
  // then the destination.
  EXPECT_EQ(MessageOf([&] { c.Assign(&a); }), "Cannot assign a TTestFont to a TComponent");
  EXPECT_THROW(c.Assign(&a), EConvertError);
}

TEST(Colors, IdentifiersAndNumbers) {
  struct Case {
    TColor color;
    const char* text;
  } cases[] = {
      {clYellow, "clYellow"}, {clBtnFace, "clBtnFace"},     {clWindowText, "clWindowText"},
      {clWhite, "clWhite"},   {TColor(0x00DEFFFF), "$00DEFFFF"}, {clNone, "clNone"},
      {TColor(0x00000001), "$00000001"},
  };
  for (const Case& c : cases) {
    // Each pair is checked both ways. Colours without an identifier become a dollar sign and eight
    // hex digits, leading zeros included.
    EXPECT_EQ(ColorToString(c.color), c.text);
    EXPECT_EQ(StringToColor(c.text), c.color) << c.text;
  }
  EXPECT_EQ(StringToColor("CLYELLOW"), clYellow);
  EXPECT_EQ(StringToColor("65535"), clYellow);
  // A negative decimal is read as a signed 32-bit value: -16777201 has the bits 0xFF00000F, the
  // same as clBtnFace.
  EXPECT_EQ(StringToColor("-16777201"), clBtnFace);
  // Among the refused inputs are a prefix or sign without digits, trailing letters after a number,
  // and nine hex digits whose value exceeds 32 bits.
  for (const char* bad : {"", "$", "clNope", "$1FFFFFFFF", "12x", "-"}) {
    EXPECT_THROW(StringToColor(bad), EConvertError) << bad;
  }
}

TEST(Identifiers, ValidityAndComparison) {
  for (const char* good : {"A", "_", "Button2", "Hierarchy_Member13", "x1y2"}) EXPECT_TRUE(IsValidIdent(good));
  for (const char* bad : {"", "1A", "A B", "A.B", "A-B", "Ä"}) EXPECT_FALSE(IsValidIdent(bad)) << bad;
  EXPECT_TRUE(SameText("Button2", "bUTTON2"));
  EXPECT_FALSE(SameText("Button2", "Button3"));
  // A common prefix is not enough; the lengths must match too.
  EXPECT_FALSE(SameText("Button", "Button2"));
}

TEST_F(ClassesEnv, RegistryFindsByNameAndReportsUnknownClasses) {
  EXPECT_EQ(FindClass("TTestMember"), TTestMember::StaticClass());
  EXPECT_EQ(GetClass("ttestmember"), TTestMember::StaticClass());
  // GetClass returns null for an unknown name where FindClass raises EClassNotFound.
  EXPECT_EQ(GetClass("TNope"), nullptr);
  EXPECT_EQ(MessageOf([] { FindClass("TNope"); }), "Class TNope not found");
  EXPECT_THROW(FindClass("TNope"), EClassNotFound);
  RegisterClass(TTestMember::StaticClass());  // again: harmless
  // Same name, different class object. Registration compares the object, so repeating the real
  // class passes and this one raises, leaving the first entry in force.
  TClassInfo impostor("TTestMember", TComponent::StaticClass());
  EXPECT_EQ(MessageOf([&] { RegisterClass(&impostor); }), "A class named TTestMember already exists");
  EXPECT_EQ(FindClass("TTestMember"), TTestMember::StaticClass());
}

TEST(ClassInfo, FieldsAndMethodsAreFoundThroughParents) {
  // TTestResourceForm inherits both the field and the method from TTestForm, so the lookups must
  // climb. Only class information is used; no form is constructed and no resource is loaded.
  EXPECT_NE(TTestResourceForm::StaticClass()->FindField("Button2"), nullptr);
  EXPECT_NE(TTestResourceForm::StaticClass()->FindMethod("Button2Click"), nullptr);
  EXPECT_EQ(TTestMember::StaticClass()->FindField("Button2"), nullptr);
}
