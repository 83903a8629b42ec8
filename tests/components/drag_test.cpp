// Moving members by drag and drop on the headless display: the queries the platform makes (recorded by spy
// targets), the cursors, the ways a drag ends, and what the place's DragDrop does to the member and the picture.
#include <functional>
#include <sstream>
#include <vector>

#include "component_fixture.h"
#include "base/sysutils.h"
#include "controls/button.h"
#include "controls/screen_mouse.h"

namespace Velmorin::test {
namespace {

// One call the drag manager made of a target: "A enter 10,10 src=A -> 0", "Place drop 250,100 src=A".
struct TDragLog {
  std::vector<std::string> Lines;
  // Named before the call: a handler may free the source.
  void Add(const std::string& Who, const char* What, int X, int Y, const std::string& Source, const bool* Answer) {
    std::ostringstream s;
    s << Who << ' ' << What << ' ' << X << ',' << Y << " src=" << Source;
    if (Answer) s << " -> " << *Answer;
    Lines.push_back(s.str());
  }
  static std::string NameOf(TObject* Source) {
    auto* component = dynamic_cast<TComponent*>(Source);
    return !Source ? "nil" : component ? component->Name() : Source->ClassName();
  }
};

const char* PhaseName(TDragState State) {
  return State == dsDragEnter ? "enter" : State == dsDragLeave ? "leave" : "move";
}

// A target that records every query with its own answer, every drop, and the end of its own drags.
template <class Base>
class TDragSpy : public Base {
 public:
  TDragSpy(TComponent* AOwner, TDragLog* Log) : Base(AOwner), FLog(Log) {}
  void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) override {
    // A handler may free this target or the source.
    const std::string who = this->Name(), source = TDragLog::NameOf(Source);
    TDragLog* log = FLog;
    Base::DragOver(Source, X, Y, State, Accept);
    log->Add(who, PhaseName(State), X, Y, source, &Accept);
  }
  void DragDrop(TObject* Source, int X, int Y) override {
    FLog->Add(this->Name(), "drop", X, Y, TDragLog::NameOf(Source), nullptr);
    Base::DragDrop(Source, X, Y);
  }
  void DoStartDrag(TDragObject*& DragObject) override {
    FLog->Lines.push_back(this->Name() + " start");
    Base::DoStartDrag(DragObject);
  }
  void DoEndDrag(TObject* Target, int X, int Y) override {
    FLog->Add(this->Name(), "end", X, Y, TDragLog::NameOf(Target), nullptr);
    Base::DoEndDrag(Target, X, Y);
  }

 private:
  TDragLog* FLog;
};
// Members and the place with their real DragOver and DragDrop.
using TDragMember = TDragSpy<THierarchyMember>;
using TDragPlace = TDragSpy<THierarchyPlace>;

// A form at the screen's origin with a 500 x 400 place (client 496 x 396) and spy members; the form has the
// display focus, so keys reach it.
class TDragFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Register();
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 640, 480);
    Place = new TDragPlace(Form, &Log);
    Place->SetName("Place");
    Place->SetParent(Form);
    Place->SetBounds(8, 8, 500, 400);
    Form->Show();
    Display().FocusWindow(Form->Handle());
    Pump();
  }
  void TearDown() override {
    delete Form;
    Pump();
  }

  TDragMember* Add(const std::string& Name, int Left, int Top, int Width = 100, int Height = 24,
                   TWinControl* Parent = nullptr) {
    auto* member = new TDragMember(Form, &Log);
    member->SetName(Name);
    member->SetCaption("");
    member->SetParent(Parent ? Parent : Place);
    member->SetBounds(Left, Top, Width, Height);
    return member;
  }
  // Mouse input at a point of the place's client area.
  TPoint At(int X, int Y) const { return Place->ClientToScreen({X, Y}); }
  void Press(TPoint P, int Button = dbLeft) {
    Display().AdvanceClock(1000);  // never the second press of a double click
    Display().MouseMove(P.X, P.Y);
    Pump();
    Display().MouseDown(P.X, P.Y, Button);
    Pump();
  }
  void Move(TPoint P) {
    Display().MouseMove(P.X, P.Y);
    Pump();
  }
  void Release(TPoint P, int Button = dbLeft) {
    Display().MouseUp(P.X, P.Y, Button);
    Pump();
  }
  void Key(int Vk, bool Down) {
    if (Down) {
      Display().KeyDown(Vk);
    } else {
      Display().KeyUp(Vk);
    }
    Pump();
  }
  // The queries since the last call.
  std::vector<std::string> Take() { return std::exchange(Log.Lines, {}); }
  int Cursor() const { return Display().CursorId(); }

  TDragLog Log;
  TForm* Form = nullptr;
  TDragPlace* Place = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(TDragFixture, ADragAcrossMemberPlaceMemberAndOffTheApplicationAsksEachTargetInTurn) {
  TDragMember* a = Add("A", 50, 50);
  Add("B", 300, 200);
  Move(At(5, 5));
  Take();
  ASSERT_EQ(Cursor(), IDC_ARROW);

  Press(At(60, 60));
  EXPECT_TRUE(a->Dragging());
  EXPECT_EQ(Take(), (Lines{"A start", "A enter 10,10 src=A -> 0", "A move 10,10 src=A -> 0"}))
      << "the source hears of the start first; the first target is itself";
  EXPECT_EQ(Cursor(), IDC_NO);

  Move(At(250, 100));
  EXPECT_EQ(Take(), (Lines{"A leave 10,10 src=A -> 0", "Place enter 250,100 src=A -> 1",
                           "Place move 250,100 src=A -> 1"}));
  EXPECT_EQ(Cursor(), IDC_DRAG);

  Move(At(251, 103));
  EXPECT_EQ(Take(), (Lines{"Place move 251,103 src=A -> 1"}));

  Move(At(310, 210));
  EXPECT_EQ(Take(), (Lines{"Place leave 251,103 src=A -> 1", "B enter 10,10 src=A -> 0", "B move 10,10 src=A -> 0"}));
  EXPECT_EQ(Cursor(), IDC_NO);

  Move({900, 700});  // outside every window of the application
  EXPECT_EQ(Take(), (Lines{"B leave 10,10 src=A -> 0"}));
  EXPECT_EQ(Cursor(), IDC_NO) << "nothing there: no drop";

  Release({1000, 800});
  EXPECT_EQ(Take(), (Lines{"A end 0,0 src=nil"})) << "no target to ask, nothing dropped";
  EXPECT_FALSE(a->Dragging());
  EXPECT_EQ(Cursor(), IDC_ARROW) << "the cursor from before the press";
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(a->Left(), 50);
  EXPECT_EQ(a->Top(), 50);
}

