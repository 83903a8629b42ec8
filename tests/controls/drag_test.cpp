// The drag manager with plain controls: a drag that waits for the threshold, one drag at a time, an error in a
// query shown in the default error box, and the drag cursors' pictures.
#include <functional>

#include "base/sysutils.h"
#include "controls/screen_mouse.h"
#include "controls_test_support.h"

namespace vcl::test {
namespace {

// Two windowless boxes, a drag source and a drop target, write their events into one shared Log,
// so a test can compare the whole sequence across both. The form owns them, so deleting it in the
// base TearDown frees them too.
class DragManager : public TFormFixture {
 protected:
  void SetUp() override {
    TFormFixture::SetUp();
    Source = new TSpyBox(Form, &Log, "S", clYellow);
    Source->SetBounds(20, 20, 50, 30);
    Source->SetParent(Form);
    Target = new TSpyBox(Form, &Log, "T", clRed);
    Target->SetBounds(200, 20, 50, 30);
    Target->SetParent(Form);
    // The accept flag is left as it arrives, and the drops in the tests show that this accepts.
    // The state is logged as a number: 0 on entering the target, 2 for a move over it, 1 on
    // leaving it, which also comes just before a drop.
    Target->OnDragOver = TDragOverEvent(std::function<void(TObject*, TObject*, int, int, TDragState, bool&)>(
        [this](TObject*, TObject*, int x, int y, TDragState state, bool&) {
          Log.Add("over " + std::to_string(int(state)) + " " + std::to_string(x) + "," + std::to_string(y));
        }));
    Target->OnDragDrop = TDragDropEvent(std::function<void(TObject*, TObject*, int, int)>(
        [this](TObject*, TObject*, int x, int y) { Log.Add("drop " + std::to_string(x) + "," + std::to_string(y)); }));
    Source->OnEndDrag = TEndDragEvent(std::function<void(TObject*, TObject*, int, int)>(
        [this](TObject*, TObject* target, int, int) { Log.Add(target ? "end on target" : "end"); }));
    Source->OnClick = TNotifyEvent(std::function<void(TObject*)>([this](TObject*) { Log.Add("click"); }));
    Source->OnMouseMove = TMouseMoveEvent(std::function<void(TObject*, TShiftState, int, int)>(
        [this](TObject*, TShiftState, int, int) { Log.Add("mouse move"); }));
    // The classic manual start: the press asks for a drag that begins once the mouse has moved far enough.
    Source->OnMouseDown = TMouseEvent(std::function<void(TObject*, TMouseButton, TShiftState, int, int)>(
        [this](TObject*, TMouseButton, TShiftState, int, int) { Source->BeginDrag(false); }));
    Display().FocusWindow(Form->Handle());
    Pump();
    Log.Clear();
  }
  // The idle handler set by AnswerBoxWithEnter refers to a local of the test body that is gone by
  // now, and reads Form, which the base TearDown deletes before it pumps. It must therefore be
  // removed first.
  void TearDown() override {
    Display().SetIdleHandler(nullptr);
    TFormFixture::TearDown();
  }
  TPoint On(TControl* Control, int X, int Y) const { return Control->ClientToScreen({X, Y}); }
  void Input(const std::function<void()>& Act) {
    Act();
    Pump();
  }
  // The clock moves on a second so that a repeated press at the same point is a new press and not
  // a double click.
  void Press(TPoint P) {
    Display().AdvanceClock(1000);
    Input([&] { Display().MouseDown(P.X, P.Y); });
  }
  void Move(TPoint P) {
    Input([&] { Display().MouseMove(P.X, P.Y); });
  }
  void Release(TPoint P) {
    Input([&] { Display().MouseUp(P.X, P.Y); });
  }
  // Once an error box shows (whenever the loop would wait): Seen is set, Check looks at the state while it shows,
  // and Enter answers it.
  void AnswerBoxWithEnter(bool& Seen, std::function<void()> Check) {
    Display().SetIdleHandler([this, &Seen, Check] {
      for (const auto& w : Display().TopLevelWindows()) {
        // Any visible window other than the host form is taken for the box. It gets the focus
        // first, since the key goes to the focused window.
        if (!w.Visible || w.Wnd == Form->Handle()) continue;
        Seen = true;
        Check();
        Display().FocusWindow(w.Wnd);
        Display().KeyPress(VK_RETURN);
        return;
      }
      ADD_FAILURE() << "no box";
      Application->Terminate();
    });
  }

