// TControlCanvas: device contexts got from the canvas's owner on first use, released after a message unless the
// canvas is locked, and the reading-order text flag. The owners hand out real memory DCs.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "base/sysutils.h"
#include "graphics/canvas_scope.h"
#include "graphics/control_canvas.h"
#include "memory_dc.h"

namespace vcl {
namespace {

using test::TMemoryDC;

// Checks how TControlCanvas obtains and returns device contexts, using owners that create real
// memory DCs and record each request and release in the fixture. On first need the canvas asks its
// owner for a DC and is entered in the list that owner names; freeing that list's contexts sends
// each unlocked canvas's DC back through the same owner. The owners reach the records through a
// back pointer, so the fixture must link them before a canvas is used. After each test the fixture
// frees what is left and fails if a DC is still open.
class ControlCanvasTest;

// Stands in for a window's DC cache: every GetCanvasDC makes a 16 x 16 memory DC, ReleaseCanvasDC deletes it.
class TTestOwner : public TCanvasDCOwner {
 public:
  // Set by the fixture's SetUp and used without a check, so an owner cannot serve a canvas before
  // that.
  ControlCanvasTest* Test = nullptr;
  HDC GetCanvasDC() override;
  void ReleaseCanvasDC(HDC DC) override;
  bool CanvasReadsRightToLeft() const override;
  TControlCanvasList& CanvasList() override;
};

class ControlCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (TTestOwner& owner : Controls) owner.Test = this;
  }
  void TearDown() override {
    // Canvases local to a test body are already gone here, so a DC still open was lost by its
    // canvas or by the list.
    FreeDeviceContexts();
    EXPECT_TRUE(Open.empty()) << Open.size() << " DC(s) never released";
  }

  TCanvasDCOwner* Control(int n) { return &Controls[n]; }
  // Goes through Run, not List, so it acts on whichever list the owners name at the moment.
  void FreeDeviceContexts() { Run->FreeDeviceContexts(); }
  int DeviceContextCount() const { return Run->Count(); }

 public:
  // Counts refused requests as well, since it is raised before Refuse is looked at.
  int GetCount = 0;
  bool Refuse = false;
  // Handles in order of release. It is not cleared within a test, so each expectation lists all
  // releases so far.
  std::vector<HDC> Released;
  // Owns the DCs: erasing an entry destroys the memory DC.
  std::map<HDC, std::unique_ptr<TMemoryDC>> Open;
  // Entries stay after the release; if GDI hands out the same handle value again, the new owner
  // overwrites the old one.
  std::map<HDC, const TCanvasDCOwner*> Owners;
  const TCanvasDCOwner* RightToLeft = nullptr;
  TTestOwner Controls[8];
  // Declared after the owners and the records, hence destroyed before them: a list that goes gives
  // its DCs back through both.
  TControlCanvasList List;
  TControlCanvasList* Run = &List;  // the list the owners name
};

HDC TTestOwner::GetCanvasDC() {
  ++Test->GetCount;
  if (Test->Refuse) return nullptr;
  auto dc = std::make_unique<TMemoryDC>(16, 16);
  // Read before the move below, which leaves dc empty.
  HDC handle = dc->DC();
  Test->Open[handle] = std::move(dc);
  Test->Owners[handle] = this;
  return handle;
}

void TTestOwner::ReleaseCanvasDC(HDC DC) {
  Test->Released.push_back(DC);
  // For a DC never handed out the lookup yields a null owner, so that mistake fails here as well.
  EXPECT_EQ(Test->Owners[DC], this) << "released through another owner than the one that gave it";
  // Deletes the memory DC. A second release of the same handle finds no entry and erases 0.
  EXPECT_EQ(Test->Open.erase(DC), 1u) << "released a DC that was not handed out";
}

bool TTestOwner::CanvasReadsRightToLeft() const { return Test->RightToLeft == this; }

TControlCanvasList& TTestOwner::CanvasList() { return *Test->Run; }