TEST_F(TDragFixture, TheDropIsAtTheLastTrackedPositionNotWhereTheButtonWasReleased) {
  TDragMember* a = Add("A", 50, 50);
  Place->OnDragDrop = TDragDropEvent(std::function<void(TObject*, TObject*, int, int)>([&](TObject*, TObject*, int, int) {
    EXPECT_EQ(GetCapture(), nullptr) << "the capture is released before the drop";
    EXPECT_EQ(Cursor(), IDC_ARROW) << "and the cursor from before the press is back";
    EXPECT_FALSE(a->Dragging()) << "the drag is over";
  }));
  Press(At(60, 60));
  Move(At(200, 150));
  Take();
  Release(At(230, 190));
  EXPECT_EQ(Take(), (Lines{"Place leave 200,150 src=A -> 1", "Place drop 200,150 src=A", "A end 200,150 src=Place"}));
  EXPECT_EQ(a->Left(), 150) << "100 wide: 200 - 50";
  EXPECT_EQ(a->Top(), 138) << "24 high: 150 - 12";
  EXPECT_EQ(Cursor(), IDC_ARROW);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(TDragFixture, TheBoxIsCentredOnTheDropPointByHalvingTowardZero) {
  struct TCase {
    int Width, Height, X, Y, Left, Top;
  };
  const TCase cases[] = {
      {100, 24, 200, 150, 150, 138}, {100, 41, 200, 150, 150, 130}, {100, 57, 200, 150, 150, 122},
      {101, 24, 300, 300, 250, 288},
  };
  for (const TCase& c : cases) {
    TDragMember* m = Add(Format("M%dx%d", c.Height, c.Width), 10, 10, c.Width, c.Height);
    Press(At(12, 12));
    Move(At(c.X, c.Y));
    Release(At(c.X, c.Y));
    EXPECT_EQ(m->Left(), c.Left) << c.Width << " x " << c.Height;
    EXPECT_EQ(m->Top(), c.Top) << c.Width << " x " << c.Height;
    m->Free();  // not `delete m`: once Add is inlined, GCC 12 takes that for a mismatched delete (a false positive)
    Pump();
  }
}

TEST_F(TDragFixture, TheRightButtonDropsToo) {
  TDragMember* a = Add("A", 50, 50);
  Press(At(60, 60));
  Move(At(300, 300));
  Display().MouseDown(At(300, 300).X, At(300, 300).Y, dbRight);
  Pump();
  EXPECT_TRUE(a->Dragging()) << "a press goes to the drag and does nothing";
  Take();
  Release(At(300, 300), dbRight);
  EXPECT_EQ(Take(), (Lines{"Place leave 300,300 src=A -> 1", "Place drop 300,300 src=A", "A end 300,300 src=Place"}));
  EXPECT_EQ(a->Left(), 250);
  Release(At(300, 300), dbLeft);  // the left button, still held, comes up after the drag: nothing happens
  EXPECT_EQ(Take(), Lines{});
}

TEST_F(TDragFixture, EscapeCancelsWithTheFinalLeaveQueryAndReachesNoControl) {
  TDragMember* a = Add("A", 50, 50);
  int keys = 0;
  Form->SetKeyPreview(true);
  Form->OnKeyDown = TKeyEvent(std::function<void(TObject*, std::uint16_t&, TShiftState)>(
      [&](TObject*, std::uint16_t&, TShiftState) { ++keys; }));
  Form->OnKeyPress = TKeyPressEvent(std::function<void(TObject*, char&)>([&](TObject*, char&) { ++keys; }));
  Press(At(60, 60));
  Move(At(300, 300));
  Take();
  Key(VK_ESCAPE, true);
  EXPECT_EQ(Take(), (Lines{"Place leave 300,300 src=A -> 1", "A end 0,0 src=nil"})) << "accepted, but cancelled";
  EXPECT_EQ(keys, 0) << "the Escape press went no further";
  EXPECT_FALSE(a->Dragging());
  EXPECT_EQ(Cursor(), IDC_ARROW);
  EXPECT_EQ(GetCapture(), nullptr);
  Key(VK_ESCAPE, false);
  Release(At(300, 300));
  EXPECT_EQ(a->Left(), 50) << "nothing moved";
  EXPECT_EQ(Take(), Lines{}) << "the release after the cancel starts nothing";
  Display().KeyDown('A', "a");
  Pump();
  EXPECT_EQ(keys, 2) << "other keys reach the form as before (key down and its character)";
}

TEST_F(TDragFixture, LosingTheCaptureCancels) {
  TDragMember* a = Add("A", 50, 50);
  Press(At(60, 60));
  Move(At(300, 300));
  Take();
  Display().FocusLost();
  Pump();
  EXPECT_EQ(Take(), (Lines{"Place leave 300,300 src=A -> 1", "A end 0,0 src=nil"}));
  EXPECT_FALSE(a->Dragging());
  EXPECT_EQ(Cursor(), IDC_ARROW);

  // Another window taking the capture ends it the same way.
  Display().FocusWindow(Form->Handle());
  Press(At(60, 60));
  Take();
  SetCapture(Form->Handle());
  EXPECT_EQ(Take(), (Lines{"A leave 10,10 src=A -> 0", "A end 0,0 src=nil"}));
  EXPECT_FALSE(a->Dragging());
  ReleaseCapture();
  Release(At(60, 60));
  EXPECT_EQ(a->Left(), 50);
}

TEST_F(TDragFixture, CtrlRepeatsTheStepAtTheLastTrackedPositionAndGoesOn) {
  Add("A", 50, 50);
  int keys = 0;
  Form->SetKeyPreview(true);
  Form->OnKeyDown = TKeyEvent(std::function<void(TObject*, std::uint16_t&, TShiftState)>(
      [&](TObject*, std::uint16_t&, TShiftState) { ++keys; }));
  Form->OnKeyUp = TKeyEvent(std::function<void(TObject*, std::uint16_t&, TShiftState)>(
      [&](TObject*, std::uint16_t&, TShiftState) { ++keys; }));
  // A handler that takes nothing while Ctrl is held.
  Place->OnDragOver = TDragOverEvent(std::function<void(TObject*, TObject*, int, int, TDragState, bool&)>(
      [](TObject*, TObject*, int, int, TDragState, bool& accept) { accept = GetKeyState(VK_CONTROL) >= 0; }));
  Press(At(60, 60));
  Move(At(300, 300));
  Take();
  Key(VK_CONTROL, true);
  EXPECT_EQ(Take(), (Lines{"Place move 300,300 src=A -> 1"})) << "a member is taken whatever the handler says";
  EXPECT_EQ(keys, 1) << "the Ctrl press goes on to the focused control";
  Key(VK_CONTROL, false);
  EXPECT_EQ(Take(), (Lines{"Place move 300,300 src=A -> 1"}));
  EXPECT_EQ(keys, 2);
  Release(At(300, 300));
}

TEST_F(TDragFixture, ADisabledOrInvisibleMemberIsNeverATarget) {
  TDragMember* a = Add("A", 50, 50);
  TDragMember* off = Add("Off", 200, 200);
  TDragMember* hidden = Add("Hidden", 200, 300);
  off->SetEnabled(false);
  hidden->SetVisible(false);
  Press(At(60, 60));
  Move(At(250, 212));
  EXPECT_EQ(Take().back(), "Place move 250,212 src=A -> 1");
  EXPECT_EQ(Cursor(), IDC_DRAG);
  Move(At(250, 312));
  EXPECT_EQ(Take(), (Lines{"Place move 250,312 src=A -> 1"}));
  Release(At(250, 312));
  EXPECT_EQ(a->Left(), 200);
  EXPECT_EQ(a->Top(), 300) << "dropped over the invisible member's box";
}

TEST_F(TDragFixture, ReleasingOverAnotherMemberOrOnItselfMovesNothing) {
  TDragMember* a = Add("A", 50, 50);
  Add("B", 300, 200);
  Press(At(60, 60));
  Release(At(60, 60));
  EXPECT_EQ(Take(), (Lines{"A start", "A enter 10,10 src=A -> 0", "A move 10,10 src=A -> 0",
                           "A leave 10,10 src=A -> 0", "A end 0,0 src=nil"}));
  Press(At(60, 60));
  Move(At(320, 205));
  Take();
  Release(At(320, 205));
  EXPECT_EQ(Take(), (Lines{"B leave 20,5 src=A -> 0", "A end 0,0 src=nil"}));
  EXPECT_EQ(a->Left(), 50);
  EXPECT_EQ(a->Top(), 50);
}

TEST_F(TDragFixture, ADropOverTheScrollBarOrTheBorderIsTakenByThePlace) {
  TDragMember* a = Add("A", 50, 50);
  TDragMember* far = Add("Far", 600, 50);  // makes a horizontal scroll bar
  Pump();
  ASSERT_TRUE(Place->HorzScrollBar()->IsScrollBarVisible());
  const int clientHeight = Place->ClientHeight();
  // Over the horizontal bar, under the client area.
  Press(At(60, 60));
  Move(At(100, clientHeight + 8));
  EXPECT_EQ(Cursor(), IDC_DRAG);
  Take();
  Release(At(100, clientHeight + 8));
  EXPECT_EQ(Take().at(1), "Place drop 100," + std::to_string(clientHeight + 8) + " src=A");
  EXPECT_EQ(a->Left(), 50);
  EXPECT_EQ(a->Top(), clientHeight + 8 - 12);
  EXPECT_GE(Place->VertScrollBar()->Range(), clientHeight + 8 + 12) << "the range covers the box";
  // Over the left border, X is negative.
  TDragMember* c = Add("C", 200, 50);
  Press(c->ClientToScreen({5, 5}));
  Move(At(-1, 100));
  EXPECT_EQ(Cursor(), IDC_DRAG);
  Take();
  Release(At(-1, 100));
  EXPECT_EQ(Take().at(1), "Place drop -1,100 src=C");
  EXPECT_EQ(c->Left(), -51);
  EXPECT_EQ(c->Top(), 88);
  (void)far;
}

// A member reaching under the place's scroll bar shows only inside the client area: over the bar the place is
// the target, not the member lying under it.
TEST_F(TDragFixture, AMemberUnderTheScrollBarIsNoTargetThere) {
  TDragMember* a = Add("A", 50, 50);
  Add("Far", 600, 50);  // makes a horizontal scroll bar
  Pump();
  ASSERT_TRUE(Place->HorzScrollBar()->IsScrollBarVisible());
  const int clientHeight = Place->ClientHeight();
  Add("Under", 80, clientHeight - 4, 100, 40);
  Pump();
  Press(At(60, 60));
  Move(At(100, clientHeight - 2));
  const Lines inside = Take();
  ASSERT_FALSE(inside.empty());
  EXPECT_EQ(inside.back(), "Under move 20,2 src=A -> 0") << "inside the client area the member is asked";
  Move(At(100, clientHeight + 8));
  const std::string y = std::to_string(clientHeight + 8);
  EXPECT_EQ(Take(), (Lines{"Under leave 20,2 src=A -> 0", "Place enter 100," + y + " src=A -> 1",
                           "Place move 100," + y + " src=A -> 1"}));
  Release(At(100, clientHeight + 8));
  EXPECT_EQ(Take().at(1), "Place drop 100," + std::to_string(clientHeight + 8) + " src=A");
  EXPECT_EQ(a->Top(), clientHeight + 8 - 12);
}

TEST_F(TDragFixture, ADropThatShrinksTheRangeScrollsBackAndShiftsTheMember) {
  TDragMember* a = Add("A", 50, 50);
  TDragMember* far = Add("Far", 50, 800);  // defines the end of the vertical range
  Pump();
  TControlScrollBar* bar = Place->VertScrollBar();
  const int range = bar->Range();
  const int maxPos = range - Place->ClientHeight();
  ASSERT_GT(maxPos, 0);
  bar->SetPosition(maxPos);
  Pump();
  ASSERT_EQ(far->Top(), 800 - maxPos);
  // Far comes back to the middle of the view: the range shrinks to below the scroll position.
  Press(far->ClientToScreen({5, 5}));
  Move(At(200, 100));
  Release(At(200, 100));
  Pump();
  EXPECT_LT(bar->Range(), range);
  const int newMax = std::max(0, bar->Range() - Place->ClientHeight());
  EXPECT_EQ(bar->Position(), newMax) << "scrolled back";
  const int shift = maxPos - newMax;
  EXPECT_EQ(far->Left(), 150);
  EXPECT_EQ(far->Top(), 100 - 12 + shift) << "off the drop point by the distance scrolled";
  EXPECT_EQ(a->Top(), 50 - maxPos + shift);
}

TEST_F(TDragFixture, ANonMemberSourceIsTakenOnlyByAHandler) {
  auto* box = new TButton(Form);
  box->SetParent(Form);
  box->SetBounds(520, 20, 80, 24);
  box->SetName("Box");
  box->SetDragMode(dmAutomatic);
  Pump();
  int drops = 0;
  Place->OnDragDrop = TDragDropEvent(std::function<void(TObject*, TObject*, int, int)>(
      [&](TObject*, TObject*, int, int) { ++drops; }));
  const TPoint boxPoint = box->ClientToScreen({5, 5});
  Press(boxPoint);
  Move(At(200, 200));
  EXPECT_EQ(Take().back(), "Place move 200,200 src=Box -> 0") << "no OnDragOver: refused";
  EXPECT_EQ(Cursor(), IDC_NO);
  Release(At(200, 200));
  EXPECT_EQ(drops, 0);

  Place->OnDragOver = TDragOverEvent(std::function<void(TObject*, TObject*, int, int, TDragState, bool&)>(
      [](TObject*, TObject*, int, int, TDragState, bool&) {}));
  Press(boxPoint);
  Move(At(200, 200));
  EXPECT_EQ(Cursor(), IDC_DRAG);
  Take();
  Release(At(200, 200));
  EXPECT_EQ(Take(), (Lines{"Place leave 200,200 src=Box -> 1", "Place drop 200,200 src=Box"}));
  EXPECT_EQ(drops, 1) << "the handler runs and nothing else happens";
  EXPECT_EQ(box->Left(), 520);
}

TEST_F(TDragFixture, OnDragDropRunsBeforeTheMoveAndAMemberOfAnotherContainerIsTakenIn) {
  auto* other = new THierarchyPlace(Form);
  other->SetParent(Form);
  other->SetBounds(520, 8, 110, 300);
  TDragMember* root = Add("Root", 100, 100);
  TDragMember* guest = Add("Guest", 2, 10, 100, 24, other);
  TDragMember* child = Add("Child", 2, 100, 100, 24, other);
  guest->SetParentMember(root);
  child->SetParentMember(guest);
  Pump();
  TPoint seen{-1, -1};
  Place->OnDragDrop = TDragDropEvent(std::function<void(TObject*, TObject*, int, int)>(
      [&](TObject*, TObject*, int, int) { seen = {guest->Left(), guest->Top()}; }));
  Press(guest->ClientToScreen({5, 5}));
  Move(At(300, 300));
  Release(At(300, 300));
  Pump();
  EXPECT_EQ(seen, (TPoint{2, 10})) << "the handler sees the member where it was";
  EXPECT_EQ(guest->Parent(), Place);
  EXPECT_EQ(guest->Left(), 250);
  EXPECT_EQ(guest->Top(), 288);
  EXPECT_EQ(guest->ParentMember(), root);
  EXPECT_EQ(child->ParentMember(), guest);
  // Both containers show what a fresh paint of the form shows.
  auto snapshot = [&] {
    std::vector<TColor> pixels;
    for (int y = 0; y < 440; y += 2)
      for (int x = 0; x < 630; x += 2) pixels.push_back(Display().SurfaceColor(Form->Handle(), x, y));
    return pixels;
  };
  const auto after = snapshot();
  RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
  Pump();
  EXPECT_TRUE(after == snapshot());
}

TEST_F(TDragFixture, AHandlerThatFreesTheDraggedMemberEndsTheDragInOrder) {
  TDragMember* a = Add("A", 50, 50);
  // Freed while the place is asked during the drag.
  Place->OnDragOver = TDragOverEvent(std::function<void(TObject*, TObject*, int, int, TDragState, bool&)>(
      [&](TObject*, TObject* source, int, int, TDragState state, bool&) {
        if (state == dsDragMove && source == a) {
          a = nullptr;
          delete source;
        }
      }));
  Press(At(60, 60));
  Take();
  Move(At(200, 200));
  EXPECT_EQ(Take(), (Lines{"A leave 10,10 src=A -> 0", "Place enter 200,200 src=A -> 1",
                           "Place move 200,200 src=A -> 1", "Place leave 200,200 src=nil -> 1"}))
      << "the end still asks the target, with the source gone; nothing is told the freed member";
  EXPECT_EQ(Cursor(), IDC_ARROW);
  EXPECT_EQ(GetCapture(), nullptr);
  Release(At(200, 200));

  // Freed by the drop handler: the move is skipped, and nobody is told of the end.
  TDragMember* b = Add("B", 50, 50);
  Place->OnDragOver = TDragOverEvent();
  Place->OnDragDrop = TDragDropEvent(std::function<void(TObject*, TObject*, int, int)>(
      [&](TObject*, TObject* source, int, int) { delete source; }));
  Press(At(60, 60));
  Move(At(300, 300));
  Take();
  Release(At(300, 300));
  EXPECT_EQ(Take(), (Lines{"Place leave 300,300 src=B -> 1", "Place drop 300,300 src=B"}));
  EXPECT_EQ(Place->ControlCount(), 0);
  (void)b;

  // Freed by its own end handler: nothing follows.
  TDragMember* c = Add("C", 50, 50);
  Place->OnDragDrop = TDragDropEvent();
  c->OnEndDrag = TEndDragEvent(std::function<void(TObject*, TObject*, int, int)>(
      [](TObject* sender, TObject*, int, int) { delete sender; }));
  Press(At(60, 60));
  Move(At(300, 300));
  Release(At(300, 300));
  EXPECT_EQ(Place->ControlCount(), 0);
}

TEST_F(TDragFixture, ATargetFreedDuringTheDragIsNotAskedAgain) {
  Add("A", 50, 50);
  TDragMember* b = Add("B", 300, 200);
  b->OnDragOver = TDragOverEvent(std::function<void(TObject*, TObject*, int, int, TDragState, bool&)>(
      [&](TObject* sender, TObject*, int, int, TDragState state, bool&) {
        if (state == dsDragMove) {
          b = nullptr;
          delete sender;
        }
      }));
  Press(At(60, 60));
  Move(At(310, 210));
  Take();
  EXPECT_EQ(b, nullptr);
  Move(At(200, 100));
  EXPECT_EQ(Take(), (Lines{"Place enter 200,100 src=A -> 1", "Place move 200,100 src=A -> 1"}))
      << "no leave query for the freed target";

  // The target freed by its own drop takes its members with it, the dragged one included: nobody is told more.
  Place->OnDragDrop = TDragDropEvent(std::function<void(TObject*, TObject*, int, int)>(
      [&](TObject* sender, TObject*, int, int) {
        Place = nullptr;
        delete sender;
      }));
  Release(At(200, 100));
  EXPECT_EQ(Take(), (Lines{"Place leave 200,100 src=A -> 1", "Place drop 200,100 src=A"}));
  EXPECT_EQ(GetCapture(), nullptr);
}

// OnStartDrag that raises, frees the dragged member or takes the capture away: the drag ends before any target is
// asked, holds no capture, leaves the cursor alone, and the next drag runs as usual.
struct TStartCase {
  const char* Name;
  std::function<void(TDragMember*& Member)> Handler;
  Lines Heard;  // after the press
  std::vector<std::string> Errors;
};

TEST_F(TDragFixture, AnOnStartDragThatFailsOrTakesTheDragAwayEndsItBeforeAnyQuery) {
  const TStartCase cases[] = {
      {"Raises", [](TDragMember*&) { throw EInvalidOperation("not now"); }, {"A start"}, {"not now"}},
      {"FreesTheMember",
       [](TDragMember*& m) {
         TDragMember* going = m;
         m = nullptr;
         delete going;
       },
       {"A start"},
       {}},
      {"TakesTheCapture", [](TDragMember*&) { SetCaptureControl(nullptr); }, {"A start", "A end 0,0 src=nil"}, {}},
  };
  for (const TStartCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TErrorCollector errors;
    TDragMember* a = Add("A", 50, 50);
    a->OnStartDrag = TStartDragEvent(
        std::function<void(TObject*, TDragObject*&)>([&](TObject*, TDragObject*&) { c.Handler(a); }));
    Take();
    Press(At(60, 60));
    EXPECT_EQ(Take(), c.Heard);
    EXPECT_EQ(errors.Errors, c.Errors);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Cursor(), IDC_ARROW);
    if (a) {
      EXPECT_FALSE(a->Dragging());
    }
    Move(At(300, 300));
    Release(At(300, 300));
    EXPECT_EQ(Take(), Lines{}) << "nothing is asked or told afterwards";
    if (a) {
      EXPECT_EQ(a->Left(), 50);
      // Without the handler the same member drags as usual.
      a->OnStartDrag = TStartDragEvent();
      Press(At(60, 60));
      Move(At(300, 300));
      Release(At(300, 300));
      EXPECT_EQ(Take().front(), "A start");
      EXPECT_EQ(a->Left(), 250);
      delete a;
    }
    Pump();
  }
}

