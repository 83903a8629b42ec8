// TControl: the SetBounds sequence, caption and renaming, colour and font following the parent, coordinate
// conversion, the child lists, and the dmAutomatic entry point of drag and drop.
#include "base/sysutils.h"
#include "controls/drag.h"
#include "controls/label.h"
#include "controls/screen_mouse.h"
#include "controls_test_support.h"

namespace vcl::test {
namespace {

// The fixture puts one windowless box inside a windowed container, and its tests read the outcome
// from two places: the log the spies write to, and the container's pending update region. Set-up
// paints everything and empties the log, so what a test finds there comes from its own calls.
// Order matters around Pump, which delivers the pending painting: invalidation has to be read
// before it, pixels and erase counts after it. The drag tests build on the same fixture but swap
// the global drag manager hooks for recorders and put the saved ones back at tear-down. Msg builds
// the line a spy logs for a recorded message, so expectations can be written with message
// constants.
std::string Msg(const std::string& tag, UINT msg) { return "msg " + tag + " " + std::to_string(msg); }

class ControlTest : public TFormFixture {
 protected:
  void SetUp() override {
    TFormFixture::SetUp();
    Place = new TSpyContainer(Form, &Log);
    Place->SetBounds(16, 16, 300, 200);
    Place->SetParent(Form);
    Box = new TSpyBox(Form, &Log, "B", clYellow);
    Box->SetBounds(20, 20, 50, 30);
    Box->SetParent(Place);
    // The first paint has to be over before recording starts and the log is cleared; otherwise its
    // lines and its update region would mix with those of the test.
    Pump();
    Box->FRecordMessages = true;
    Log.Clear();
  }

  // Whether every pixel of r (client coordinates of the container) is in its update region.
  bool Invalid(const TRect& r) {
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    // The last argument is false so that asking neither erases the background nor changes what is
    // pending; a test can call this in the middle of a SetBounds.
    GetUpdateRgn(Place->Handle(), update, false);
    HRGN part = CreateRectRgnIndirect(&r);
    // Taking the update region away from the rectangle leaves the pixels that are still valid, so
    // an empty remainder means full coverage. If only the left half of a box were pending, the
    // right half would remain and the answer would be false.
    CombineRgn(part, part, update, RGN_DIFF);
    TRect box;
    const bool covered = GetRgnBox(part, &box) == NULLREGION;
    DeleteObject(part);
    DeleteObject(update);
    return covered;
  }

