// The paint cycle of a container with windowless children: order, clipping, what is skipped, and the immediate
// repaints of Repaint/Refresh.
#include "controls_test_support.h"
#include "graphics/bitmap.h"

namespace vcl::test {
namespace {

class PaintCycle : public TFormFixture {
 protected:
  void SetUp() override {
    TFormFixture::SetUp();
    Place = new TSpyContainer(Form, &Log);
    Place->SetBorderStyle(bsNone);
    Place->SetColor(clWhite);
    Place->SetBounds(16, 16, 300, 200);
    Place->SetParent(Form);
    // The container's line runs at y = 50 and across its diagonal; A and B lie on the line.
    A = AddBox("A", 40, 30, 60, 40, clYellow);
    B = AddBox("B", 150, 30, 60, 40, clRed);
    Pump();
    Log.Clear();
  }

  TSpyBox* AddBox(const std::string& tag, int x, int y, int w, int h, TColor face, bool opaque = true) {
    auto* box = new TSpyBox(Form, &Log, tag, face, opaque);
    box->SetBounds(x, y, w, h);
    box->SetParent(Place);
    return box;
  }

  TLog Log;
  TSpyContainer* Place = nullptr;
  TSpyBox* A = nullptr;
  TSpyBox* B = nullptr;
};

TEST_F(PaintCycle, BackgroundThenContainerThenChildrenInOrder) {
  Place->Invalidate();
  Pump();
  ASSERT_EQ(Log.Lines, (std::vector<std::string>{"erase container", "window container", "paint A", "paint B"}));
  EXPECT_TRUE(A->LockedInPaint) << "the canvas is bound and locked while Paint runs";
  EXPECT_EQ(ColorAt(Place, 20, 50), clBlack) << "the container's line outside the boxes";
  EXPECT_EQ(ColorAt(Place, 250, 120), clWhite) << "the background brush in the container's colour";
  EXPECT_EQ(ColorAt(A, 10, 10), clYellow);
  EXPECT_EQ(ColorAt(B, 10, 10), clRed);
}

TEST_F(PaintCycle, OpaqueChildrenAreCutOutOfTheContainersDrawing) {
  // Boxes that draw only their frame show whatever is under them: the clip must have kept the line out.
  A->FillInterior = false;
  auto* hollow = AddBox("H", 230, 30, 40, 40, clGreen, /*opaque=*/false);
  hollow->FillInterior = false;
  Place->Invalidate();
  Pump();
  // An opaque box is taken at its word that it paints every pixel of its box: the container neither erases nor
  // draws there, so inside this one (which breaks that word) its fill of the last paint is left as it was.
  EXPECT_EQ(ColorAt(A, 20, 20), clYellow) << "inside an opaque box the erase and the line are cut out";
  EXPECT_EQ(ColorAt(A, 0, 20), clYellow) << "the box's own frame";
  EXPECT_EQ(ColorAt(hollow, 20, 20), clBlack) << "under a box that is not opaque the line shows";
  EXPECT_EQ(ColorAt(Place, 120, 50), clBlack) << "between the boxes the line shows";
}

TEST_F(PaintCycle, InvisibleOpaqueChildIsNotCutOut) {
  A->FillInterior = false;
  A->SetVisible(false);
  Place->Invalidate();
  Pump();
  EXPECT_EQ(Log.Count("paint A"), 0);
  EXPECT_EQ(ColorAt(Place, 60, 50), clBlack) << "the hidden box's area gets the container's line";
}

TEST_F(PaintCycle, NoContainerPaintWhenTheInvalidAreaLiesInsideOpaqueChildren) {
  // Both boxes at once: the update region is their union, and nothing of the container shows there.
  A->Invalidate();
  B->Invalidate();
  Pump();
  EXPECT_EQ(Log.Count("window container"), 0);
  EXPECT_EQ(Log.Count("erase container"), 0) << "invalidating an opaque control asks for no erase";
  EXPECT_EQ(Log.Count("paint A"), 1);
  EXPECT_EQ(Log.Count("paint B"), 1);

  // One pixel beyond a box is enough for the container to paint again.
  Log.Clear();
  const TRect partly = Rect(A->Left(), A->Top(), A->Left() + A->Width() + 1, A->Top() + 5);
  InvalidateRect(Place->Handle(), &partly, false);
  Pump();
  EXPECT_EQ(Log.Count("window container"), 1);
  // The box is cut out of PaintWindow's clip: only the one column beside it is left.
  EXPECT_EQ(Place->LastPaintClip, Rect(A->Left() + A->Width(), A->Top(), A->Left() + A->Width() + 1, A->Top() + 5));
}

TEST_F(PaintCycle, RepaintOfAnOpaqueChildPaintsAtOnceWithTheLaterOverlappingSiblings) {
  auto* over = AddBox("C", 80, 50, 40, 40, clAqua);    // later than A, overlaps it
  auto* apart = AddBox("D", 240, 150, 20, 20, clLime);  // later, but elsewhere
  (void)apart;
  Pump();
  Log.Clear();

  A->SetFaceQuietly(clFuchsia);
  over->SetFaceQuietly(clNavy);
  A->Refresh();
  // Before any message is dispatched the pixels have changed.
  EXPECT_EQ(ColorAt(A, 5, 5), clFuchsia);
  EXPECT_EQ(ColorAt(over, 5, 5), clNavy) << "the later sibling is painted on top, where it overlaps A";
  EXPECT_EQ(ColorAt(over, 30, 30), clAqua) << "but clipped to A's bounds";
  EXPECT_EQ(Log.Lines, (std::vector<std::string>{"repaint A", "paint A", "paint C"}))
      << "nor the container, nor B (apart, earlier than C but not overlapping), nor D";
}

TEST_F(PaintCycle, EarlierSiblingsUnderTheBoxAreNotPainted) {
  auto* under = AddBox("U", 20, 20, 40, 40, clGreen);
  // U is later in the list than A; move it to the bottom so that it lies under A.
  under->SendToBack();
  Pump();
  Log.Clear();
  A->Repaint();
  EXPECT_EQ(Log.Count("paint U"), 0);
  EXPECT_EQ(Log.Count("paint A"), 1);
}

TEST_F(PaintCycle, RepaintDoesNothingWithoutAContainerWindow) {
  auto* lonely = new TSpyContainer(nullptr, &Log);
  auto* box = new TSpyBox(lonely, &Log, "L", clRed);
  box->SetParent(lonely);
  box->Refresh();
  EXPECT_EQ(box->Paints, 0);
  EXPECT_FALSE(lonely->HandleAllocated()) << "a repaint request does not create the container's window";
  lonely->Refresh();
  EXPECT_EQ(lonely->WindowPaints, 0);
  delete lonely;

  auto* orphan = new TSpyBox(nullptr, &Log, "O", clRed);
  orphan->Refresh();
  EXPECT_EQ(orphan->Paints, 0);
  delete orphan;

  A->SetVisible(false);
  Pump();
  Log.Clear();
  A->Refresh();
  EXPECT_TRUE(Log.Lines == std::vector<std::string>{"repaint A"}) << "an invisible box is not painted";
}

TEST_F(PaintCycle, RepaintOfANonOpaqueChildErasesAndPaintsTheContainerNow) {
  auto* glass = AddBox("G", 100, 100, 30, 30, clMaroon, /*opaque=*/false);
  Pump();
  Log.Clear();
  glass->Repaint();
  EXPECT_EQ(Log.Lines,
            (std::vector<std::string>{"repaint G", "erase container", "window container", "paint G"}));
}

TEST_F(PaintCycle, RefreshOfTheContainerPaintsEverythingBeforeReturning) {
  Place->Refresh();
  EXPECT_EQ(Log.Lines, (std::vector<std::string>{"erase container", "window container", "paint A", "paint B"}));
  TRect pending;
  EXPECT_FALSE(GetUpdateRect(Place->Handle(), &pending, false)) << "nothing is left for a later paint";
}

TEST_F(PaintCycle, PaintToGivesTheSameOrderIntoAGivenDC) {
  Place->SetBorderStyle(bsSingle);  // a sunken frame of 2 px
  Pump();
  Log.Clear();
  TBitmap bitmap;
  bitmap.SetWidth(Place->Width());
  bitmap.SetHeight(Place->Height());
  bitmap.Canvas()->Lock();
  Place->PaintTo(bitmap.Canvas()->Handle(), 0, 0);
  bitmap.Canvas()->Unlock();
  EXPECT_EQ(Log.Lines, (std::vector<std::string>{"erase container", "window container", "paint A", "paint B"}));
  EXPECT_FALSE(Place->ControlState().Contains(csPaintCopy));
  TCanvas* c = bitmap.Canvas();
  EXPECT_EQ(c->Pixels(0, 0), TColor(ColorToRGB(clBtnShadow))) << "the sunken frame's outer top-left";
  EXPECT_EQ(c->Pixels(2 + 20, 2 + 50), clBlack) << "the line, moved inside the frame";
  EXPECT_EQ(c->Pixels(2 + 45, 2 + 35), clYellow) << "box A at its place inside the frame";
  EXPECT_EQ(c->Pixels(2 + 250, 2 + 120), clWhite);
}

TEST_F(PaintCycle, AFailingPaintStillEndsThePaintAndIsReported) {
  std::string reported;
  Application->OnException = TExceptionEvent(std::function<void(TObject*, const std::exception&)>(
      [&](TObject*, const std::exception& e) { reported = e.what(); }));
  A->ThrowInPaint = true;
  Place->Invalidate();
  Pump();
  Application->OnException = TExceptionEvent();
  EXPECT_EQ(reported, "paint failed");
  EXPECT_EQ(Log.Count("paint B"), 0) << "the rest of that paint is skipped";
  TRect pending;
  EXPECT_FALSE(GetUpdateRect(Place->Handle(), &pending, false)) << "EndPaint ran: nothing is left invalid";
  EXPECT_FALSE(A->Canvas()->HandleAllocated()) << "the canvas was unbound";
  EXPECT_EQ(A->Canvas()->LockCount(), 0) << "and unlocked";
}

}  // namespace
}  // namespace vcl::test