TEST_F(TDragFixture, AFailingQueryIsReportedAndRefusesAndADkDockMemberStartsNothing) {
  const TErrorCollector errors;
  TDragMember* a = Add("A", 50, 50);
  Place->OnDragOver = TDragOverEvent(std::function<void(TObject*, TObject*, int, int, TDragState, bool&)>(
      [](TObject*, TObject*, int, int, TDragState state, bool&) {
        if (state == dsDragMove) throw EInvalidOperation("no");
      }));
  Press(At(60, 60));
  Move(At(200, 200));
  EXPECT_EQ(errors.Errors, (std::vector<std::string>{"no"}));
  EXPECT_EQ(Cursor(), IDC_NO) << "a query that fails is a refusal";
  EXPECT_TRUE(a->Dragging());
  Release(At(200, 200));
  EXPECT_EQ(a->Left(), 150) << "the final leave query did not fail: the drop is made";

  // A drop whose handler fails: reported, the move skipped, and the drag still ends with the end notice.
  Place->OnDragOver = TDragOverEvent();
  Place->OnDragDrop = TDragDropEvent(std::function<void(TObject*, TObject*, int, int)>(
      [](TObject*, TObject*, int, int) { throw EInvalidOperation("full"); }));
  Press(a->ClientToScreen({5, 5}));
  Move(At(300, 300));
  Take();
  Release(At(300, 300));
  EXPECT_EQ(errors.Errors, (std::vector<std::string>{"no", "full"}));
  EXPECT_EQ(Take(), (Lines{"Place leave 300,300 src=A -> 1", "Place drop 300,300 src=A", "A end 300,300 src=Place"}));
  EXPECT_EQ(a->Left(), 150) << "the move after the failing handler is skipped";
  EXPECT_EQ(Cursor(), IDC_ARROW);
  EXPECT_EQ(GetCapture(), nullptr);
  Place->OnDragDrop = TDragDropEvent();

  TDragMember* dock = Add("Dock", 300, 300);
  dock->SetDragKind(dkDock);
  Take();
  Press(At(310, 310));
  EXPECT_FALSE(dock->Dragging());
  Move(At(200, 100));
  Release(At(200, 100));
  EXPECT_EQ(Take(), Lines{}) << "never asked about";
  EXPECT_EQ(dock->Left(), 300);
}