  TLog Log;
  TSpyContainer* Place = nullptr;
  TSpyBox* Box = nullptr;
};

TEST_F(ControlTest, SetBoundsInvalidatesOldAndNewThenSendsWindowPosChangedThenRealigns) {
  bool bothInvalidWhenMessaged = false;
  // With message recording off, the log holds just the three lines whose order is compared below.
  Box->FRecordMessages = false;
  Box->OnResize = TNotifyEvent(std::function<void(TObject*)>([&](TObject*) { Log.Add("resize B"); }));
  Box->SetWindowProc([&](TMessage& m) {
    if (m.Msg == WM_WINDOWPOSCHANGED) {
      Log.Add("poschanged B");
      // Both boxes are 50 by 30: the old one runs from 20, 20 to 70, 50 and the new one from 100,
      // 60 to 150, 90. The check sits inside the handler because only there can it show that
      // invalidation came before the message.
      bothInvalidWhenMessaged = Invalid(Rect(20, 20, 70, 50)) && Invalid(Rect(100, 60, 150, 90));
      EXPECT_EQ(Box->Left(), 100) << "the new bounds are stored before the message";
    }
    // The replacement procedure receives the message instead of the control, so it passes it on
    // for the normal handling to take place.
    Box->WndProc(m);
  });
  Box->SetBounds(100, 60, 50, 30);
  // Both handlers capture locals of this test by reference while the box lives on until the
  // fixture is torn down, so they are detached first.
  Box->SetWindowProc(nullptr);
  Box->OnResize = TNotifyEvent();
  EXPECT_TRUE(bothInvalidWhenMessaged) << "old and new bounds are invalid when WM_WINDOWPOSCHANGED arrives";
  EXPECT_EQ(Log.Lines, (std::vector<std::string>{"poschanged B", "realign container", "resize B"}));
  TRect pending;
  EXPECT_TRUE(GetUpdateRect(Place->Handle(), &pending, false));
  // GetUpdateRect gives the bounding rectangle of the region, here the smallest one around the two
  // boxes: left and top from the old, right and bottom from the new.
  EXPECT_EQ(pending, Rect(20, 20, 150, 90)) << "nothing beyond the two boxes";
}

TEST_F(ControlTest, TheOldPlaceIsErasedEvenForAnOpaqueBox) {
  // The box moves from 20..70 to 200..250 across, so the point 30, 30 lies only in the old place
  // and 210, 30 only in the new one.
  Box->SetLeft(200);
  Pump();
  EXPECT_EQ(Log.Count("erase container"), 1);
  EXPECT_EQ(ColorAt(Place, 30, 30), ColorToRGB(Place->Color())) << "the old place shows the background again";
  EXPECT_EQ(ColorAt(Place, 210, 30), clYellow);
}

// One row of the setter suite: Name becomes the test's suffix, Set makes a single change to the
// fixture's box, and Expected is the whole rectangle afterwards, so a setter that disturbs another
// side fails too.
struct TBoundsCase {
  const char* Name;
  void (*Set)(TControl*);
  TRect Expected;
};

class SetterCases : public ControlTest, public ::testing::WithParamInterface<TBoundsCase> {};

TEST_P(SetterCases, EachSetterGoesThroughSetBoundsAndAnUnchangedValueSendsNothing) {
  const TBoundsCase& c = GetParam();
  c.Set(Box);
  EXPECT_EQ(Box->BoundsRect(), c.Expected);
  EXPECT_EQ(Log.Count(Msg("B", WM_WINDOWPOSCHANGED)), 1);
  Log.Clear();
  c.Set(Box);  // the same value again
  // The log is read before pumping, because the repaint of the first change is still pending and
  // would add its own lines.
  EXPECT_TRUE(Log.Lines.empty()) << "an unchanged value sends nothing and realigns nothing";
  TRect pending;
  Pump();
  EXPECT_FALSE(GetUpdateRect(Place->Handle(), &pending, false));
}

// The expected rectangles start from left 20, top 20, width 50, height 30. Moving Left to 33 keeps
// the width, so the right edge becomes 83; a Width of 101 keeps the left edge and gives 121.
INSTANTIATE_TEST_SUITE_P(
    Bounds, SetterCases,
    ::testing::Values(TBoundsCase{"Left", [](TControl* b) { b->SetLeft(33); }, Rect(33, 20, 83, 50)},
                      TBoundsCase{"Top", [](TControl* b) { b->SetTop(44); }, Rect(20, 44, 70, 74)},
                      TBoundsCase{"Width", [](TControl* b) { b->SetWidth(101); }, Rect(20, 20, 121, 50)},
                      TBoundsCase{"Height", [](TControl* b) { b->SetHeight(41); }, Rect(20, 20, 70, 61)},
                      TBoundsCase{"Bounds", [](TControl* b) { b->SetBounds(5, 6, 7, 8); }, Rect(5, 6, 12, 14)}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ControlTest, CaptionGoesThroughWmSetTextOnlyWhenItChanges) {
  Box->SetCaption("Hello");
  EXPECT_EQ(Log.Count(Msg("B", WM_SETTEXT)), 1);
  EXPECT_EQ(Log.Count(Msg("B", CM_TEXTCHANGED)), 1);
  EXPECT_EQ(Box->Caption(), "Hello") << "DefaultHandler keeps a copy of the text";
  Log.Clear();
  Box->SetCaption("Hello");
  EXPECT_EQ(Log.Count(Msg("B", WM_SETTEXT)), 0);
  char buffer[16];
  // WM_GETTEXT returns the number of characters copied without the terminator, hence 5 for
  // "Hello".
  EXPECT_EQ(Box->Perform(WM_GETTEXT, sizeof(buffer), LPARAM(buffer)), 5);
  EXPECT_STREQ(buffer, "Hello");
}

TEST_F(ControlTest, RenamingSetsTheCaptionWhileItEqualsTheName) {
  auto* label = new TLabel(Form);
  label->SetName("Label7");
  EXPECT_EQ(label->Caption(), "Label7") << "a new control's empty caption equals its empty name";
  label->SetName("Label8");
  // The caption still equalled the old name "Label7", so it follows; once it reads "Text" the next
  // renaming leaves it alone.
  EXPECT_EQ(label->Caption(), "Label8");
  label->SetCaption("Text");
  label->SetName("Label9");
  EXPECT_EQ(label->Caption(), "Text") << "a caption of its own stays";
  auto* plain = new TSpyBox(Form, &Log, "P", clRed);
  // The style flag is removed before the first naming, when the empty caption equals the empty
  // name and would otherwise be replaced.
  plain->SetControlStyle(plain->ControlStyle() - csSetCaption);
  plain->SetName("Plain1");
  EXPECT_EQ(plain->Caption(), "");
}

TEST_F(ControlTest, ColorAndFontFollowTheParentWhileParentColorAndParentFontHold) {
  // The yellow given to the spy's constructor does not end ParentColor, so the box still takes the
  // container's colour here.
  Place->SetColor(clAqua);
  EXPECT_EQ(Box->Color(), clAqua);
  EXPECT_TRUE(Box->ParentColor());
  Place->Font()->SetName("Liberation Sans");
  Place->Font()->SetHeight(-15);
  EXPECT_EQ(Box->Font()->Name(), "Liberation Sans");
  EXPECT_EQ(Box->Font()->Height(), -15);
  EXPECT_TRUE(Box->ParentFont());

  // A colour of its own ends the link; setting the same colour changes nothing.
  Box->SetColor(clRed);
  EXPECT_FALSE(Box->ParentColor());
  Place->SetColor(clLime);
  EXPECT_EQ(Box->Color(), clRed);
  Box->SetParentColor(true);
  EXPECT_EQ(Box->Color(), clLime) << "ParentColor back on takes the parent's colour at once";

  Box->Font()->SetColor(clWhite);
  EXPECT_FALSE(Box->ParentFont()) << "changing the font ends ParentFont";
  Place->Font()->SetHeight(-20);
  EXPECT_EQ(Box->Font()->Height(), -15);
  Box->SetParentFont(true);
  // Turning ParentFont back on takes over the parent's whole font: the height goes from -15 to -20
  // and the white set above is lost.
  EXPECT_EQ(Box->Font()->Height(), -20);
  EXPECT_EQ(Box->Font()->Color(), Place->Font()->Color());
}

TEST_F(ControlTest, SetColorInvalidatesOnlyOnAChange) {
  Box->SetColor(clRed);
  TRect pending;
  ASSERT_TRUE(GetUpdateRect(Place->Handle(), &pending, false));
  EXPECT_EQ(pending, Box->BoundsRect());
  // Pumping clears the update region, so anything pending after the second call could only come
  // from setting the same colour again.
  Pump();
  Box->SetColor(clRed);
  EXPECT_FALSE(GetUpdateRect(Place->Handle(), &pending, false));
}

TEST_F(ControlTest, ClientCoordinatesGoThroughTheParents) {
  const TPoint placeOrigin = Place->ClientOrigin();
  TPoint expected{0, 0};
  ClientToScreen(Place->Handle(), &expected);
  EXPECT_EQ(placeOrigin, expected) << "a windowed control's origin is where its client area lies on screen";
  // The box sits at 20, 20 in the container, so its client point 3, 4 is 23, 24 from the
  // container's origin.
  EXPECT_EQ(Box->ClientToScreen({3, 4}), (TPoint{placeOrigin.X + 20 + 3, placeOrigin.Y + 20 + 4}));
  EXPECT_EQ(Place->ScreenToClient(Box->ClientToScreen({50, 24})), (TPoint{70, 44}));
  // The form's client area starts inside its frame: 4 px and the 19-px caption.
  EXPECT_EQ(Form->ClientOrigin(), (TPoint{104, 123}));
}

TEST(ControlErrors, NoParentWindowIsAnError) {
  // Without an owner nothing else frees these controls, so the test deletes both itself.
  auto* orphan = new TSpyBox(nullptr);
  orphan->SetName("Orphan1");
  try {
    orphan->ClientToScreen({0, 0});
    ADD_FAILURE() << "no exception";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message(), "Control 'Orphan1' has no parent window");
  }
  auto* windowed = new TScrollBox(nullptr);
  windowed->SetName("Box2");
  EXPECT_THROW(windowed->ScreenToClient({0, 0}), EInvalidOperation);
  EXPECT_THROW(windowed->Handle(), EInvalidOperation) << "a child window needs its parent's";
  delete windowed;
  delete orphan;
}

TEST_F(ControlTest, ChildListHasWindowlessChildrenFirstInStackingOrder) {
  auto* inner = new TScrollBox(Form);
  inner->SetParent(Place);
  auto* second = new TSpyBox(Form, &Log, "S", clRed);
  second->SetParent(Place);
  ASSERT_EQ(Place->ControlCount(), 3);
  EXPECT_EQ(Place->Controls(0), Box);
  // The second box was added after the scroll box yet comes before it: windowed children stay
  // behind all windowless ones in the list.
  EXPECT_EQ(Place->Controls(1), second);
  EXPECT_EQ(Place->Controls(2), inner);
  Box->BringToFront();
  // Coming to the front moves the box to the end of the windowless part, index 1, and not past the
  // windowed child at index 2.
  EXPECT_EQ(Place->Controls(1), Box);
  EXPECT_THROW(Place->Controls(3), EListError);
  EXPECT_THROW(inner->SetParent(inner), EInvalidOperation);
}

TEST_F(ControlTest, RemovingAChildInvalidatesItsAreaWithErase) {
  Box->SetParent(nullptr);
  TRect pending;
  ASSERT_TRUE(GetUpdateRect(Place->Handle(), &pending, false));
  EXPECT_EQ(pending, Rect(20, 20, 70, 50));
  Pump();
  EXPECT_EQ(Log.Count("erase container"), 1);
  // Leaving the parent does not free the box, so the test deletes it.
  delete Box;
}

TEST_F(ControlTest, DestroyingTheContainerFreesItsChildrenWithoutRepaints) {
  int boxesAlive = 0;
  for (int i = 0; i < Form->ComponentCount(); ++i)
    if (dynamic_cast<TSpyBox*>(Form->Components(i))) ++boxesAlive;
  EXPECT_EQ(boxesAlive, 1);
  delete Place;
  // The form owns the box and the container is only its parent, so its absence from the form's
  // components shows that a parent frees its children whoever owns them.
  for (int i = 0; i < Form->ComponentCount(); ++i)
    EXPECT_EQ(dynamic_cast<TSpyBox*>(Form->Components(i)), nullptr) << "the child went with its container";
  EXPECT_EQ(Log.Count("paint B"), 0) << "a child of a container being destroyed is not painted again";
}

// ---- The automatic drag mode ----------------------------------------------------------------------------------

class DragEntry : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    // The hooks are global, so the current set is saved before the replacement, whose lambda
    // captures this fixture, goes in.
    Saved = DragManagerHooks();
    TDragManagerHooks hooks;
    hooks.BeginDrag = [this](TControl* c, bool immediate, int threshold) {
      Started.push_back(c);
      Immediate = immediate;
      Threshold = threshold;
    };
    SetDragManagerHooks(std::move(hooks));
    Box->OnMouseDown = TMouseEvent(std::function<void(TObject*, TMouseButton, TShiftState, int, int)>(
        [this](TObject*, TMouseButton, TShiftState, int, int) { ++Downs; }));
    Box->OnClick = TNotifyEvent(std::function<void(TObject*)>([this](TObject*) { ++Clicks; }));
  }
  void TearDown() override {
    SetDragManagerHooks(Saved);  // the application's own drag manager again
    ControlTest::TearDown();
  }
  TDragManagerHooks Saved;
  void ClickBox(int button = dbLeft) {
    // The display takes screen coordinates; 10, 10 is well inside the 50 by 30 box.
    const TPoint p = Box->ClientToScreen({10, 10});
    Display().AdvanceClock(1000);  // never the second press of a double click
    Display().Click(p.X, p.Y, button);
    Pump();
  }
  std::vector<TControl*> Started;
  bool Immediate = false;
  int Threshold = 0;
  int Downs = 0;
  int Clicks = 0;
};