  TLog Log;
  TSpyBox* Source = nullptr;
  TSpyBox* Target = nullptr;
};

// Each axis is measured by itself, and reaching 5 is enough. From (10, 10), a move to (14, 14) is
// 4 px on both axes and starts nothing, although the straight distance is about 5.7; (10, 15) is 5
// px in y and starts the drag.
TEST_F(DragManager, ANonImmediateDragBeginsOnceTheMouseHasMovedTheThreshold) {
  ASSERT_EQ(Mouse->DragThreshold(), 5);
  Press(On(Source, 10, 10));
  EXPECT_TRUE(Source->Dragging()) << "asked for, waiting for the threshold";
  Move(On(Source, 14, 14));
  EXPECT_EQ(Log.Lines, (std::vector<std::string>{"mouse move"})) << "4 px: the control still has the mouse";
  EXPECT_NE(Display().CursorId(), IDC_NO);
  Log.Clear();
  // Source has no OnDragOver handler, so it does not accept its own drag and the no-drop cursor
  // shows. The drag has the mouse now, so OnMouseMove is silent too.
  Move(On(Source, 10, 15));
  EXPECT_EQ(Log.Lines, std::vector<std::string>{}) << "5 px in y: the drag began, over the source itself";
  EXPECT_EQ(Display().CursorId(), IDC_NO);
  Move(On(Target, 3, 4));
  EXPECT_EQ(Log.Lines, (std::vector<std::string>{"over 0 3,4", "over 2 3,4"}));
  EXPECT_EQ(Display().CursorId(), IDC_DRAG);
  Log.Clear();
  // No move to (9, 9) comes before the release, so the leave query and the drop still carry (3,
  // 4), the last point the drag tracked.
  Release(On(Target, 9, 9));
  EXPECT_EQ(Log.Lines, (std::vector<std::string>{"over 1 3,4", "drop 3,4", "end on target"}));
  EXPECT_FALSE(Source->Dragging());
}

// A drag still waiting for the threshold ends with a null target and no query. The mouse button is
// treated differently in the two cases: a plain release still clicks the source, while after
// Escape the later release does not.
TEST_F(DragManager, ReleasedOrCancelledBeforeTheThresholdOnlyTheSourceHearsOfIt) {
  Press(On(Source, 10, 10));
  Release(On(Source, 10, 10));
  EXPECT_EQ(Log.Lines, (std::vector<std::string>{"end", "click"})) << "the release goes on: a click";
  EXPECT_EQ(GetCapture(), nullptr);
  Log.Clear();

  Press(On(Source, 10, 10));
  Input([] { Display().KeyPress(VK_ESCAPE); });
  EXPECT_EQ(Log.Lines, (std::vector<std::string>{"end"}));
  EXPECT_FALSE(Source->Dragging());
  Release(On(Source, 10, 10));
  EXPECT_EQ(Log.Count("click"), 0) << "the press was taken by the cancelled drag";
}

TEST_F(DragManager, OneDragAtATime) {
  Source->SetDragMode(dmAutomatic);
  // BeginDrag(true) asks for a start without a threshold, so the drag already running is what
  // holds the second one back. The first must still finish normally, with one end event that names
  // the target.
  Target->OnDragOver = TDragOverEvent(std::function<void(TObject*, TObject*, int, int, TDragState, bool&)>(
      [this](TObject*, TObject*, int, int, TDragState, bool&) { Target->BeginDrag(true); }));
  Press(On(Source, 10, 10));
  Move(On(Target, 3, 4));
  EXPECT_TRUE(Source->Dragging());
  EXPECT_FALSE(Target->Dragging()) << "a second drag does not start while one runs";
  Release(On(Target, 3, 4));
  EXPECT_FALSE(Source->Dragging());
  EXPECT_EQ(Log.Count("end on target"), 1);
}

TEST_F(DragManager, AnErrorInAQueryShowsTheErrorBoxWhichTakesTheMouseAndEndsTheDrag) {
  Source->SetDragMode(dmAutomatic);
  Target->OnDragOver = TDragOverEvent(std::function<void(TObject*, TObject*, int, int, TDragState, bool&)>(
      [](TObject*, TObject*, int, int, TDragState state, bool&) {
        if (state == dsDragMove) throw EInvalidOperation("Target is busy");
      }));
  bool boxSeen = false;
  // The check runs while the box is up. The box takes the mouse capture away from the drag, and
  // that loss cancels it.
  AnswerBoxWithEnter(boxSeen, [] { EXPECT_EQ(GetCapture(), nullptr) << "the box has the mouse"; });
  Press(On(Source, 10, 10));
  Move(On(Target, 3, 4));
  EXPECT_TRUE(boxSeen);
  EXPECT_FALSE(Source->Dragging()) << "the box took the mouse: the drag is over";
  EXPECT_EQ(Log.Count("end"), 1) << "cancelled: no target named";
  EXPECT_NE(Display().CursorId(), IDC_NO);
  Display().FocusWindow(Form->Handle());
  Release(On(Target, 3, 4));
  EXPECT_EQ(Log.Count("drop 3,4"), 0);
}

TEST_F(DragManager, OnStartDragComesWhenTheDragIsAskedForBeforeTheThresholdAndAnyQuery) {
  // The handler sees a null drag object, yet Dragging() is already true. The press alone logs this
  // line, before any move.
  Source->OnStartDrag = TStartDragEvent(std::function<void(TObject*, TDragObject*&)>([this](TObject*, TDragObject*& o) {
    Log.Add(std::string("start ") + (o ? "object" : "nil") + (Source->Dragging() ? " dragging" : ""));
  }));
  Press(On(Source, 10, 10));
  EXPECT_EQ(Log.Lines, (std::vector<std::string>{"start nil dragging"}));
  // This move covers 173 px in x, so it passes the threshold and queries the target in one step,
  // without raising the start event again.
  Move(On(Target, 3, 4));
  Release(On(Target, 3, 4));
  EXPECT_EQ(Log.Lines, (std::vector<std::string>{"start nil dragging", "over 0 3,4", "over 2 3,4", "over 1 3,4",
                                                 "drop 3,4", "end on target"}));
}

// The handler moves the mouse onto the target and pumps while the press is still being handled.
// The drag does not track yet, so no query for (3, 4) may appear; the first one comes from the
// later move to (5, 5).
TEST_F(DragManager, MovesHandledWhileOnStartDragPumpsMessagesDoNotStartTheDragTwice) {
  Source->SetDragMode(dmAutomatic);
  Source->OnStartDrag = TStartDragEvent(std::function<void(TObject*, TDragObject*&)>([this](TObject*, TDragObject*&) {
    Log.Add("start");
    const TPoint p = On(Target, 3, 4);
    Display().MouseMove(p.X, p.Y);
    Application->ProcessMessages();
  }));
  Move(On(Source, 10, 10));
  Log.Clear();
  const int arrow = Display().CursorId();
  ASSERT_EQ(arrow, IDC_ARROW);
  Press(On(Source, 10, 10));
  EXPECT_EQ(Log.Lines, (std::vector<std::string>{"start"})) << "the move inside the handler is not tracked";
  EXPECT_EQ(Display().CursorId(), IDC_NO) << "the drag began over its source";
  Move(On(Target, 5, 5));
  Release(On(Target, 5, 5));
  EXPECT_EQ(Log.Lines, (std::vector<std::string>{"start", "over 0 5,5", "over 2 5,5", "over 1 5,5", "drop 5,5",
                                                 "end on target"}));
  EXPECT_EQ(Display().CursorId(), arrow) << "the cursor before the drag is back";
}

TEST_F(DragManager, AnOnStartDragThatRaisesShowsTheErrorBoxAfterTheDragIsCancelled) {
  Source->SetDragMode(dmAutomatic);
  Source->OnStartDrag = TStartDragEvent(std::function<void(TObject*, TDragObject*&)>(
      [](TObject*, TDragObject*&) { throw EInvalidOperation("Source is busy"); }));
  bool boxSeen = false;
  // An error in a query is cut short by the box taking the mouse. Here the drag must be cancelled
  // before the box opens, so the check finds it already over.
  AnswerBoxWithEnter(boxSeen, [this] {
    EXPECT_FALSE(Source->Dragging()) << "the drag ended before the box";
    EXPECT_EQ(GetCapture(), nullptr);
  });
  Press(On(Source, 10, 10));
  EXPECT_TRUE(boxSeen);
  EXPECT_EQ(GetCapture(), nullptr);
  Display().FocusWindow(Form->Handle());
  Move(On(Target, 3, 4));
  Release(On(Target, 3, 4));
  // The boxes may repaint around the error box, so paint lines are allowed. Searching with rfind
  // from position 0 can match at the start alone, which makes it a prefix test.
  for (const std::string& line : Log.Lines)
    EXPECT_EQ(line.rfind("paint ", 0), 0u) << line << ": no query, no drop, no end, as no drag ran";
}

TEST(DragCursors, AreTheClassicPicturesDrawnByTheLibrary) {
  Display();
  const HCURSOR drag = LoadCursorA(nullptr, IDC_DRAG);
  const HCURSOR noDrop = LoadCursorA(nullptr, IDC_NO);
  const HCURSOR old = SetCursor(drag);
  const TCursorImage dragImage = Display().CursorImage();
  SetCursor(noDrop);
  const TCursorImage noDropImage = Display().CursorImage();
  SetCursor(old);
  // Pixels are stored row by row with alpha in the top byte, so 0 is transparent and 0xFF000000
  // opaque black. In a picture 32 px wide, (1, 5) is index 5 * 32 + 1 = 161.
  auto pixel = [](const TCursorImage& image, int x, int y) { return image.Pixels[std::size_t(y * image.Width + x)]; };
  ASSERT_EQ(dragImage.Width, 32);
  EXPECT_EQ(dragImage.HotX, 0);
  EXPECT_EQ(pixel(dragImage, 0, 0), 0xFF000000u) << "the arrow's tip is the hot spot";
  EXPECT_EQ(pixel(dragImage, 1, 5), 0xFFFFFFFFu) << "inside the arrow";
  EXPECT_EQ(pixel(dragImage, 14, 22), 0xFFFFFFFFu) << "inside the page";
  EXPECT_EQ(pixel(dragImage, 12, 28), 0xFF000000u) << "the page's bottom edge";
  EXPECT_EQ(pixel(dragImage, 30, 2), 0u) << "transparent beside it";
  ASSERT_EQ(noDropImage.Width, 32);
  EXPECT_EQ(noDropImage.HotX, 15);
  EXPECT_EQ(pixel(noDropImage, 15, 6), 0xFF000000u) << "the ring";
  EXPECT_EQ(pixel(noDropImage, 15, 15), 0xFF000000u) << "the bar through the centre";
  EXPECT_EQ(pixel(noDropImage, 19, 12), 0u) << "an open quarter of the circle: transparent";
  EXPECT_EQ(pixel(noDropImage, 0, 0), 0u);
}

}  // namespace
}  // namespace vcl::test