// ---- Scrolling while dragging, the wheel during a drag, the outline ----------------------------------------

// A place whose content reaches far beyond the view, scrolled to the middle, and a member in view to drag.
class TDragScrollFixture : public TDragFixture {
 protected:
  void SetUp() override {
    TDragFixture::SetUp();
    Source = Add("A", 700, 550);  // content coordinates: the view starts at 500, 400
    Add("Far", 1500, 1200);
    Pump();
    ScrollTo(500, 400);
  }
  void ScrollTo(int X, int Y) {
    Place->HorzScrollBar()->SetPosition(X);
    Place->VertScrollBar()->SetPosition(Y);
    Pump();
  }
  TPoint Scrolled() const { return {Place->HorzScrollBar()->Position(), Place->VertScrollBar()->Position()}; }
  // Time passes with the pointer held still.
  void Rest(int Ms) {
    Display().AdvanceClock(std::uint32_t(Ms));
    Pump();
  }
  TDragMember* Source = nullptr;
};

// Where the pointer rests, in the place's client coordinates (from its size w x h), and the scroll one timer step
// makes: 4 px at the zone's inner end, 32 px at the edge and beyond (the frame, the scroll bars).
struct TEdgeCase {
  const char* Where;
  TPoint (*At)(int w, int h);
  TPoint Step;
};
const TEdgeCase kEdgeCases[] = {
    {"5 px from the left edge", [](int, int h) { return TPoint{5, h / 2}; }, {-25, 0}},
    {"5 px from the right edge", [](int w, int h) { return TPoint{w - 6, h / 2}; }, {25, 0}},
    {"5 px from the top edge", [](int w, int) { return TPoint{w / 2, 5}; }, {0, -25}},
    {"5 px from the bottom edge", [](int w, int h) { return TPoint{w / 2, h - 6}; }, {0, 25}},
    {"at the zone's inner end", [](int, int h) { return TPoint{23, h / 2}; }, {-4, 0}},
    {"on the edge's pixel", [](int w, int h) { return TPoint{w / 2, h - 1}; }, {0, 32}},
    {"over the vertical scroll bar", [](int w, int h) { return TPoint{w + 8, h / 2}; }, {32, 0}},
    {"over the horizontal scroll bar", [](int w, int h) { return TPoint{w / 3, h + 8}; }, {0, 32}},
    {"over the frame at the top left corner", [](int, int) { return TPoint{-1, -1}; }, {-32, -32}},
    {"near the top left corner", [](int, int) { return TPoint{10, 0}; }, {-19, -32}},
};