TEST_F(ControlCanvasTest, FirstDrawingCallGetsADCThatIsKeptUntilReleased) {
  TControlCanvas canvas;
  canvas.SetControl(Control(0));
  EXPECT_FALSE(canvas.HandleAllocated());
  EXPECT_EQ(GetCount, 0);
  // Three calls in a row share a single DC, as the count of 1 below shows.
  canvas.MoveTo(1, 1);
  canvas.LineTo(4, 1);
  canvas.FillRect(Rect(0, 0, 2, 2));
  EXPECT_EQ(GetCount, 1);
  ASSERT_TRUE(canvas.HasDeviceContext());
  const HDC dc = canvas.Handle();
  EXPECT_EQ(Owners[dc], Control(0));
  // The line covers x 1 to 3 at y = 1 and the fill only x and y 0 to 1, so (2, 1) can only come
  // from the line.
  EXPECT_EQ(Open[dc]->At(2, 1), clBlack);  // the line landed on the control's DC
  EXPECT_EQ(DeviceContextCount(), 1);

  FreeDeviceContexts();
  EXPECT_EQ(Released, std::vector<HDC>{dc});
  EXPECT_FALSE(canvas.HandleAllocated());
  EXPECT_EQ(DeviceContextCount(), 0);

  canvas.LineTo(0, 0);  // the next call gets a DC again
  EXPECT_EQ(GetCount, 2);
  EXPECT_TRUE(canvas.HasDeviceContext());
}

TEST_F(ControlCanvasTest, LockedCanvasKeepsItsDCUntilUnlockedAsOftenAsLocked) {
  TControlCanvas locked, unlocked;
  locked.SetControl(Control(0));
  unlocked.SetControl(Control(1));
  // Locked twice, so a single Unlock must not be enough to let the DC go.
  locked.Lock();
  locked.Lock();
  locked.FillRect(Rect(0, 0, 1, 1));
  unlocked.FillRect(Rect(0, 0, 1, 1));
  const HDC kept = locked.Handle();
  const HDC freed = unlocked.Handle();

  FreeDeviceContexts();
  // The locked canvas is passed over without holding up the other one.
  EXPECT_EQ(Released, std::vector<HDC>{freed});
  EXPECT_TRUE(locked.HandleAllocated());
  EXPECT_EQ(locked.LockCount(), 2);

  locked.Unlock();
  FreeDeviceContexts();
  EXPECT_TRUE(locked.HandleAllocated()) << "still locked once";
  EXPECT_EQ(Released.size(), 1u);

  locked.Unlock();
  FreeDeviceContexts();
  EXPECT_FALSE(locked.HandleAllocated());
  EXPECT_EQ(Released, (std::vector<HDC>{freed, kept}));
  EXPECT_EQ(locked.LockCount(), 0);
}

TEST_F(ControlCanvasTest, ReleasingPutsBackTheDCsOwnObjects) {
  TControlCanvas canvas;
  canvas.SetControl(Control(0));
  const HDC dc = canvas.Handle();
  const HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
  // Makes sure the canvas's pen is really in the DC, so that freeing has something to take out.
  EXPECT_EQ(pen, canvas.Pen()->Handle());
  canvas.FreeHandle();
  EXPECT_EQ(Released, std::vector<HDC>{dc});
  // The canvas's own tools are no longer held by any DC, so changing them deletes the old handles cleanly.
  canvas.Pen()->SetColor(clRed);
  canvas.Font()->SetHeight(-20);
  canvas.Brush()->SetColor(clBlue);
  // A change drops the GDI pen; a new one is made when the pen is next needed.
  EXPECT_FALSE(canvas.Pen()->HandleAllocated());
}

TEST_F(ControlCanvasTest, PaintDCBoundForAPaintIsNotTheCanvasesToRelease) {
  TControlCanvas canvas;
  canvas.SetControl(Control(0));
  TMemoryDC paint(16, 16);
  paint.Fill(clWhite);
  canvas.Lock();
  // With a DC bound from outside, drawing goes there and the owner is not asked.
  canvas.SetHandle(paint.DC());
  canvas.MoveTo(0, 3);
  canvas.LineTo(5, 3);
  FreeDeviceContexts();
  EXPECT_TRUE(canvas.HandleAllocated());
  EXPECT_EQ(GetCount, 0) << "a bound paint DC needs none from the window";
  EXPECT_EQ(paint.At(4, 3), clBlack);
  // Must come before the end of the test: paint is declared after the canvas and is destroyed
  // first, while the canvas would still be bound to it.
  canvas.SetHandle(nullptr);
  canvas.Unlock();
  FreeDeviceContexts();
  EXPECT_TRUE(Released.empty());
  // A new memory DC starts with the stock black pen, so finding it here means the canvas's own pen
  // was taken out.
  EXPECT_EQ(GetCurrentObject(paint.DC(), OBJ_PEN), GetStockObject(BLACK_PEN));
}

