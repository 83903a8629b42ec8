/*
 * Supplies the components the reader and writer tests work on: a form, containers, controls, a
 * timer and a font, with tables that publish their properties, events, methods and fields. Lines
 * of a description reach the setters through these tables, and SetParent passes colour and font
 * down from container to control. Loaded calls, frees and, on request, notifications go to one
 * shared log that tests compare. The classes have to be registered before a description can name
 * them as children.
 */
#include "test_classes.h"

#include <algorithm>

#include "classes/classbuilder.h"
#include "classes/reader.h"
#include "classes/registry.h"
#include "classes/resources.h"

namespace vcltest {

using namespace vcl;

// Made on first use and shared by the whole program; nothing here empties it, so a test that
// compares it whole has to clear it first.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// Names whose Loaded raises an EComponentError, compared exactly, case included. They stay until
// the test removes them.
std::vector<std::string>& LoadedRaisesFor() {
  static std::vector<std::string> names;
  return names;
}

namespace {
const TIdentMapEntry kCharsets[] = {{ANSI_CHARSET, "ANSI_CHARSET"}, {DEFAULT_CHARSET, "DEFAULT_CHARSET"}};
const TIdentMapEntry kCursors[] = {
    {crDefault, "crDefault"}, {crArrow, "crArrow"}, {crDrag, "crDrag"}, {crNoDrop, "crNoDrop"}};
// These lists carry no numbers, so a name's position stands for the enum value: the order must
// follow the enum's declaration.
const char* const kFontStyleNames[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
const char* const kVertexesPositionNames[] = {"vpTopBottom", "vpCenter"};
const char* const kDragModeNames[] = {"dmManual", "dmAutomatic"};
}  // namespace

// Built with an explicit size, as the resource bytes need not end in a zero. The string is a copy
// that a test may change.
std::string DemoFormText() {
  const auto data = LoadResource("TESTFORM");
  return std::string(reinterpret_cast<const char*>(data.data()), data.size());
}

// A description can create just the classes registered by name. TTestFont is not among them: it is
// part of its control and is reached through the Font property.
void RegisterTestClasses() {
  RegisterClasses({TTestContainer::StaticClass(), TTestPlace::StaticClass(), TTestMember::StaticClass(),
                   TTestLabel::StaticClass(), TTestButton::StaticClass(), TTestTimer::StaticClass(),
                   TTestForm::StaticClass()});
}

// ---- TTestFont ----

VCL_CLASS_TABLE(TTestFont)
    .Int("Charset", &TTestFont::Charset, &TTestFont::SetCharset).Idents(kCharsets)
    .Color("Color", &TTestFont::Color, &TTestFont::SetColor)
    .Int("Height", &TTestFont::Height, &TTestFont::SetHeight)
    .Str("Name", &TTestFont::Name, &TTestFont::SetName).NoDefault()
    .Set("Style", &TTestFont::Style, &TTestFont::SetStyle, kFontStyleNames)
VCL_END_CLASS_TABLE

void TTestFont::Assign(TPersistent* Source) {
  // A null or foreign Source makes the cast give nullptr and is left to TPersistent::Assign. The
  // fields are copied directly and Changed is called once at the end, so the owner sees one change
  // with all values in place.
  if (auto* f = dynamic_cast<TTestFont*>(Source)) {
    FCharset = f->FCharset;
    FColor = f->FColor;
    FHeight = f->FHeight;
    FName = f->FName;
    FStyle = f->FStyle;
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

TPersistent* TTestFont::GetOwner() const { return FOwner; }

void TTestFont::Changed() {
  if (FOwner) FOwner->FontChanged();
}

// ---- TTestControl ----

VCL_CLASS_TABLE(TTestControl)
    .Int("Left", &TTestControl::Left, &TTestControl::SetLeft)
    .Int("Top", &TTestControl::Top, &TTestControl::SetTop)
    .Int("Width", &TTestControl::Width, &TTestControl::SetWidth)
    .Int("Height", &TTestControl::Height, &TTestControl::SetHeight)
    .Int("Cursor", &TTestControl::Cursor, &TTestControl::SetCursor).Default(crDefault).Idents(kCursors)
    .Str("Hint", &TTestControl::Hint, &TTestControl::SetHint)
VCL_END_CLASS_TABLE

TTestControl::TTestControl(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TTestFont>(this)) {}

TTestControl::~TTestControl() { BeforeDestructionOnce(); }

void TTestControl::BeforeDestruction() {
  // Whether the owner had marked this one as going, and whether its container is going too.
  std::string entry = "free " + Name();
  if (ComponentState().Contains(csDestroying)) entry += " marked";
  if (FParent && FParent->ComponentState().Contains(csDestroying)) entry += " (container dying)";
  Log().push_back(entry);
  // Has to follow the log entry, which still needs FParent. Leaving the container also keeps its
  // list free of deleted controls, and the loop in TTestContainer::BeforeDestruction depends on
  // that to end.
  SetParent(nullptr);
  TComponent::BeforeDestruction();
}

void TTestControl::SetParent(TTestContainer* Value) {
  // Without this check, setting the same parent again would move the control to the end of its
  // container's list.
  if (FParent == Value) return;
  if (FParent) FParent->RemoveControl(this);
  FParent = Value;
  if (!Value) return;
  Value->InsertControl(this);
  // Written to the field, because SetColor would switch ParentColor off.
  if (FParentColor) FColor = Value->Color();
  if (FParentFont) SetParentFont(true);
}

TComponent* TTestControl::GetParentComponent() const { return FParent; }

// A component that is no container gives nullptr here, so the control ends up without a parent.
void TTestControl::SetParentComponent(TComponent* Value) { SetParent(dynamic_cast<TTestContainer*>(Value)); }

void TTestControl::Loaded() {
  TComponent::Loaded();
  LoadedCalled = true;
  LoadingDuringLoaded = ComponentState().Contains(csLoading);
  Log().push_back("Loaded " + Name());
  const auto& raising = LoadedRaisesFor();
  if (std::find(raising.begin(), raising.end(), Name()) != raising.end())
    throw vcl::EComponentError("Loaded " + Name());
}

void TTestControl::SetColor(TColor v) {
  FColor = v;
  FParentColor = false;
}

void TTestControl::SetParentColor(bool v) {
  FParentColor = v;
  if (v && FParent) FColor = FParent->Color();
}

void TTestControl::SetParentFont(bool v) {
  FParentFont = v;
  if (v && FParent) {
    // Assign reports back through Changed and FontChanged, which would take the copy for a font of
    // the control's own and clear the FParentFont just set.
    FAdoptingFont = true;
    FFont->Assign(FParent->Font());
    FAdoptingFont = false;
  }
}

void TTestControl::FontChanged() {
  if (!FAdoptingFont) FParentFont = false;
}

// ---- TTestContainer ----

VCL_CLASS_TABLE(TTestContainer)
    .Color("Color", &TTestContainer::Color, &TTestContainer::SetColor).Stored(&TTestContainer::IsColorStored)
    .Object("Font", &TTestContainer::Font).Stored(&TTestContainer::IsFontStored)
    .Bool("ParentColor", &TTestContainer::ParentColor, &TTestContainer::SetParentColor).Default(true)
    .Bool("ParentFont", &TTestContainer::ParentFont, &TTestContainer::SetParentFont).Default(true)
    .Int("TabOrder", &TTestContainer::TabOrder, &TTestContainer::SetTabOrder).Default(-1)
    .Enum("VertexesPosition", &TTestContainer::FVertexesPosition, kVertexesPositionNames).Default(vpCenter)
VCL_END_CLASS_TABLE

TTestContainer::TTestContainer(TComponent* AOwner) : TTestControl(AOwner) {}

// While a destructor runs, virtual calls go no further down than its own class. The container
// therefore starts the step here; from ~TTestControl its override could no longer be reached.
TTestContainer::~TTestContainer() { BeforeDestructionOnce(); }

void TTestContainer::BeforeDestruction() {
  // Children go first, last first, while the container still is whole and marked as going.
  Destroying();
  while (!FControls.empty()) delete FControls.back();
  TTestControl::BeforeDestruction();
}

void TTestContainer::Notification(TComponent* AComponent, TOperation Operation) {
  TTestControl::Notification(AComponent, Operation);
  if (!LogNotifications) return;
  // The dynamic type must still be whole when a removal is announced.
  const char* kind = dynamic_cast<TTestMember*>(AComponent) ? "member" : "other";
  Log().push_back(Name() + (Operation == opInsert ? " insert " : " remove ") + AComponent->Name() + " " + kind);
}

void TTestContainer::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  TComponent::GetChildren(Proc, Root);
  // A child with an owner other than Root is passed over. Proc must not add or remove controls of
  // this container, as that would invalidate the running loop.
  for (TTestControl* c : FControls) {
    if (c->Owner() == Root) Proc(c);
  }
}

void TTestContainer::InsertControl(TTestControl* c) { FControls.push_back(c); }

// Erasing keeps the order of the others. The return is needed because erase makes the iterator
// invalid; a control that is not in the list is ignored.
void TTestContainer::RemoveControl(TTestControl* c) {
  for (auto it = FControls.begin(); it != FControls.end(); ++it) {
    if (*it == c) {
      FControls.erase(it);
      return;
    }
  }
}

// ---- TTestPlace ----

VCL_CLASS_TABLE(TTestPlace)
    .Redeclare("Color").Default(clWhite)
VCL_END_CLASS_TABLE

TTestPlace::TTestPlace(TComponent* AOwner) : TTestContainer(AOwner) {
  // SetColor also clears FParentColor, so a form's colour does not replace the white when the
  // place is inserted. The value has to agree with the default in the table.
  SetColor(clWhite);
  FWidth = 300;
  FHeight = 300;
}

// ---- TTestMember ----

VCL_CLASS_TABLE(TTestMember)
    .Component("ParentMember", &TTestMember::ParentMember, &TTestMember::SetParentMember)
    .Bool("SimpleCaption", &TTestMember::SimpleCaption, &TTestMember::SetSimpleCaption).Default(true)
    .Str("Caption", &TTestMember::Caption, &TTestMember::SetCaption)
    .Color("Color", &TTestMember::Color, &TTestMember::SetColor).Default(TColor(0x00DEFFFF))
        .Stored(&TTestMember::IsColorStored)
    .Enum("DragMode", &TTestMember::DragMode, &TTestMember::SetDragMode, kDragModeNames)
        .Default(TDragMode::dmAutomatic)
    .Object("Font", &TTestMember::Font).Stored(&TTestMember::IsFontStored)
    .Bool("ParentColor", &TTestMember::ParentColor, &TTestMember::SetParentColor).Default(true)
    .Bool("ParentFont", &TTestMember::ParentFont, &TTestMember::SetParentFont).Default(true)
VCL_END_CLASS_TABLE

TTestMember::TTestMember(TComponent* AOwner) : TTestControl(AOwner) {
  SetColor(TColor(0x00DEFFFF));
  FWidth = 100;
  FHeight = 24;
}

void TTestMember::Loaded() {
  // May raise for a listed name, and ParentMemberAtLoaded is then not filled in. Otherwise it
  // shows whether the reference had been resolved by now.
  TTestControl::Loaded();
  ParentMemberAtLoaded = FParentMember ? FParentMember->Name() : "";
}

// ---- TTestLabel, TTestButton, TTestTimer ----

VCL_CLASS_TABLE(TTestLabel)
    .Str("Caption", &TTestLabel::Caption, &TTestLabel::SetCaption)
    .Color("Color", &TTestLabel::Color, &TTestLabel::SetColor).Stored(&TTestLabel::IsColorStored)
    .Object("Font", &TTestLabel::Font).Stored(&TTestLabel::IsFontStored)
    .Bool("ParentColor", &TTestLabel::ParentColor, &TTestLabel::SetParentColor).Default(true)
    .Bool("ParentFont", &TTestLabel::ParentFont, &TTestLabel::SetParentFont).Default(true)
    .Bool("WordWrap", &TTestLabel::WordWrap, &TTestLabel::SetWordWrap).Default(false)
VCL_END_CLASS_TABLE

VCL_CLASS_TABLE(TTestButton)
    .Str("Caption", &TTestButton::Caption, &TTestButton::SetCaption)
    .Int("TabOrder", &TTestButton::TabOrder, &TTestButton::SetTabOrder).Default(-1)
    .Event("OnClick", &TTestButton::OnClick)
    .Event("OnMouseDown", &TTestButton::OnMouseDown)
VCL_END_CLASS_TABLE

VCL_CLASS_TABLE(TTestTimer)
    .Bool("Enabled", &TTestTimer::Enabled, &TTestTimer::SetEnabled).Default(true)
    .Int("Interval", &TTestTimer::Interval, &TTestTimer::SetInterval).Default(1000)
        .Stored(&TTestTimer::IsIntervalStored)
    .Component("Target", &TTestTimer::Target, &TTestTimer::SetTarget)
VCL_END_CLASS_TABLE

void TTestTimer::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FTarget) {
    Log().push_back(Name() + " lost " + AComponent->Name());
    FTarget = nullptr;
  }
}

void TTestTimer::SetTarget(TComponent* v) {
  // Taken back before the new request is made: the other way round, setting the same target again
  // would drop the notification just asked for.
  if (FTarget) FTarget->RemoveFreeNotification(this);
  FTarget = v;
  if (v) v->FreeNotification(this);
}

// ---- TTestForm ----

VCL_CLASS_TABLE(TTestForm)
    .Redeclare("Color").NoDefault().Stored(true)
    .Redeclare("Font").Stored(true)
    .Redeclare("ParentColor").Stored(false)
    .Redeclare("ParentFont").Stored(false)
    .Str("Caption", &TTestForm::Caption, &TTestForm::SetCaption)
    .Bool("OldCreateOrder", &TTestForm::OldCreateOrder, &TTestForm::SetOldCreateOrder)
    .Int("PixelsPerInch", &TTestForm::PixelsPerInch, &TTestForm::SetPixelsPerInch)
    .Int("TextHeight", &TTestForm::TextHeight, &TTestForm::SetTextHeight)
    .Method("Button2Click", &TTestForm::Button2Click)
    .Method("MemberMouseDown", &TTestForm::MemberMouseDown)
    .Field("HierarchyPlace1", &TTestForm::HierarchyPlace1)
    .Field("HierarchyMember1", &TTestForm::HierarchyMember1)
    .Field("HierarchyMember2", &TTestForm::HierarchyMember2)
    .Field("HierarchyMember3", &TTestForm::HierarchyMember3)
    .Field("HierarchyMember4", &TTestForm::HierarchyMember4)
    .Field("HierarchyMember5", &TTestForm::HierarchyMember5)
    .Field("HierarchyMember6", &TTestForm::HierarchyMember6)
    .Field("Button2", &TTestForm::Button2)
    .Field("HierarchyMember7", &TTestForm::HierarchyMember7)
    .Field("HierarchyMember8", &TTestForm::HierarchyMember8)
    .Field("HierarchyMember9", &TTestForm::HierarchyMember9)
    .Field("HierarchyMember10", &TTestForm::HierarchyMember10)
    .Field("HierarchyMember11", &TTestForm::HierarchyMember11)
    .Field("HierarchyMember12", &TTestForm::HierarchyMember12)
    .Field("Label1", &TTestForm::Label1)
    .Field("HierarchyMember13", &TTestForm::HierarchyMember13)
VCL_END_CLASS_TABLE

TTestForm::TTestForm(TComponent* AOwner) : TTestContainer(AOwner) {
  SetColor(clBtnFace);
  // The form starts with a font of its own, which being put into a container does not replace.
  FParentFont = false;
}

void TTestForm::Button2Click(TObject* Sender) {
  ++ClickCount;
  LastClickSender = Sender;
}

// Its parameters differ from Button2Click's, so a description that names it for OnClick is
// refused.
void TTestForm::MemberMouseDown(TObject* /*Sender*/, int /*X*/, int /*Y*/) {}

VCL_CLASS_TABLE(TTestResourceForm)
VCL_END_CLASS_TABLE

TTestResourceForm::TTestResourceForm(TComponent* AOwner) : TTestForm(AOwner) {
  // The TTestForm part is complete here, so its fields can be filled. An exception from the read
  // leaves the constructor, and the form then never comes to exist.
  ReadComponentRes("TESTFORM", this);
}

}  // namespace vcltest