TEST_F(TDragScrollFixture, WithDragAutoScrollAHeldPointerNearEachEdgeScrollsThePlaceAndAsksAgain) {
  Place->SetDragAutoScroll(true);
  for (const TEdgeCase& c : kEdgeCases) {
    SCOPED_TRACE(c.Where);
    ScrollTo(500, 400);
    const TPoint at = c.At(Place->ClientWidth(), Place->ClientHeight());
    Press(Source->ClientToScreen({5, 5}));
    Move(At(at.X, at.Y));
    Take();
    Rest(39);
    EXPECT_EQ(Scrolled(), (TPoint{500, 400})) << "not before 40 ms";
    EXPECT_EQ(Take(), Lines{});
    Rest(1);
    EXPECT_EQ(Scrolled(), (TPoint{500 + c.Step.X, 400 + c.Step.Y}));
    const std::string query = "Place move " + std::to_string(at.X) + "," + std::to_string(at.Y) + " src=A -> 1";
    EXPECT_EQ(Take(), Lines{query}) << "the target is asked again after the scroll";
    Rest(40);
    EXPECT_EQ(Scrolled(), (TPoint{500 + 2 * c.Step.X, 400 + 2 * c.Step.Y})) << "and again 40 ms later";
    EXPECT_EQ(Take(), Lines{query});
    // The drop lands where the pointer is in the scrolled content.
    const TPoint content{at.X + Scrolled().X, at.Y + Scrolled().Y};
    Release(At(at.X, at.Y));
    EXPECT_EQ(Source->Left() + Place->HorzScrollBar()->Position(), content.X - 50);
    EXPECT_EQ(Source->Top() + Place->VertScrollBar()->Position(), content.Y - 12);
    Take();
    Rest(200);
    EXPECT_EQ(Take(), Lines{}) << "nothing is asked after the drop";
    // Back where it was, for the next case.
    Source->SetBounds(700 - Scrolled().X, 550 - Scrolled().Y, 100, 24);
  }
}

