// The hierarchy member: its defaults, its box on the screen, which changes repaint what, and its teardown.
#include "component_fixture.h"

#include "classes/reader.h"
#include "classes/typinfo.h"
#include "classes/writer.h"

namespace Velmorin::test {
namespace {

using TMemberTest = TPlaceFixture;

// A member that runs a probe after each of its paints, when the place's connectors are already drawn.
class TProbingMember : public THierarchyMember {
 public:
  TProbingMember(TComponent* AOwner, std::function<void()> Probe) : THierarchyMember(AOwner), FProbe(std::move(Probe)) {}

 protected:
  void Paint() override {
    THierarchyMember::Paint();
    FProbe();
  }

 private:
  std::function<void()> FProbe;
};

TEST_F(TMemberTest, CreatedByCodeHasTheDeclaredDefaults) {
  std::unique_ptr<THierarchyMember> member(new THierarchyMember(nullptr));
  EXPECT_EQ(member->Width(), 100);
  EXPECT_EQ(member->Height(), 24);
  EXPECT_EQ(member->Color(), kCream);
  EXPECT_TRUE(member->SimpleCaption());
  EXPECT_EQ(member->DragMode(), dmAutomatic);
  EXPECT_EQ(member->DragKind(), dkDrag);
  EXPECT_FALSE(member->ParentColor());
  EXPECT_TRUE(member->ParentFont());
  EXPECT_EQ(member->ParentMember(), nullptr);
  EXPECT_EQ(member->Caption(), "");
  EXPECT_TRUE(member->ControlStyle().Contains(csOpaque));
}

TEST_F(TMemberTest, PaintsACreamFaceInARaisedFrameAndNoTextWithoutCaption) {
  Add("Box", 40, 30);
  Pump();
  const TColor light = TColor(GetSysColor(COLOR_BTNHIGHLIGHT)), dark = TColor(GetSysColor(COLOR_BTNSHADOW));
  for (int x = 40; x < 139; ++x) EXPECT_EQ(PlacePixel(x, 30), light) << x;  // top row, up to the corner
  for (int y = 30; y < 53; ++y) EXPECT_EQ(PlacePixel(40, y), light) << y;   // left column
  for (int x = 40; x < 140; ++x) EXPECT_EQ(PlacePixel(x, 53), dark) << x;   // bottom row
  for (int y = 30; y < 54; ++y) EXPECT_EQ(PlacePixel(139, y), dark) << y;   // right column
  for (int y = 31; y < 53; ++y)
    for (int x = 41; x < 139; ++x) ASSERT_EQ(PlacePixel(x, y), kCream) << x << "," << y;
}

// The inked rows and columns of a member's face: where its caption put text colour.
struct TInk {
  int Top = 1000, Bottom = -1, Left = 1000, Right = -1, Rows = 0;
};
TInk InkOf(const TPlaceFixture& f, const std::function<TColor(int, int)>& pixel, const TRect& box, TColor face) {
  TInk ink;
  for (int y = box.Top + 1; y < box.Bottom - 1; ++y) {
    bool rowInked = false;
    for (int x = box.Left + 1; x < box.Right - 1; ++x) {
      if (pixel(x, y) == face) continue;
      rowInked = true;
      ink.Left = std::min(ink.Left, x);
      ink.Right = std::max(ink.Right, x);
    }
    if (rowInked) {
      ink.Top = std::min(ink.Top, y);
      ink.Bottom = std::max(ink.Bottom, y);
      ++ink.Rows;
    }
  }
  (void)f;
  return ink;
}

TEST_F(TMemberTest, SingleLineCaptionIsCentredAndCutAtBothSides) {
  auto* member = Add("Box", 40, 30);
  member->SetCaption("HierarchyMember6 has got some text to show off...");
  Pump();
  auto pixel = [&](int x, int y) { return PlacePixel(x, y); };
  const TInk ink = InkOf(*this, pixel, Bounds(40, 30, 100, 24), kCream);
  EXPECT_EQ(ink.Left, 41) << "cut at the left side";
  EXPECT_EQ(ink.Right, 138) << "cut at the right side";
  // One 13-px line centred in 24 rows: its cell starts 5 rows down.
  EXPECT_GE(ink.Top, 30 + 5);
  EXPECT_LE(ink.Bottom, 30 + 5 + 13);

  // A line break starts no new line: the ink stays within one line's rows.
  member->SetCaption("Short\r\nText");
  Pump();
  const TInk broken = InkOf(*this, pixel, Bounds(40, 30, 100, 24), kCream);
  EXPECT_GE(broken.Top, 30 + 5);
  EXPECT_LE(broken.Bottom, 30 + 5 + 13);
  EXPECT_GT(broken.Left, 41);
  EXPECT_LT(broken.Right, 138);
}

TEST_F(TMemberTest, WrappedCaptionStartsAtTheTopAndIsCutAtTheBottom) {
  auto* member = Add("Box", 40, 30, 100, 30);
  member->SetSimpleCaption(false);
  member->SetCaption("TWinControl class and all the windowed controls derived from it.");
  Pump();
  auto pixel = [&](int x, int y) { return PlacePixel(x, y); };
  const TInk ink = InkOf(*this, pixel, Bounds(40, 30, 100, 30), kCream);
  EXPECT_LE(ink.Top, 30 + 4) << "the first line sits at the top";
  EXPECT_EQ(ink.Bottom, 30 + 28) << "the third line is cut by the bottom of the box";
  // The frame keeps the outermost ring: the last row is the shadow everywhere.
  const TColor dark = TColor(GetSysColor(COLOR_BTNSHADOW));
  for (int x = 40; x < 140; ++x) EXPECT_EQ(PlacePixel(x, 59), dark) << x;
}

TEST_F(TMemberTest, AmpersandUnderlinesTheNextCharacterAndTwoDrawOne) {
  auto* plain = Add("Plain", 10, 10);
  auto* prefixed = Add("Prefixed", 10, 50);
  auto* doubled = Add("Doubled", 10, 90);
  plain->SetCaption("Tab");
  prefixed->SetCaption("&Tab");
  doubled->SetCaption("A&&B");
  Pump();
  int differences = 0, underlineRow = -1;
  for (int y = 1; y < 23; ++y)
    for (int x = 1; x < 99; ++x) {
      if (PlacePixel(10 + x, 10 + y) != PlacePixel(10 + x, 50 + y)) {
        ++differences;
        underlineRow = y;
      }
    }
  EXPECT_GT(differences, 2) << "the prefix adds an underline";
  EXPECT_GT(underlineRow, 12) << "below the text's middle";
  // "A&&B" shows three characters: compare with the same text drawn without prefix handling.
  std::unique_ptr<TBitmap> reference(new TBitmap());
  reference->SetSize(100, 24);
  reference->Canvas()->Brush()->SetColor(kCream);
  reference->Canvas()->FillRect(Rect(0, 0, 100, 24));
  SetBkMode(reference->Canvas()->Handle(), TRANSPARENT);
  reference->Canvas()->SetFont(doubled->Font());
  TRect r = Rect(0, 0, 100, 24);
  DrawTextA(reference->Canvas()->Handle(), "A&B", 3, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
  for (int y = 1; y < 23; ++y)
    for (int x = 1; x < 99; ++x)
      ASSERT_EQ(PlacePixel(10 + x, 90 + y), reference->Canvas()->Pixels(x, y)) << x << "," << y;
}

TEST_F(TMemberTest, ParentMemberAssignmentsRefreshThePlaceEveryTimeButSelfIsRefused) {
  auto* parent = Add("Parent", 10, 10);
  auto* child = Add("Child", 10, 60);
  Pump();
  const int before = Place->ConnectionPaints;
  child->SetParentMember(parent);
  EXPECT_EQ(Place->ConnectionPaints, before + 1) << "painted before the setter returns";
  child->SetParentMember(parent);
  EXPECT_EQ(Place->ConnectionPaints, before + 2) << "the same value refreshes again";
  child->SetParentMember(child);
  EXPECT_EQ(child->ParentMember(), parent) << "naming itself keeps the parent";
  EXPECT_EQ(Place->ConnectionPaints, before + 2);
  EXPECT_FALSE(PlaceHasPendingPaint());
  child->SetParentMember(nullptr);
  EXPECT_EQ(child->ParentMember(), nullptr);
  EXPECT_EQ(Place->ConnectionPaints, before + 3);
}

TEST_F(TMemberTest, MutualParentsKeepBothReferencesAndPaint) {
  auto* a = Add("A", 10, 10);
  auto* b = Add("B", 210, 110);
  a->SetParentMember(b);
  b->SetParentMember(a);
  Pump();
  EXPECT_EQ(a->ParentMember(), b);
  EXPECT_EQ(b->ParentMember(), a);
  // Whether one pixel of a column, give or take one row, shows a connector.
  auto lineNear = [&](int x, int y) {
    return PlacePixel(x, y - 1) == clBlack || PlacePixel(x, y) == clBlack || PlacePixel(x, y + 1) == clBlack;
  };
  // Centre to centre the two connectors cover each other: (60, 22) to (260, 122).
  EXPECT_TRUE(lineNear(160, 72));
  // Bottom to top they are two lines: A's bottom (60, 34) to B's top (260, 110), and B's bottom (260, 134) to
  // A's top (60, 10). At x 120 they lie 10 rows apart.
  Place->SetVertexesPosition(vpTopBottom);
  Place->Refresh();
  EXPECT_TRUE(lineNear(120, 57)) << "B's connector, from its parent A";
  EXPECT_TRUE(lineNear(120, 47)) << "A's connector, from its parent B";
  EXPECT_EQ(PlacePixel(120, 52), clWhite) << "two lines, not one thick one";
}

TEST_F(TMemberTest, WithoutContainerTheReferenceIsStoredAndNothingPaints) {
  std::unique_ptr<THierarchyMember> loose(new TSpyMember(nullptr, &MemberPaints));
  auto* parent = Add("Parent", 10, 10);
  Pump();
  MemberPaints = 0;
  const int before = Place->ConnectionPaints;
  loose->SetParentMember(parent);
  loose->SetCaption("text");
  loose->SetSimpleCaption(false);
  loose->Repaint();
  EXPECT_EQ(loose->ParentMember(), parent);
  EXPECT_EQ(MemberPaints, 0);
  EXPECT_EQ(Place->ConnectionPaints, before);
}

TEST_F(TMemberTest, OnlyRealChangesOfCaptionAndLayoutRepaintTheMemberAtOnce) {
  auto* member = Add("Box", 10, 10);
  member->SetCaption("one");
  Pump();
  struct TCase {
    const char* What;
    std::function<void()> Change;
    int Paints;
  } cases[] = {
      {"same layout", [&] { member->SetSimpleCaption(true); }, 0},
      {"same caption", [&] { member->SetCaption("one"); }, 0},
      {"other layout", [&] { member->SetSimpleCaption(false); }, 1},
      {"other caption", [&] { member->SetCaption("two"); }, 1},
  };
  for (const TCase& c : cases) {
    MemberPaints = 0;
    const int placePaints = Place->ConnectionPaints;
    c.Change();
    EXPECT_EQ(MemberPaints, c.Paints) << c.What;
    EXPECT_EQ(Place->ConnectionPaints, placePaints) << c.What << ": the place is not redrawn";
    EXPECT_FALSE(PlaceHasPendingPaint()) << c.What;
  }
}

TEST_F(TMemberTest, ChangingBoundsRefreshesThePlaceOnlyInDesignMode) {
  auto* member = Add("Box", 10, 10);
  Pump();
  int before = Place->ConnectionPaints;
  member->SetLeft(20);
  EXPECT_EQ(Place->ConnectionPaints, before) << "run time: only the two areas are left to the next paint";
  EXPECT_TRUE(PlaceHasPendingPaint());
  Pump();

  member->SetDesigning(true);
  const std::function<void()> changes[] = {[&] { member->SetLeft(30); }, [&] { member->SetTop(30); },
                                           [&] { member->SetWidth(90); }, [&] { member->SetHeight(30); }};
  for (const auto& change : changes) {
    before = Place->ConnectionPaints;
    change();
    EXPECT_EQ(Place->ConnectionPaints, before + 1);
  }
  before = Place->ConnectionPaints;
  member->SetLeft(30);
  EXPECT_EQ(Place->ConnectionPaints, before) << "an unchanged value changes nothing";
}

TEST_F(TMemberTest, DestroyingAMemberRefreshesThePlaceBeforeAndAfterItLeaves) {
  auto* parent = Add("Parent", 10, 10);
  auto* child = Add("Child", 10, 60);
  child->SetParentMember(parent);
  Pump();
  const int before = Place->ConnectionPaints;
  MemberPaints = 0;
  delete parent;
  EXPECT_EQ(Place->ConnectionPaints, before + 2);
  EXPECT_GE(MemberPaints, 2) << "the first refresh still shows the going member beside the other";
  EXPECT_EQ(child->ParentMember(), nullptr) << "no reference to a destroyed member is kept";
  EXPECT_EQ(Place->ControlCount(), 1);
  Pump();
}

// The parent member is held whoever owns either end: after any change of owner the reference stays, and once the
// parent member is destroyed (by delete, or by its new owner going) the child forgets it and the place's paints
// never read the freed member.
struct TOwnerChange {
  const char* Name;
  bool ChildMoves, ParentMoves;
  bool ChildOwnerless;  // the child leaves its owner for none instead of the other owner
  bool ParentGoesWithItsOwner;
};

TEST_F(TMemberTest, TheParentMemberIsForgottenWhenDestroyedWhoeverOwnsEitherEnd) {
  const TOwnerChange cases[] = {
      {"ChildToAnotherOwner", true, false, false, false},
      {"ChildToNoOwner", true, false, true, false},
      {"ParentToAnotherOwner", false, true, false, false},
      {"BothToAnotherOwner", true, true, false, false},
      {"ParentFreedWithItsNewOwner", false, true, false, true},
      {"BothMovedParentFreedWithTheOwner", true, true, false, true},
  };
  for (const TOwnerChange& c : cases) {
    SCOPED_TRACE(c.Name);
    auto otherOwner = std::make_unique<TComponent>(nullptr);
    auto* parent = Add("Parent", 20, 20);
    auto* child = Add("Child", 20, 220);
    child->SetParentMember(parent);  // same owner, the form
    if (c.ChildMoves) {
      if (c.ChildOwnerless) {
        Form->RemoveComponent(child);
      } else {
        otherOwner->InsertComponent(child);
      }
    }
    if (c.ParentMoves) otherOwner->InsertComponent(parent);
    Pump();
    EXPECT_EQ(child->ParentMember(), parent) << "the reference survives the change of owner";
    EXPECT_EQ(PlacePixel(70, 120), clBlack) << "and its connector shows";
    if (c.ParentGoesWithItsOwner) {
      // The other owner frees what it owns, the child among them when it moved too.
      if (c.ChildMoves) otherOwner->RemoveComponent(child);
      otherOwner.reset();
    } else {
      delete parent;
    }
    EXPECT_EQ(child->ParentMember(), nullptr) << "no reference to a destroyed member is kept";
    Place->Refresh();
    Pump();
    EXPECT_EQ(PlacePixel(70, 120), clWhite) << "the connector went with it";
    delete child;
    Pump();
  }
}

// Whichever end of a connector is destroyed, the refresh it makes while it still shows draws none of its connectors:
// the probe reads the middle of the connector while the going member is painted, after the lines.
TEST_F(TMemberTest, AMemberBeingDestroyedHasNoConnectorInTheRefreshItMakes) {
  for (const bool goingIsParent : {true, false}) {
    bool destroying = false;
    std::vector<TColor> seen;
    auto* going = new TProbingMember(Form, [&] {
      if (destroying) seen.push_back(PlacePixel(70, 120));
    });
    going->SetParent(Place);
    auto* other = Add("Other", 20, goingIsParent ? 220 : 20);
    going->SetBounds(20, goingIsParent ? 20 : 220, 100, 24);
    if (goingIsParent) {
      other->SetParentMember(going);
    } else {
      going->SetParentMember(other);
    }
    Pump();
    ASSERT_EQ(PlacePixel(70, 120), clBlack) << "the connector x 70, y 32 to 232 shows";
    destroying = true;
    going->Free();
    ASSERT_FALSE(seen.empty()) << "the going member is painted once more while it is still in the place";
    for (const TColor c : seen) EXPECT_EQ(c, clWhite) << (goingIsParent ? "parent" : "child") << " going";
    EXPECT_EQ(PlacePixel(70, 120), clWhite);
    delete other;
    Pump();
  }
}

TEST_F(TMemberTest, DestroyingThePlaceTakesItsMembersDownWithoutRefreshes) {
  auto* a = Add("A", 10, 10);
  auto* b = Add("B", 10, 60);
  b->SetParentMember(a);
  Pump();
  MemberPaints = 0;
  delete Place;
  Place = nullptr;
  EXPECT_EQ(MemberPaints, 0);
  EXPECT_EQ(Form->ComponentCount(), 0) << "the place took its members down with it";
  Pump();
}

TEST_F(TMemberTest, ParentColorTakesThePlaceColour) {
  auto* member = Add("Box", 10, 10);
  member->SetParentColor(true);
  Pump();
  EXPECT_EQ(member->Color(), clWhite);
  EXPECT_EQ(PlacePixel(50, 20), clWhite);
  EXPECT_EQ(PlacePixel(10, 10), TColor(GetSysColor(COLOR_BTNHIGHLIGHT))) << "inside its frame";
}

TEST_F(TMemberTest, PublishesExactlyItsSeventeenPropertiesInOrder) {
  const char* expected[] = {"Name",          "Tag",     "Left",     "Top",      "Width",    "Height",
                            "Cursor",        "Hint",    "ParentMember", "SimpleCaption", "Caption",  "Color",
                            "DragKind",      "DragMode", "Font",     "ParentColor", "ParentFont"};
  const auto& props = THierarchyMember::StaticClass()->Properties();
  ASSERT_EQ(props.size(), std::size(expected));
  for (std::size_t i = 0; i < props.size(); ++i) EXPECT_EQ(props[i]->Name, expected[i]) << i;

  // A member made by code writes only what differs from its defaults: ParentColor, since the constructor's
  // colour turned it off.
  std::unique_ptr<TForm> form(new TForm(nullptr));
  form->SetName("Form9");
  auto* member = new THierarchyMember(form.get());
  member->SetName("HierarchyMember1");
  member->SetParent(form.get());
  const std::string text = WriteComponent(form.get());
  EXPECT_NE(text.find("ParentColor = False"), std::string::npos) << text;
  EXPECT_EQ(text.find("SimpleCaption"), std::string::npos) << text;
  EXPECT_EQ(text.find("DragMode"), std::string::npos) << text;
  EXPECT_EQ(text.find("\n    Color = "), std::string::npos) << "the default face is not written";
}

// A description in which members name members listed after them gives the same links as one in which every
// parent comes first; a name the reader cannot resolve leaves the member without a parent member.
TEST_F(TMemberTest, DescriptionReferencesResolveAfterEverythingIsRead) {
  const char* forward =
      "object Form9: TForm\n"
      "  object Place9: THierarchyPlace\n"
      "    object Leaf: THierarchyMember\n      ParentMember = Middle\n    end\n"
      "    object Middle: THierarchyMember\n      ParentMember = Root\n    end\n"
      "    object Root: THierarchyMember\n    end\n"
      "    object Lost: THierarchyMember\n      ParentMember = Nobody\n    end\n"
      "  end\n"
      "end\n";
  std::unique_ptr<TForm> form(new TForm(nullptr));
  ReadRootComponent(forward, form.get());
  auto member = [&](const char* name) { return dynamic_cast<THierarchyMember*>(form->FindComponent(name)); };
  EXPECT_EQ(member("Leaf")->ParentMember(), member("Middle"));
  EXPECT_EQ(member("Middle")->ParentMember(), member("Root"));
  EXPECT_EQ(member("Root")->ParentMember(), nullptr);
  EXPECT_EQ(member("Lost")->ParentMember(), nullptr);
  EXPECT_EQ(member("Leaf")->Parent(), form->FindComponent("Place9"));
}

}  // namespace
}  // namespace Velmorin::test
