// The published property tables of the control classes: names, order and defaults as form descriptions see
// them, a derived class appending its own row, and the class registry.
#include "classes/registry.h"
#include "controls/button.h"
#include "controls/label.h"
#include "controls/published.h"
#include "controls_test_support.h"

namespace vcl::test {

// The enumerators start at 0 without gaps because their values index the name array below. A new
// one needs its name added at the same position there.
enum TTestVertexes : int { tvTopBottom, tvCenter };
// Indexed by the enum's value: entry 1 is the name of tvCenter. The Enum row of TRowPlace hands
// this array to the property table.
const char* const kTestVertexesNames[2] = {"tvTopBottom", "tvCenter"};

// A place-like scroll box: a new row after all of the scroll box's, one redeclared with a default.
class TRowPlace : public TScrollBox {
  VCL_CLASS(TRowPlace, TScrollBox)
 public:
  // The colour set here has to equal the Default given to the redeclared Color row, or a newly
  // made place would differ from its declared default.
  explicit TRowPlace(TComponent* AOwner) : TScrollBox(AOwner) { SetColor(clWhite); }
  // Starts at the value the VertexesPosition row declares as its default; change both together.
  TTestVertexes FVertexes = tvCenter;
};

// Redeclare changes the inherited Color row where it stands, while Enum adds a row at the end, so
// the names come out as the scroll box's list plus one.
VCL_CLASS_TABLE(TRowPlace)
    .Redeclare("Color").Default(clWhite)
    .Enum("VertexesPosition", &TRowPlace::FVertexes, kTestVertexesNames).Default(tvCenter)
VCL_END_CLASS_TABLE

// A member-like box: only some of the platform's properties, with defaults of its own.
class TRowMember : public TGraphicControl {
  VCL_CLASS(TRowMember, TGraphicControl)
 public:
  explicit TRowMember(TComponent* AOwner) : TGraphicControl(AOwner) {
    // Setting a colour also clears ParentColor. That is why the test below finds Color at its
    // default but ParentColor not.
    SetColor(TColor(0x00DEFFFF));
    SetDragMode(dmAutomatic);
  }
};

// The order of these rows is the order the test expects after the inherited ones. A property
// without a row here or in a base, such as Visible, is not found by name.
VCL_CLASS_TABLE(TRowMember)
    VCL_ROW_CAPTION(TRowMember)
    VCL_ROW_COLOR(TRowMember).Default(TColor(0x00DEFFFF))
    VCL_ROW_DRAGKIND(TRowMember)
    VCL_ROW_DRAGMODE(TRowMember).Default(dmAutomatic)
    VCL_ROW_FONT(TRowMember)
    VCL_ROW_PARENTCOLOR(TRowMember)
    VCL_ROW_PARENTFONT(TRowMember)
VCL_END_CLASS_TABLE

namespace {

// Keeps the order of Properties(), inherited rows included, so comparing the result checks order
// and duplicates as well as presence.
std::vector<std::string> Names(TClass c) {
  std::vector<std::string> out;
  for (const TPropInfo* p : c->Properties()) out.push_back(p->Name);
  return out;
}

TEST(Published, TheScrollBoxHasTheClassicRowsInOrder) {
  const std::vector<std::string> expected = {
      "Name",          "Tag",           "Left",           "Top",           "Width",          "Height",
      "Cursor",        "Hint",          "HelpContext",    "HorzScrollBar", "VertScrollBar",  "Align",
      "Anchors",       "AutoScroll",    "AutoSize",       "BiDiMode",      "BorderStyle",    "Constraints",
      "DockSite",      "DragCursor",    "DragKind",       "DragMode",      "Enabled",        "Color",
      "Ctl3D",         "Font",          "ParentBiDiMode", "ParentColor",   "ParentCtl3D",    "ParentFont",
      "ParentShowHint", "PopupMenu",    "ShowHint",       "TabOrder",      "TabStop",        "Visible",
      "OnCanResize",   "OnClick",       "OnConstrainedResize", "OnContextPopup", "OnDblClick", "OnDockDrop",
      "OnDockOver",    "OnDragDrop",    "OnDragOver",     "OnEndDock",     "OnEndDrag",      "OnEnter",
      "OnExit",        "OnGetSiteInfo", "OnMouseDown",    "OnMouseMove",   "OnMouseUp",      "OnMouseWheel",
      "OnMouseWheelDown", "OnMouseWheelUp", "OnResize",   "OnStartDock",   "OnStartDrag",    "OnUnDock"};
  EXPECT_EQ(Names(TScrollBox::StaticClass()), expected);
  // The place appends its row after all 60, and its redeclared Color keeps its place.
  std::vector<std::string> place = expected;
  // One name more, 61 in all: had the redeclared Color been added as a second row, the comparison
  // would fail.
  place.push_back("VertexesPosition");
  EXPECT_EQ(Names(TRowPlace::StaticClass()), place);
}

TEST(Published, DefaultsEqualWhatTheConstructorsSet) {
  Display();
  auto* box = new TScrollBox(nullptr);
  for (const TPropInfo* p : TScrollBox::StaticClass()->Properties()) {
    // Rows of kind Class or Method hold no plain value to compare, and rows without a default
    // promise nothing.
    if (!p->HasDefault || p->Kind == TTypeKind::Class || p->Kind == TTypeKind::Method) continue;
    if (p->Kind == TTypeKind::String) {
      EXPECT_EQ(p->GetStr(*box), p->StrDefault) << p->Name;
    } else if (p->Name != "TabOrder") {  // -1 is "not yet in a parent": always stored
      EXPECT_EQ(p->GetOrd(*box), p->OrdDefault) << p->Name;
    }
  }
  // The loop only shows that table and constructor agree; these literals also catch both being
  // changed together.
  EXPECT_EQ(GetOrdProp(*box, "BorderStyle"), bsSingle);
  EXPECT_EQ(GetOrdProp(*box, "AutoScroll"), 1);
  // A dotted path leads into the scroll bar's own properties, which the loop over the box's rows
  // does not visit.
  EXPECT_EQ(GetOrdProp(*box, "HorzScrollBar.Increment"), 8);
  EXPECT_EQ(GetOrdProp(*box, "HorzScrollBar.Margin"), 0);
  EXPECT_EQ(GetOrdProp(*box, "VertScrollBar.Visible"), 1);
  // Must come before SetColor: the new box still follows its parent's colour here.
  EXPECT_FALSE(IsStoredProp(*box, "Color")) << "stored only while ParentColor is False";
  box->SetColor(clWhite);
  EXPECT_TRUE(IsStoredProp(*box, "Color"));
  EXPECT_EQ(GetOrdProp(*box, "ParentColor"), 0) << "a colour of its own clears ParentColor";
  delete box;
}

TEST(Published, AMemberLikeClassPublishesOnlyWhatItChose) {
  // The first eight names are inherited; the other seven follow the rows of the class's own table.
  EXPECT_EQ(Names(TRowMember::StaticClass()),
            (std::vector<std::string>{"Name", "Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint", "Caption",
                                      "Color", "DragKind", "DragMode", "Font", "ParentColor", "ParentFont"}));
  Display();
  auto* m = new TRowMember(nullptr);
  const TClass c = TRowMember::StaticClass();
  EXPECT_TRUE(c->FindProperty("Color")->IsDefaultValue(*m));
  EXPECT_TRUE(c->FindProperty("DragMode")->IsDefaultValue(*m));
  EXPECT_FALSE(c->FindProperty("ParentColor")->IsDefaultValue(*m)) << "written as False";
  EXPECT_EQ(c->FindProperty("Visible"), nullptr);
  EXPECT_EQ(m->DragKind(), dkDrag);
  EXPECT_EQ(m->Cursor(), crDefault);
  delete m;
}

TEST(Published, LabelButtonAndFormRows) {
  const TClass label = TLabel::StaticClass();
  // Checks presence only, so further rows or another order do not fail here.
  for (const char* name : {"Caption", "WordWrap", "AutoSize", "Transparent", "Alignment", "Layout", "Font",
                           "ParentColor", "ParentFont", "ShowAccelChar", "OnClick"})
    EXPECT_NE(label->FindProperty(name), nullptr) << name;
  // Booleans are compared as ordinals: 1 is True.
  EXPECT_EQ(label->FindProperty("AutoSize")->OrdDefault, 1);
  EXPECT_EQ(label->FindProperty("TabOrder"), nullptr) << "a windowless control has no tab order";

  const TClass button = TButton::StaticClass();
  for (const char* name : {"Caption", "TabOrder", "TabStop", "Default", "Cancel", "ModalResult", "OnClick"})
    EXPECT_NE(button->FindProperty(name), nullptr) << name;
  EXPECT_EQ(button->FindProperty("TabStop")->OrdDefault, 1);

  const TClass form = TForm::StaticClass();
  for (const char* name : {"Left", "Top", "Width", "Height", "Caption", "Color", "Font", "OldCreateOrder",
                           "PixelsPerInch", "TextHeight", "OnClose", "OnCreate"})
    EXPECT_NE(form->FindProperty(name), nullptr) << name;
  EXPECT_FALSE(form->FindProperty("Color")->HasDefault) << "a form always stores its colour";
}

TEST(Published, TheClassesAreRegistered) {
  Display();
  TLabel* label = new TLabel(nullptr);  // the layer is set up
  label->Free();
  for (const char* name : {"TLabel", "TButton", "TScrollBox", "TForm"}) EXPECT_NE(GetClass(name), nullptr) << name;
  // The very same class reference, so a lookup by name leads to the same property table as
  // StaticClass.
  EXPECT_EQ(FindClass("TButton"), TButton::StaticClass());
}

}  // namespace
}  // namespace vcl::test