TEST_F(TDragScrollFixture, WithoutDragAutoScrollNothingScrolls) {
  for (const TEdgeCase& c : kEdgeCases) {
    SCOPED_TRACE(c.Where);
    const TPoint at = c.At(Place->ClientWidth(), Place->ClientHeight());
    Press(Source->ClientToScreen({5, 5}));
    Move(At(at.X, at.Y));
    Take();
    Rest(400);
    EXPECT_EQ(Scrolled(), (TPoint{500, 400}));
    EXPECT_EQ(Take(), Lines{});
    Key(VK_ESCAPE, true);
    Key(VK_ESCAPE, false);
  }
}

TEST_F(TDragScrollFixture, ScrollingStopsWhereTheRangeEndsOrThePointerLeavesTheZone) {
  Place->SetDragAutoScroll(true);
  ScrollTo(10, 400);
  Source->SetBounds(200, 150, 100, 24);
  const int h = Place->ClientHeight();
  Press(Source->ClientToScreen({5, 5}));
  Move(At(0, h / 2));
  Take();
  Rest(40);
  EXPECT_EQ(Scrolled(), (TPoint{0, 400})) << "32 px asked, 10 left";
  EXPECT_EQ(Take().size(), 1u);
  Rest(200);
  EXPECT_EQ(Scrolled(), (TPoint{0, 400}));
  EXPECT_EQ(Take(), Lines{}) << "at the range's end nothing scrolls and nothing is asked";
  // Into the bottom zone: it goes on from there, and stops once the pointer leaves the zone.
  Move(At(100, h - 3));
  Take();
  Rest(40);
  EXPECT_EQ(Scrolled().Y, 400 + 4 + 28 * 21 / 23);
  Move(At(100, h / 2));
  Take();
  const TPoint stopped = Scrolled();
  Rest(400);
  EXPECT_EQ(Scrolled(), stopped);
  EXPECT_EQ(Take(), Lines{});
  // Over a member near the edge the place scrolls all the same (the member is asked, and refuses).
  TDragMember* edge = Add("Edge", 0, 100, 60, 24);
  Move(At(5, 110));
  Take();
  Rest(40);
  EXPECT_EQ(Scrolled().X, 0) << "the range has ended to the left";
  Move(At(Place->ClientWidth() - 4, 110));
  edge->SetBounds(Place->ClientWidth() - 60, 100, 60, 24);
  Move(At(Place->ClientWidth() - 5, 110));
  EXPECT_EQ(Take().back(), "Edge move 55,10 src=A -> 0");
  Rest(40);
  EXPECT_EQ(Scrolled().X, 27) << "4 px from the edge";
  Key(VK_ESCAPE, true);
  Key(VK_ESCAPE, false);
  Rest(200);
  EXPECT_EQ(Scrolled().X, 27) << "a cancel stops it";
}