TEST_F(ControlCanvasTest, OwnDCStaysWhileAPaintDCIsBoundAndComesBackAfter) {
  TControlCanvas canvas;
  canvas.SetControl(Control(0));
  const HDC own = canvas.Handle();
  TMemoryDC paint(16, 16);
  canvas.SetHandle(paint.DC());
  canvas.FreeHandle();  // releases the window's DC, leaves the paint binding alone
  EXPECT_EQ(Released, std::vector<HDC>{own});
  EXPECT_EQ(canvas.Handle(), paint.DC());
  canvas.SetHandle(nullptr);
  // The first window DC went back while the paint DC was bound, so this call fetches a second one.
  EXPECT_NE(canvas.Handle(), paint.DC());  // back to a DC of the window
  EXPECT_EQ(GetCount, 2);
}

TEST_F(ControlCanvasTest, NoDCFromTheWindowIsAnError) {
  TControlCanvas canvas;
  canvas.SetControl(Control(0));
  // Makes the owner return null, which the canvas turns into an exception instead of drawing on
  // nothing.
  Refuse = true;
  try {
    canvas.FillRect(Rect(0, 0, 1, 1));
    ADD_FAILURE() << "drew without a DC";
  } catch (const EOutOfResources& e) {
    EXPECT_EQ(e.Message(), "Error creating window device context");
  }
  EXPECT_FALSE(canvas.HandleAllocated());
  Refuse = false;
  // The failure leaves no trace: the same canvas works as soon as the owner gives a DC again.
  canvas.FillRect(Rect(0, 0, 1, 1));
  EXPECT_TRUE(canvas.HasDeviceContext());
}

TEST_F(ControlCanvasTest, WithoutAControlItCannotDraw) {
  TControlCanvas canvas;
  // With no owner to ask, the error is the plain canvas's EInvalidOperation, not the
  // EOutOfResources of an owner that refuses.
  EXPECT_THROW(canvas.Handle(), EInvalidOperation);
  EXPECT_EQ(GetCount, 0);
}

TEST_F(ControlCanvasTest, ChangingTheControlOrDestroyingTheCanvasReleasesTheDC) {
  auto canvas = std::make_unique<TControlCanvas>();
  canvas->SetControl(Control(0));
  const HDC first = canvas->Handle();
  // The DC must go back through the owner that gave it, so it has to be released before the new
  // control takes over; ReleaseCanvasDC checks this.
  canvas->SetControl(Control(1));
  EXPECT_EQ(Released, std::vector<HDC>{first});
  const HDC second = canvas->Handle();
  EXPECT_EQ(Owners[second], Control(1));
  canvas.reset();
  EXPECT_EQ(Released, (std::vector<HDC>{first, second}));
  EXPECT_EQ(DeviceContextCount(), 0);
}

TEST_F(ControlCanvasTest, FreeDeviceContextsOfOneControlReleasesEvenLockedCanvases) {
  TControlCanvas a, b;
  a.SetControl(Control(0));
  b.SetControl(Control(1));
  a.Lock();
  const HDC dcA = a.Handle();
  b.Handle();
  // Takes back the DCs of one owner regardless of locks and leaves those of other owners alone.
  FreeDeviceContextsOf(Control(0));
  EXPECT_EQ(Released, std::vector<HDC>{dcA});
  EXPECT_TRUE(b.HasDeviceContext());
  // Losing the DC did not undo the lock; it is still counted and has to be given back.
  a.Unlock();
}

TEST_F(ControlCanvasTest, AListThatGoesTakesBackEveryDCItsCanvasesHoldAndTheyDrawOnThroughTheNextOne) {
  TControlCanvas locked, unlocked;
  locked.SetControl(Control(0));
  unlocked.SetControl(Control(1));
  HDC lockedDC = nullptr, unlockedDC = nullptr;
  {
    TControlCanvasList run;
    Run = &run;
    locked.Lock();
    lockedDC = locked.Handle();
    unlockedDC = unlocked.Handle();
    EXPECT_EQ(run.Count(), 2);
    EXPECT_EQ(List.Count(), 0) << "the canvases are in the list of the run their owners named";
    // Has to happen inside the scope, or Run would be left pointing at a destroyed list.
    Run = &List;
  }
  // The unlocked canvas gives its DC back first although it was the second to get one.
  EXPECT_EQ(Released, (std::vector<HDC>{unlockedDC, lockedDC}));
  EXPECT_FALSE(locked.HasDeviceContext());
  EXPECT_FALSE(unlocked.HasDeviceContext());
  locked.Unlock();
  unlocked.FillRect(Rect(0, 0, 1, 1));
  EXPECT_TRUE(unlocked.HasDeviceContext());
  EXPECT_EQ(List.Count(), 1);
  // Two requests through the list that went and one for the new drawing; the locked canvas did not
  // ask again.
  EXPECT_EQ(GetCount, 3);
}