TEST_F(DragEntry, ALeftPressOnAnAutomaticControlStartsADragAndGoesNoFurther) {
  Box->SetDragMode(dmAutomatic);
  ClickBox();
  ASSERT_EQ(Started.size(), 1u);
  EXPECT_EQ(Started[0], Box);
  EXPECT_TRUE(Immediate) << "Mouse.DragImmediate";
  EXPECT_EQ(Threshold, Mouse->DragThreshold());
  EXPECT_EQ(Downs, 0) << "no mouse-down handling";
  EXPECT_EQ(Clicks, 0) << "and no click";

  // A double click's second press starts one too.
  const TPoint p = Box->ClientToScreen({10, 10});
  Display().AdvanceClock(1000);
  Display().Click(p.X, p.Y);
  Display().Click(p.X, p.Y);
  Pump();
  // One start came from the first click and two from the pair, which has no clock advance between
  // its presses.
  EXPECT_EQ(Started.size(), 3u);

  ClickBox(dbRight);
  EXPECT_EQ(Started.size(), 3u) << "the right button is a plain press";
  // The count of one also shows that none of the three left presses reached OnMouseDown.
  EXPECT_EQ(Downs, 1);
}

TEST_F(DragEntry, ManualModeAndDesignTimeHandleThePressNormally) {
  ClickBox();
  EXPECT_TRUE(Started.empty());
  EXPECT_EQ(Downs, 1);
  EXPECT_EQ(Clicks, 1) << "a press and release inside is a click";

  Box->SetDragMode(dmAutomatic);
  Box->SetDesigning(true, false);
  ClickBox();
  EXPECT_TRUE(Started.empty()) << "in a designer the mouse is the designer's";
}