TEST_F(TDragScrollFixture, TheWheelDuringADragAsksAgainAtOnce) {
  // Under the pointer once the wheel has scrolled one notch (three lines of 8 px); client coordinates.
  Add("B", 150, 124);
  Pump();
  Press(Source->ClientToScreen({5, 5}));
  Move(At(200, 100));
  Take();
  const TPoint p = At(200, 100);
  Display().Wheel(p.X, p.Y, -WHEEL_DELTA);
  Pump();
  EXPECT_EQ(Scrolled(), (TPoint{500, 424}));
  EXPECT_EQ(Take(), (Lines{"Place leave 200,100 src=A -> 1", "B enter 50,0 src=A -> 0", "B move 50,0 src=A -> 0"}))
      << "the box that came under the pointer is the target at once";
  EXPECT_EQ(Cursor(), IDC_NO);
  Display().Wheel(p.X, p.Y, WHEEL_DELTA);
  Pump();
  EXPECT_EQ(Take(), (Lines{"B leave 50,-24 src=A -> 0", "Place enter 200,100 src=A -> 1",
                           "Place move 200,100 src=A -> 1"}));
  EXPECT_EQ(Cursor(), IDC_DRAG);
  Release(p);
  EXPECT_EQ(Source->Left(), 150);
  EXPECT_EQ(Source->Top(), 88);
}