TEST_F(ControlCanvasTest, OnlyAFewCanvasesHoldADCAtOnce) {
  std::vector<std::unique_ptr<TControlCanvas>> canvases;
  for (int i = 0; i < 6; ++i) {
    canvases.push_back(std::make_unique<TControlCanvas>());
    canvases.back()->SetControl(Control(i));
  }
  canvases[0]->Lock();  // the oldest is locked: the next oldest gives its DC back instead
  // At most four hold a DC. The fifth fill makes canvas 1 give way, as 0 is locked, and the sixth
  // makes canvas 2 do so; 0, 3, 4 and 5 remain.
  for (auto& c : canvases) c->FillRect(Rect(0, 0, 1, 1));
  EXPECT_EQ(DeviceContextCount(), 4);
  EXPECT_TRUE(canvases[0]->HasDeviceContext());
  EXPECT_FALSE(canvases[1]->HasDeviceContext());
  EXPECT_FALSE(canvases[2]->HasDeviceContext());
  EXPECT_TRUE(canvases[5]->HasDeviceContext());
  EXPECT_EQ(Released.size(), 2u);
  canvases[0]->Unlock();
}

TEST_F(ControlCanvasTest, TextFlagsFollowTheReadingOrder) {
  TControlCanvas canvas;
  canvas.SetControl(Control(0));
  // A flag of the caller's own, which must survive while the reading-order flag is added and
  // removed.
  canvas.SetTextFlags(ETO_CLIPPED);
  canvas.UpdateTextFlags();
  EXPECT_EQ(canvas.TextFlags(), ETO_CLIPPED);
  RightToLeft = Control(0);
  canvas.UpdateTextFlags();
  EXPECT_EQ(canvas.TextFlags(), ETO_CLIPPED | ETO_RTLREADING);
  RightToLeft = nullptr;
  canvas.UpdateTextFlags();
  EXPECT_EQ(canvas.TextFlags(), ETO_CLIPPED);
  // Getting a DC updates them too.
  RightToLeft = Control(0);
  // The canvas holds no DC yet, so this call fetches one and the flag comes with it.
  canvas.Handle();
  EXPECT_EQ(canvas.TextFlags(), ETO_CLIPPED | ETO_RTLREADING);
}

TEST_F(ControlCanvasTest, ABindingKeepsTheCanvasLockedOnItsDCAndLeavesItUnboundAndUnlockedWhenItRaises) {
  TControlCanvas canvas;
  canvas.SetControl(Control(0));
  // Held before the binding, so the test can follow both DCs: the canvas's own and the one bound
  // for painting.
  const HDC own = canvas.Handle();
  TMemoryDC paint(16, 16);
  paint.Fill(clWhite);
  try {
    // Locks and binds in its constructor; its destructor undoes both while the exception unwinds,
    // before the handler is entered.
    const TCanvasBinding binding(canvas, paint.DC());
    EXPECT_EQ(canvas.LockCount(), 1);
    EXPECT_EQ(canvas.Handle(), paint.DC());
    FreeDeviceContexts();
    EXPECT_TRUE(Released.empty()) << "a bound canvas is locked and keeps its own DC";
    canvas.MoveTo(0, 2);
    canvas.LineTo(6, 2);
    throw std::runtime_error("painting failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(paint.At(5, 2), clBlack);
  EXPECT_EQ(GetCurrentObject(paint.DC(), OBJ_PEN), GetStockObject(BLACK_PEN)) << "unbound: the DC's own pen is back";
  EXPECT_EQ(canvas.LockCount(), 0);
  FreeDeviceContexts();
  EXPECT_EQ(Released, std::vector<HDC>{own}) << "unlocked: its own DC goes after the message";
}

TEST_F(ControlCanvasTest, ALockScopeGivesBackOnlyItsOwnLockWhenItRaises) {
  TControlCanvas canvas;
  canvas.SetControl(Control(0));
  // An outer lock that the scope below must not take away: the count goes 1, 2 and back to 1.
  canvas.Lock();
  try {
    const TCanvasLock lock(canvas);
    EXPECT_EQ(canvas.LockCount(), 2);
    throw std::runtime_error("printing failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(canvas.LockCount(), 1);
  canvas.Unlock();
}

}  // namespace
}  // namespace vcl
