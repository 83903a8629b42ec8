// The hierarchy place: where connectors run, how a paint layers background, lines and boxes, what repaints when,
// and teardown in every order.
#include "component_fixture.h"

#include "base/scope.h"
#include "base/sysutils.h"
#include "classes/reader.h"
#include "classes/typinfo.h"
#include "classes/writer.h"
#include "controls/graphic_control.h"

namespace Velmorin::test {
namespace {

using TPlaceTest = TPlaceFixture;

// A plain member owned by Owner (nullptr: none) inside Container, at Bounds.
THierarchyMember* MemberIn(TComponent* Owner, TWinControl* Container, const TRect& Bounds) {
  auto* member = new THierarchyMember(Owner);
  member->SetParent(Container);
  member->SetBoundsRect(Bounds);
  return member;
}

// A place whose connector drawing raises while Fail is set.
class TFailingPlace : public THierarchyPlace {
 public:
  using THierarchyPlace::THierarchyPlace;
  bool Fail = false;

 protected:
  void PaintConnections() override {
    THierarchyPlace::PaintConnections();
    if (Fail) throw EOutOfResources("drawing failed");
  }
};

TEST_F(TPlaceTest, PaintsItsConnectorsOnEveryPaintEvenWithoutChildren) {
  const int before = Place->ConnectionPaints;
  Place->Invalidate();
  Pump();
  EXPECT_EQ(Place->ConnectionPaints, before + 1);
  Place->Refresh();
  EXPECT_EQ(Place->ConnectionPaints, before + 2);
  EXPECT_EQ(TConnectorPicture(*Place).BlackCount(), 0);
}

// The anchor table: the parent at 320, 264 and the child at 216, 312, 100 x 24 unless a case gives other sizes.
struct TAnchorCase {
  TVertexesPosition Position;
  int ParentWidth;
  TPoint From, To;
  int ParentHeight = 24, ChildWidth = 100, ChildHeight = 24;
};

class TAnchorTest : public TPlaceFixture, public ::testing::WithParamInterface<TAnchorCase> {};

TEST_P(TAnchorTest, ConnectorRunsFromTheParentAnchorToTheChildAnchor) {
  const TAnchorCase& k = GetParam();
  auto* parent = Add("Parent", 320, 264, k.ParentWidth, k.ParentHeight);
  auto* child = Add("Child", 216, 312, k.ChildWidth, k.ChildHeight);
  child->SetParentMember(parent);
  Place->SetVertexesPosition(k.Position);
  ExpectOnlyLine(TConnectorPicture(*Place), k.From, k.To);
}

INSTANTIATE_TEST_SUITE_P(Anchors, TAnchorTest,
                         ::testing::Values(TAnchorCase{vpCenter, 100, {370, 276}, {266, 324}},
                                           TAnchorCase{vpTopBottom, 100, {370, 288}, {266, 312}},
                                           // 101 wide: the anchor lies 50 pixels in from the left edge.
                                           TAnchorCase{vpCenter, 101, {370, 276}, {266, 324}},
                                           TAnchorCase{TVertexesPosition(7), 100, {370, 288}, {266, 312}},
                                           // Odd sizes halve toward zero, each member by its own size: a
                                           // 101 x 25 parent, and a 51 x 15 child whose anchors lie 25 in and
                                           // 7 down (centre) or on its top edge (top and bottom).
                                           TAnchorCase{vpCenter, 101, {370, 276}, {241, 319}, 25, 51, 15},
                                           TAnchorCase{vpTopBottom, 101, {370, 289}, {241, 312}, 25, 51, 15},
                                           TAnchorCase{vpCenter, 99, {369, 275}, {265, 323}, 23, 99, 23},
                                           TAnchorCase{vpTopBottom, 99, {369, 287}, {265, 312}, 23, 99, 23}));

TEST_F(TPlaceTest, TopBottomRunsFromTheParentsBottomToAChildAbove) {
  auto* parent = Add("Parent", 200, 200);
  auto* child = Add("Child", 40, 20, 100, 41);
  child->SetParentMember(parent);
  Place->SetVertexesPosition(vpTopBottom);
  ExpectOnlyLine(TConnectorPicture(*Place), {250, 224}, {90, 20});
}

TEST_F(TPlaceTest, MembersWithoutParentAndOtherControlsGetNoConnector) {
  Add("Lonely", 10, 10);
  auto* other = new TGraphicControl(Form);
  other->SetParent(Place);
  other->SetBounds(200, 200, 50, 50);
  EXPECT_EQ(TConnectorPicture(*Place).BlackCount(), 0);
}

TEST_F(TPlaceTest, MutualParentsGetTwoConnectors) {
  auto* a = Add("A", 20, 20);
  auto* b = Add("B", 220, 120);
  a->SetParentMember(b);
  b->SetParentMember(a);
  // Centre to centre both lines cover the same stretch; the end points differ, each drawn by the other line.
  const TConnectorPicture centres(*Place);
  EXPECT_TRUE(centres.Black(70, 32));
  EXPECT_TRUE(centres.Black(270, 132));
  // Bottom to top they are two separate lines.
  Place->SetVertexesPosition(vpTopBottom);
  const TConnectorPicture edges(*Place);
  EXPECT_TRUE(edges.Black(270, 144)) << "from B's bottom";
  EXPECT_TRUE(edges.Black(70, 44)) << "from A's bottom";
  EXPECT_GT(edges.BlackCount(), 200 + 190) << "two lines of 200 pixels that cross";
}

TEST_F(TPlaceTest, ParentInAnotherContainerIsReachedWhereItShowsOnTheScreen) {
  auto* otherPlace = new THierarchyPlace(Form);
  otherPlace->SetParent(Form);
  otherPlace->SetBounds(520, 8, 100, 100);
  auto* farParent = MemberIn(Form, otherPlace, Bounds(0, 0, 50, 24));
  auto* child = Add("Child", 100, 100);
  child->SetParentMember(farParent);
  const TPoint anchor = Place->ScreenToClient(farParent->ClientToScreen({25, 12}));
  // Both places have the sunken 2-px edge, 12 px apart: 500 - 2 + 12 + 2 from this client origin.
  EXPECT_EQ(anchor, (TPoint{512 + 25, 12}));
  const TConnectorPicture picture(*Place);
  EXPECT_FALSE(picture.Black(150, 112)) << "the child end is never drawn";
  // From (537, 12) to (150, 112): at the right edge x 495 the line is near y 23.
  bool reachesEdge = false;
  for (int y = 21; y <= 25; ++y) reachesEdge = reachesEdge || picture.Black(495, y);
  EXPECT_TRUE(reachesEdge) << "the line reaches the place's right edge, clipped there";
}

TEST_F(TPlaceTest, InvisibleMembersKeepTheirConnectorsAndDoNotHideThem) {
  auto* parent = Add("Parent", 20, 20);
  auto* child = Add("Child", 20, 220);
  child->SetParentMember(parent);
  child->SetVisible(false);
  Pump();
  Place->Refresh();
  // The line runs x = 70 from y 32 down to 232; inside the invisible child's box it shows too.
  EXPECT_EQ(PlacePixel(70, 230), clBlack);
  EXPECT_EQ(PlacePixel(70, 120), clBlack);
  EXPECT_EQ(PlacePixel(70, 25), kCream) << "the visible parent's box covers its stretch";
  parent->SetVisible(false);
  child->SetVisible(true);
  Pump();
  Place->Refresh();
  EXPECT_EQ(PlacePixel(70, 35), clBlack) << "a line to an invisible parent shows up to its anchor";
  EXPECT_EQ(PlacePixel(70, 225), kCream);
}

TEST_F(TPlaceTest, PaintLaysBackgroundThenLinesThenBoxes) {
  auto* parent = Add("Parent", 20, 20);
  auto* child = Add("Child", 220, 220);
  child->SetParentMember(parent);
  Pump();
  Place->Refresh();
  EXPECT_EQ(PlacePixel(170, 132), clBlack) << "the diagonal between the boxes";
  EXPECT_EQ(PlacePixel(400, 20), clWhite) << "background";
  EXPECT_EQ(PlacePixel(100, 38), kCream) << "the line's stretch inside the parent's box is hidden";
  EXPECT_EQ(PlacePixel(250, 228), kCream) << "and inside the child's box";

  // Painting into a given device context does the same, in the same order.
  std::unique_ptr<TBitmap> bitmap(new TBitmap());
  bitmap->SetSize(Place->Width(), Place->Height());
  Place->PaintTo(bitmap->Canvas()->Handle(), 0, 0);
  auto at = [&](int x, int y) { return bitmap->Canvas()->Pixels(x + 2, y + 2); };  // inside the sunken edge
  EXPECT_EQ(at(170, 132), clBlack);
  EXPECT_EQ(at(400, 20), clWhite);
  EXPECT_EQ(at(100, 38), kCream);
  EXPECT_EQ(at(250, 228), kCream);
}

TEST_F(TPlaceTest, NoConnectorPaintWhenTheInvalidAreaLiesInsideBoxes) {
  Add("Box", 20, 20);
  Pump();
  const int before = Place->ConnectionPaints;
  TRect inside = Rect(30, 25, 60, 35);
  InvalidateRect(Place->Handle(), &inside, true);
  Pump();
  EXPECT_EQ(Place->ConnectionPaints, before);
}

TEST_F(TPlaceTest, VertexesPositionChangesShowOnlyAtTheNextPaint) {
  auto* parent = Add("Parent", 20, 20);
  auto* child = Add("Child", 20, 220);
  child->SetParentMember(parent);
  Pump();
  const int before = Place->ConnectionPaints;
  Place->SetVertexesPosition(vpTopBottom);
  EXPECT_EQ(Place->ConnectionPaints, before);
  EXPECT_FALSE(PlaceHasPendingPaint());
  EXPECT_EQ(PlacePixel(70, 100), clBlack);
  // Move the parent's bottom anchor sideways to see the new anchors: 120 wide puts both ends at x 80 vs 70.
  parent->SetWidth(120);
  Pump();
  Place->Refresh();
  EXPECT_EQ(PlacePixel(80, 44), clBlack) << "the line now leaves from the bottom edge";
}

TEST_F(TPlaceTest, ScrollingMovesTheConnectorsWithTheBoxes) {
  auto* parent = Add("Parent", 20, 20);
  auto* child = Add("Child", 20, 600);  // beyond the client height: a vertical bar
  child->SetParentMember(parent);
  Pump();
  ASSERT_GT(Place->VertScrollBar()->Range(), Place->ClientHeight());
  EXPECT_EQ(PlacePixel(70, 300), clBlack);
  Place->VertScrollBar()->SetPosition(100);
  Pump();
  EXPECT_EQ(parent->Top(), -80);
  EXPECT_EQ(child->Top(), 500);
  EXPECT_EQ(PlacePixel(70, 300), clBlack);
  EXPECT_EQ(PlacePixel(70, 10), clBlack) << "the line now starts above the view";
  const TConnectorPicture picture(*Place);
  EXPECT_EQ(picture.BlackCount(), Place->ClientHeight()) << "the line crosses the whole view in column 70";
  EXPECT_TRUE(picture.Black(70, 0));
}

TEST_F(TPlaceTest, RemovingAMemberFromTheOwnerRepaintsThePlaceAtOnce) {
  auto* member = Add("Box", 20, 20);
  Pump();
  const int before = Place->ConnectionPaints;
  Form->RemoveComponent(member);
  EXPECT_EQ(Place->ConnectionPaints, before + 1);
  delete member;  // no longer owned: it leaves the place on its own, with the usual refresh
  Pump();
}

TEST_F(TPlaceTest, DrawingOutsidePaintingCrossesTheBoxesUntilTheyAreRefreshed) {
  auto* parent = Add("Parent", 20, 20);
  auto* child = Add("Child", 220, 20);
  child->SetParentMember(parent);
  Pump();
  ASSERT_EQ(PlacePixel(100, 32), kCream);
  TControlCanvas canvas;
  canvas.SetControl(Place);
  Place->DrawConnections(&canvas, clBlack);
  canvas.FreeHandle();
  EXPECT_EQ(PlacePixel(100, 32), clBlack) << "straight onto the window, across the box";
  EXPECT_EQ(PlacePixel(170, 32), clBlack);
  Place->RefreshMembers();
  EXPECT_EQ(PlacePixel(100, 32), kCream) << "the boxes are put back over the lines";
  EXPECT_EQ(PlacePixel(170, 32), clBlack);
  Place->DrawConnections(&canvas, Place->Color());
  canvas.FreeHandle();
  EXPECT_EQ(PlacePixel(170, 32), clWhite) << "drawn in the background colour the line is wiped";
}

TEST_F(TPlaceTest, BorderChangeMakesTheWindowAnewAndTheConnectorsComeBack) {
  auto* parent = Add("Parent", 20, 20);
  auto* child = Add("Child", 20, 220);
  child->SetParentMember(parent);
  Pump();
  // A mark on the old window: a new one starts without it, even if it got the same handle value.
  constexpr LONG kMark = 0x5EED;
  SetWindowLongA(Place->Handle(), GWL_USERDATA, kMark);
  const int before = Place->ConnectionPaints;
  Place->SetBorderStyle(bsNone);
  EXPECT_NE(GetWindowLongA(Place->Handle(), GWL_USERDATA), kMark) << "the place has a window made anew";
  EXPECT_FALSE(GetWindowLongA(Place->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  Pump();
  EXPECT_GT(Place->ConnectionPaints, before);
  EXPECT_EQ(PlacePixel(70, 120), clBlack);
}

TEST_F(TPlaceTest, ParentMemberInNoContainerGetsNoConnectorAndThePaintGoesOn) {
  std::unique_ptr<THierarchyMember> loose(new THierarchyMember(nullptr));
  auto* parent = Add("Parent", 20, 20);
  auto* orphan = Add("Orphan", 220, 20);
  auto* child = Add("Child", 20, 220);
  orphan->SetParentMember(loose.get());
  child->SetParentMember(parent);
  const TPoint origin{0, 0};
  EXPECT_THROW(loose->ClientToScreen(origin), EInvalidOperation) << "others still get the platform's error";
  EXPECT_NO_THROW(Place->Refresh());
  Pump();
  EXPECT_EQ(PlacePixel(70, 120), clBlack) << "the other connectors are drawn";
  EXPECT_EQ(PlacePixel(250, 30), kCream) << "and the boxes painted";
}

// A parent member whose chain of containers reaches no window has no position on the screen: no connector, no
// error, no window made for it, and the rest of the paint goes on. Errors that escape a paint are collected.
TEST_F(TPlaceTest, ParentMemberWhoseContainersHaveNoWindowGetsNoConnectorAndThePaintGoesOn) {
  const TErrorCollector errors;
  // A place on no form, and a place on a form that was never shown and has no window.
  std::unique_ptr<THierarchyPlace> stray(new THierarchyPlace(nullptr));
  stray->SetName("Stray");
  std::unique_ptr<TForm> hidden(new TForm(nullptr));
  auto* hiddenPlace = new THierarchyPlace(hidden.get());
  hiddenPlace->SetParent(hidden.get());
  THierarchyPlace* const containers[] = {stray.get(), hiddenPlace};
  auto* parent = Add("Parent", 20, 20);
  auto* child = Add("Child", 20, 220);
  child->SetParentMember(parent);
  for (THierarchyPlace* container : containers) {
    auto* far = MemberIn(container->Owner(), container, Bounds(0, 0, 100, 24));
    auto* orphan = Add("Orphan", 220, 100);
    orphan->SetParentMember(far);
    Place->Refresh();
    Pump();
    EXPECT_TRUE(errors.Errors.empty()) << errors.Errors.front();
    EXPECT_FALSE(container->HandleAllocated()) << "no window is made for a connector";
    EXPECT_FALSE(hidden->HandleAllocated());
    EXPECT_EQ(PlacePixel(70, 120), clBlack) << "the other connectors are drawn";
    EXPECT_EQ(PlacePixel(250, 110), kCream) << "and the boxes painted";
    EXPECT_EQ(TConnectorPicture(*Place).BlackCount(), 200) << "only the one connector, also outside painting";
    delete orphan;
    if (!far->Owner()) delete far;
  }
}

// Every scope of the paint path gives back what it took when the drawing raises: the paint is ended, the custom
// paint flag cleared, and the canvas unbound from the dead paint DC, so the next paint draws normally.
TEST_F(TPlaceTest, APaintThatRaisesLeavesNothingHeldAndTheNextPaintDrawsNormally) {
  const TErrorCollector errors;
  auto* place = new TFailingPlace(Form);
  place->SetParent(Form);
  place->SetBounds(520, 8, 100, 100);
  MemberIn(Form, place, Bounds(10, 70, 20, 10))->SetParentMember(MemberIn(Form, place, Bounds(10, 10, 20, 10)));
  Pump();
  place->Fail = true;
  place->Refresh();
  ASSERT_EQ(errors.Errors, std::vector<std::string>{"drawing failed"});
  EXPECT_FALSE(place->ControlState().Contains(csCustomPaint));
  EXPECT_FALSE(GetUpdateRect(place->Handle(), nullptr, false)) << "the paint was ended";
  place->Fail = false;
  place->Refresh();
  EXPECT_EQ(errors.Errors.size(), 1u);
  const TPoint line = place->ClientToScreen({20, 40});
  TRect window;
  GetWindowRect(Form->Handle(), &window);
  EXPECT_EQ(Display().SurfaceColor(Form->Handle(), line.X - window.Left, line.Y - window.Top), clBlack);
}

TEST_F(TPlaceTest, TeardownInEveryOrderFollowsNoDestroyedMember) {
  // Parents first: each child forgets its parent as it goes, and the paints in between find nothing stale.
  std::vector<TSpyMember*> chain;
  for (int i = 0; i < 5; ++i) {
    chain.push_back(Add(Format("M%d", i), 20 + 60 * i, 20 + 40 * i));
    if (i > 0) chain[i]->SetParentMember(chain[i - 1]);
  }
  chain[0]->SetParentMember(chain[4]);  // and a cycle
  Pump();
  delete chain[0];
  EXPECT_EQ(chain[1]->ParentMember(), nullptr);
  Place->Refresh();
  delete chain[2];
  EXPECT_EQ(chain[3]->ParentMember(), nullptr);
  Pump();
  // Members first, children before parents.
  delete chain[4];
  delete chain[3];
  delete chain[1];
  Pump();
  EXPECT_EQ(Place->ControlCount(), 0);
  // The whole form with members still linked goes in TearDown.
  auto* a = Add("A", 20, 20);
  Add("B", 220, 20)->SetParentMember(a);
}

TEST_F(TPlaceTest, VertexesPositionIsReadFromAFormDescriptionAndWrittenOnlyWhenNotTheDefault) {
  auto describe = [](const char* value) {
    return std::string("object Form9: TForm\n  object Centre: THierarchyPlace\n  end\n"
                       "  object Edges: THierarchyPlace\n    VertexesPosition = ") +
           value + "\n  end\nend\n";
  };
  std::unique_ptr<TForm> form(new TForm(nullptr));
  ReadRootComponent(describe("vpTopBottom"), form.get());
  auto place = [&](const char* name) { return dynamic_cast<THierarchyPlace*>(form->FindComponent(name)); };
  EXPECT_EQ(place("Centre")->VertexesPosition(), vpCenter);
  EXPECT_EQ(place("Edges")->VertexesPosition(), vpTopBottom);
  const std::string written = WriteComponent(form.get());
  const std::size_t row = written.find("VertexesPosition = vpTopBottom");
  ASSERT_NE(row, std::string::npos) << written;
  EXPECT_GT(row, written.find("object Edges")) << written;
  EXPECT_EQ(written.find("VertexesPosition", row + 1), std::string::npos) << "the default is not written";
  std::unique_ptr<TForm> other(new TForm(nullptr));
  EXPECT_THROW(ReadRootComponent(describe("vpMiddle"), other.get()), EReadError);
}

TEST_F(TPlaceTest, PublishesTheScrollBoxPropertiesThenThePlacesOwn) {
  const char* expected[] = {
      "Name", "Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint", "HelpContext", "HorzScrollBar",
      "VertScrollBar", "Align", "Anchors", "AutoScroll", "AutoSize", "BiDiMode", "BorderStyle", "Constraints",
      "DockSite", "DragCursor", "DragKind", "DragMode", "Enabled", "Color", "Ctl3D", "Font", "ParentBiDiMode",
      "ParentColor", "ParentCtl3D", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop",
      "Visible", "OnCanResize", "OnClick", "OnConstrainedResize", "OnContextPopup", "OnDblClick", "OnDockDrop",
      "OnDockOver", "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag", "OnEnter", "OnExit", "OnGetSiteInfo",
      "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnMouseWheel", "OnMouseWheelDown", "OnMouseWheelUp", "OnResize",
      "OnStartDock", "OnStartDrag", "OnUnDock", "VertexesPosition", "HorzSpacing", "VertSpacing",
      "DragAutoScroll", "DragOutline"};
  const auto& props = THierarchyPlace::StaticClass()->Properties();
  ASSERT_EQ(props.size(), std::size(expected));
  for (std::size_t i = 0; i < props.size(); ++i) EXPECT_EQ(props[i]->Name, expected[i]) << i;
  const TPropInfo* color = THierarchyPlace::StaticClass()->FindProperty("Color");
  EXPECT_TRUE(color->HasDefault);
  EXPECT_EQ(color->OrdDefault, clWhite);
  const TPropInfo* vertexes = THierarchyPlace::StaticClass()->FindProperty("VertexesPosition");
  EXPECT_EQ(vertexes->OrdDefault, vpCenter);
  std::unique_ptr<THierarchyPlace> place(new THierarchyPlace(nullptr));
  EXPECT_EQ(place->Width(), 300);
  EXPECT_EQ(place->Height(), 300);
  EXPECT_EQ(place->Color(), clWhite);
  EXPECT_FALSE(place->ParentColor());
  EXPECT_TRUE(place->AutoScroll());
  EXPECT_EQ(place->BorderStyle(), bsSingle);
  EXPECT_TRUE(place->ControlStyle().Contains(csAcceptsControls));
}

}  // namespace
}  // namespace Velmorin::test