// The pixels of the place's client area as the window's surface holds them.
std::vector<TColor> ClientPixels(THierarchyPlace& Place, const TRect& Area) {
  TRect form;
  GetWindowRect(GetAncestor(Place.Handle(), GA_ROOT), &form);
  std::vector<TColor> pixels;
  for (int y = Area.Top; y < Area.Bottom; ++y)
    for (int x = Area.Left; x < Area.Right; ++x) {
      const TPoint s = Place.ClientToScreen({x, y});
      pixels.push_back(Display().SurfaceColor(GetAncestor(Place.Handle(), GA_ROOT), s.X - form.Left, s.Y - form.Top));
    }
  return pixels;
}

TEST_F(TDragFixture, DragOutlineFollowsThePointerOverThePlaceAndLeavesNoTrace) {
  Place->SetDragOutline(true);
  TDragMember* a = Add("A", 50, 50, 100, 24);
  Add("B", 300, 200);
  Pump();
  const TRect client = Rect(0, 0, Place->ClientWidth(), Place->ClientHeight());
  const std::vector<TColor> before = ClientPixels(*Place, client);
  const auto pixel = [&](const std::vector<TColor>& picture, int x, int y) {
    return picture[std::size_t(y * client.Width() + x)];
  };
  // The outline of a box centred on X, Y, two pixels thick: those pixels inverted, every other one as before.
  const auto expectOutlineAt = [&](int X, int Y, const char* what) {
    const std::vector<TColor> now = ClientPixels(*Place, client);
    const TRect box = Bounds(X - 50, Y - 12, 100, 24), inner = box.Inflate(-2, -2);
    int wrong = 0;
    for (int y = 0; y < client.Height(); ++y)
      for (int x = 0; x < client.Width(); ++x) {
        const bool frame = box.Contains({x, y}) && !inner.Contains({x, y});
        const TColor expected = frame ? ~pixel(before, x, y) & 0x00FFFFFF : pixel(before, x, y);
        wrong += pixel(now, x, y) != expected;
      }
    EXPECT_EQ(wrong, 0) << what;
  };
  Press(At(60, 60));
  Move(At(200, 150));
  expectOutlineAt(200, 150, "over the place");
  Move(At(210, 300));
  expectOutlineAt(210, 300, "moved with the pointer");
  Move(At(320, 205));
  EXPECT_TRUE(ClientPixels(*Place, client) == before) << "none over a member, which refuses";
  Move(At(200, 150));
  Place->Invalidate();
  Pump();
  expectOutlineAt(200, 150, "a paint during the drag keeps it whole");
  Key(VK_ESCAPE, true);
  Key(VK_ESCAPE, false);
  EXPECT_TRUE(ClientPixels(*Place, client) == before) << "a cancel leaves no trace";
  Press(At(60, 60));
  Move(At(300, 100));
  Release(At(300, 100));
  EXPECT_EQ(a->Left(), 250);
  const std::vector<TColor> dropped = ClientPixels(*Place, client);
  RedrawWindow(Place->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  Pump();
  EXPECT_TRUE(ClientPixels(*Place, client) == dropped) << "after the drop the window is a fresh paint";
  // Off, nothing is drawn.
  Place->SetDragOutline(false);
  const std::vector<TColor> plain = ClientPixels(*Place, client);
  Press(a->ClientToScreen({5, 5}));
  Move(At(200, 300));
  EXPECT_TRUE(ClientPixels(*Place, client) == plain);
  Release(At(200, 300));
}

}  // namespace
}  // namespace Velmorin::test