TEST_F(DragEntry, DragOverAndDragDropDefaultsFollowTheEvents) {
  bool accept = true;
  // Accept goes in as true, so false afterwards proves that the default wrote it.
  Box->DragOver(Place, 1, 2, dsDragMove, accept);
  EXPECT_FALSE(accept) << "without OnDragOver nothing is accepted";
  bool presetSeen = false;
  Box->OnDragOver = TDragOverEvent(std::function<void(TObject*, TObject*, int, int, TDragState, bool&)>(
      [&](TObject* sender, TObject* source, int x, int y, TDragState state, bool& a) {
        presetSeen = a;
        EXPECT_EQ(sender, Box);
        EXPECT_EQ(source, Place);
        EXPECT_EQ(x, 1);
        EXPECT_EQ(y, 2);
        EXPECT_EQ(state, dsDragEnter);
        a = false;
      }));
  // Accept is set to false beforehand, so the handler can only see true if DragOver preset it.
  accept = false;
  Box->DragOver(Place, 1, 2, dsDragEnter, accept);
  EXPECT_TRUE(presetSeen) << "Accept is preset to true for the handler";
  EXPECT_FALSE(accept) << "the handler decides";
  int drops = 0;
  Box->DragDrop(Place, 5, 6);
  Box->OnDragDrop = TDragDropEvent(std::function<void(TObject*, TObject*, int, int)>(
      [&](TObject*, TObject*, int x, int y) { drops += x + y; }));
  Box->DragDrop(Place, 5, 6);
  // The drop before a handler was assigned adds nothing; the second adds 5 + 6.
  EXPECT_EQ(drops, 11);
}

}  // namespace
}  // namespace vcl::test
