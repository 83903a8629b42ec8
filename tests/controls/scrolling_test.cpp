// TScrollingWinControl and TScrollBox: automatic ranges for the demo's geometry, the bars, scrolling by code, by
// the bars and by the wheel, scrolling back when a range shrinks, and the border styles.
#include <algorithm>
#include <climits>
#include <random>

#include "controls_test_support.h"
#include "base/sysutils.h"

namespace vcl::test {
namespace {

// The demo's thirteen boxes: Left, Top, Width, Height.
constexpr TRect kDemoBoxes[] = {
    Bounds(320, 264, 100, 24), Bounds(216, 312, 100, 24), Bounds(424, 312, 100, 24), Bounds(255, 384, 100, 24),
    Bounds(255, 414, 100, 24), Bounds(384, 400, 100, 41), Bounds(152, 56, 100, 24),  Bounds(152, 96, 100, 24),
    Bounds(152, 136, 100, 24), Bounds(320, 136, 100, 24), Bounds(320, 200, 100, 24), Bounds(16, 192, 100, 57),
    Bounds(152, 16, 100, 24),
};

class ScrollingTest : public TFormFixture {
 protected:
  void SetUp() override {
    TFormFixture::SetUp();
    Place = new TSpyContainer(Form, &Log);
    Place->SetColor(clWhite);
    Place->SetBounds(16, 16, 497, 273);
    Place->SetParent(Form);
    int i = 0;
    for (const TRect& r : kDemoBoxes) {
      ++i;
      auto* box = new TSpyBox(Form, &Log, Format("M%d", i), i % 2 ? clYellow : clRed);
      box->SetBoundsRect(r);
      box->SetParent(Place);
      Boxes.push_back(box);
    }
    Pump();
    Log.Clear();
  }
  std::vector<TRect> Positions() const {
    std::vector<TRect> out;
    for (TSpyBox* b : Boxes) out.push_back(b->BoundsRect());
    return out;
  }

  TLog Log;
  TSpyContainer* Place = nullptr;
  std::vector<TSpyBox*> Boxes;
};

TEST_F(ScrollingTest, TheDemoGeometryGivesRanges524And441AndBothBars) {
  EXPECT_EQ(Place->HorzScrollBar()->Range(), 524);
  EXPECT_EQ(Place->VertScrollBar()->Range(), 441);
  EXPECT_TRUE(Place->HorzScrollBar()->IsScrollBarVisible());
  EXPECT_TRUE(Place->VertScrollBar()->IsScrollBarVisible());
  const DWORD style = DWORD(GetWindowLongA(Place->Handle(), GWL_STYLE));
  EXPECT_TRUE(style & WS_HSCROLL);
  EXPECT_TRUE(style & WS_VSCROLL);
  EXPECT_TRUE(GetWindowLongA(Place->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  // 497 x 273 less the 2-px sunken frame on each side, less a 16-px bar in each direction.
  EXPECT_EQ(Place->ClientWidth(), 477);
  EXPECT_EQ(Place->ClientHeight(), 253);
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  GetScrollInfo(Place->Handle(), SB_VERT, &si);
  EXPECT_EQ(si.nMax, 440);
  EXPECT_EQ(int(si.nPage), 253);
  EXPECT_EQ(Place->VertScrollBar()->MaxPosition(), 441 - 253);
}

TEST_F(ScrollingTest, OneBarCanNeedTheOther) {
  // Only the vertical range exceeds the client size at first; its bar then takes 16 px of the width, which the
  // horizontal range of 480 no longer fits into.
  auto* lonely = new TSpyContainer(Form, &Log);
  lonely->SetBounds(0, 0, 204, 204);  // 200 x 200 inside the frame
  lonely->SetParent(Form);
  auto* wide = new TSpyBox(Form, &Log, "W", clRed);
  wide->SetBounds(0, 0, 190, 10);
  wide->SetParent(lonely);
  auto* tall = new TSpyBox(Form, &Log, "T", clRed);
  tall->SetBounds(0, 0, 10, 300);
  tall->SetParent(lonely);
  EXPECT_TRUE(lonely->VertScrollBar()->IsScrollBarVisible());
  EXPECT_TRUE(lonely->HorzScrollBar()->IsScrollBarVisible()) << "190 > 200 - 16";
  wide->SetWidth(180);
  EXPECT_FALSE(lonely->HorzScrollBar()->IsScrollBarVisible()) << "180 fits beside the vertical bar";
  tall->SetHeight(150);
  EXPECT_FALSE(lonely->VertScrollBar()->IsScrollBarVisible());
  EXPECT_EQ(lonely->ClientWidth(), 200);
  EXPECT_EQ(lonely->ClientHeight(), 200);
}

TEST_F(ScrollingTest, RangesFollowAlignmentAnchorsMarginAndVisibility) {
  auto* box = new TSpyContainer(Form, &Log);
  box->SetBorderStyle(bsNone);
  box->SetBounds(0, 0, 100, 100);
  box->SetParent(Form);
  auto* right = new TSpyBox(Form, &Log, "R", clRed);
  right->SetBounds(0, 0, 30, 30);
  right->SetAlign(alRight);
  right->SetParent(box);
  auto* anchoredRight = new TSpyBox(Form, &Log, "AR", clRed);
  anchoredRight->SetBounds(500, 500, 10, 10);
  anchoredRight->SetAnchors({akRight, akBottom});
  anchoredRight->SetParent(box);
  auto* plain = new TSpyBox(Form, &Log, "P", clRed);
  plain->SetBounds(40, 50, 20, 25);
  plain->SetParent(box);
  EXPECT_EQ(box->HorzScrollBar()->Range(), 60 + 30) << "right edge of the plain box plus the alRight width";
  EXPECT_EQ(box->VertScrollBar()->Range(), 75) << "an alRight child counts nowhere vertically; anchored ones not";
  box->VertScrollBar()->SetMargin(7);
  EXPECT_EQ(box->VertScrollBar()->Range(), 82);
  plain->SetVisible(false);
  EXPECT_EQ(box->HorzScrollBar()->Range(), 30) << "invisible children do not count";
}

TEST_F(ScrollingTest, ScrollingShiftsTheChildrenWithoutSetBoundsAndRepaintsOnlyTheStrip) {
  for (TSpyBox* b : Boxes) b->FRecordMessages = true;
  const std::vector<TRect> before = Positions();
  const TColor movedFace = ColorAt(Boxes[8], 10, 10);  // "TControl" at 152, 136
  Place->VertScrollBar()->SetPosition(100);
  EXPECT_EQ(Place->VertScrollBar()->Position(), 100);
  for (std::size_t i = 0; i < Boxes.size(); ++i) EXPECT_EQ(Boxes[i]->BoundsRect(), before[i].Offset(0, -100));
  for (const std::string& line : Log.Lines)
    EXPECT_EQ(line.find(Format(" %d", int(WM_WINDOWPOSCHANGED))), std::string::npos) << line;
  EXPECT_EQ(Place->VertScrollBar()->Range(), 441) << "the range is in content coordinates";
  EXPECT_EQ(GetScrollPos(Place->Handle(), SB_VERT), 100);
  // The pixels moved with the content before any paint.
  EXPECT_EQ(ColorAt(Place, 160, 40), movedFace);
  TRect pending;
  ASSERT_TRUE(GetUpdateRect(Place->Handle(), &pending, false));
  EXPECT_EQ(pending, Rect(0, 253 - 100, 477, 253)) << "only the uncovered strip";
  Pump();
  EXPECT_EQ(ColorAt(Boxes[0], 10, 10), ColorToRGB(clYellow)) << "member 1 (320, 264) scrolled into view";

  Place->HorzScrollBar()->SetPosition(1000);
  EXPECT_EQ(Place->HorzScrollBar()->Position(), 524 - 477) << "clamped to range minus client size";
  EXPECT_EQ(Boxes[2]->Left() + Boxes[2]->Width(), 477) << "the rightmost edge at the client's right";
}

TEST_F(ScrollingTest, AShrinkingRangeScrollsBack) {
  TScrollBox& sb = *Place;
  sb.VertScrollBar()->SetPosition(188);
  ASSERT_EQ(sb.VertScrollBar()->Position(), 188);
  // Member 6 (bottom 441) and 5 (438) and 4 (408) move up: the lowest edge becomes member 3's, 336.
  Boxes[5]->SetTop(Boxes[5]->Top() - 200);
  Boxes[4]->SetTop(Boxes[4]->Top() - 200);
  Boxes[3]->SetTop(Boxes[3]->Top() - 200);
  EXPECT_EQ(sb.VertScrollBar()->Range(), 336);
  EXPECT_EQ(sb.VertScrollBar()->Position(), 336 - 253);
  EXPECT_EQ(Boxes[2]->Top() + Boxes[2]->Height(), 253) << "every child shifted by what was scrolled back";
  EXPECT_EQ(Boxes[12]->Top(), 16 - (336 - 253));

  // Below the client size there is no bar and no offset.
  for (TSpyBox* b : Boxes) b->SetTop(std::min(b->Top(), 100));
  EXPECT_FALSE(sb.VertScrollBar()->IsScrollBarVisible());
  EXPECT_EQ(sb.VertScrollBar()->Position(), 0);
  EXPECT_GE(Boxes[12]->Top(), 0);
}

TEST_F(ScrollingTest, BarMessagesScrollByLinesPagesAndThumb) {
  TControlScrollBar* v = Place->VertScrollBar();
  auto send = [&](int code) { Place->Perform(WM_VSCROLL, WPARAM(MakeLParam(code, 0)), 0); };
  send(SB_LINEDOWN);
  EXPECT_EQ(v->Position(), 8) << "one Increment";
  send(SB_PAGEDOWN);
  EXPECT_EQ(v->Position(), 188) << "a page of 253 would pass the largest position, 441 - 253";
  send(SB_LINEUP);
  EXPECT_EQ(v->Position(), 180);
  send(SB_PAGEUP);
  EXPECT_EQ(v->Position(), 0);
  send(SB_BOTTOM);
  EXPECT_EQ(v->Position(), 188);
  send(SB_TOP);
  EXPECT_EQ(v->Position(), 0);
  // The thumb: the bar's track position decides, at once only with Tracking.
  SCROLLINFO si;
  si.fMask = SIF_POS;
  si.nPos = 50;
  SetScrollInfo(Place->Handle(), SB_VERT, &si, false);
  send(SB_THUMBPOSITION);
  EXPECT_EQ(v->Position(), 50);
}

TEST_F(ScrollingTest, TheWheelScrollsThreeLinesPerNotchUnderTheMouse) {
  const TPoint over = Place->ClientToScreen({100, 100});
  Display().Wheel(over.X, over.Y, -WHEEL_DELTA);
  Pump();
  EXPECT_EQ(Place->VertScrollBar()->Position(), 3 * 8) << "one notch towards the user: three lines down";
  Display().Wheel(over.X, over.Y, WHEEL_DELTA);
  Pump();
  EXPECT_EQ(Place->VertScrollBar()->Position(), 0);
  // With Shift the wheel scrolls sideways.
  Display().KeyDown(VK_SHIFT);
  Display().Wheel(over.X, over.Y, -2 * WHEEL_DELTA);
  Display().KeyUp(VK_SHIFT);
  Pump();
  EXPECT_EQ(Place->HorzScrollBar()->Position(), 47) << "six lines, clamped to 524 - 477";
  EXPECT_EQ(Place->VertScrollBar()->Position(), 0);
}

TEST_F(ScrollingTest, TheHorizontalWheelScrollsSidewaysUnderTheMouseThenRisesToTheForm) {
  const TPoint over = Place->ClientToScreen({100, 100});
  Display().HorizontalWheel(over.X, over.Y, WHEEL_DELTA);
  Pump();
  EXPECT_EQ(Place->HorzScrollBar()->Position(), 3 * 8) << "one notch to the right: three lines to the right";
  EXPECT_EQ(Place->VertScrollBar()->Position(), 0);
  Display().HorizontalWheel(over.X, over.Y, WHEEL_DELTA);
  Pump();
  EXPECT_EQ(Place->HorzScrollBar()->Position(), 47) << "clamped to 524 - 477";
  Display().HorizontalWheel(over.X, over.Y, -WHEEL_DELTA);
  Pump();
  EXPECT_EQ(Place->HorzScrollBar()->Position(), 47 - 3 * 8);
  EXPECT_EQ(Place->VertScrollBar()->Position(), 0);
  EXPECT_EQ(Form->HorzScrollBar()->Position(), 0) << "the box took the turns";

  // A box with nothing to scroll sideways leaves the turn to its container: the form, which is wider than its
  // client area once this box reaches past it.
  auto* narrow = new TSpyContainer(Form, &Log);
  narrow->SetBounds(400, 292, 300, 40);
  narrow->SetParent(Form);
  Pump();
  ASSERT_FALSE(narrow->HorzScrollBar()->IsScrollBarVisible());
  ASSERT_TRUE(Form->HorzScrollBar()->IsScrollBarVisible());
  const TPoint overNarrow = narrow->ClientToScreen({20, 20});
  Display().HorizontalWheel(overNarrow.X, overNarrow.Y, WHEEL_DELTA);
  Pump();
  EXPECT_EQ(Form->HorzScrollBar()->Position(), 3 * 8);
  EXPECT_EQ(Form->VertScrollBar()->Position(), 0);
  EXPECT_EQ(narrow->Left(), 400 - 3 * 8) << "the form's children moved with it";
}

TEST_F(ScrollingTest, AWheelHandlerTakesTheWheelFirst) {
  int seen = 0;
  Place->OnMouseWheel = TMouseWheelEvent(std::function<void(TObject*, TShiftState, int, TPoint, bool&)>(
      [&](TObject*, TShiftState, int delta, TPoint, bool& handled) {
        seen += delta;
        handled = true;
      }));
  const TPoint over = Place->ClientToScreen({100, 100});
  Display().Wheel(over.X, over.Y, -WHEEL_DELTA);
  Pump();
  EXPECT_EQ(seen, -WHEEL_DELTA);
  EXPECT_EQ(Place->VertScrollBar()->Position(), 0);
}

TEST_F(ScrollingTest, BorderStylesGiveTheirFrames) {
  Place->SetBorderStyle(bsNone);
  EXPECT_FALSE(GetWindowLongA(Place->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  EXPECT_EQ(Place->ClientHeight(), 273 - 16) << "no frame, only the bar";
  Place->SetBorderStyle(bsSingle);
  Place->SetCtl3D(false);
  EXPECT_TRUE(GetWindowLongA(Place->Handle(), GWL_STYLE) & WS_BORDER);
  EXPECT_FALSE(GetWindowLongA(Place->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  EXPECT_EQ(Place->ClientHeight(), 273 - 2 - 16);
  EXPECT_EQ(Place->ControlCount(), 13) << "the children outlive a new window";
  Pump();
  EXPECT_EQ(ColorAt(Place, 200, 10), TColor(ColorToRGB(clWhite))) << "the new window is painted";
}

TEST_F(ScrollingTest, RangesKeptChildByChildEqualAFullCountAfterEveryChange) {
  std::mt19937 rng(1010);
  std::uniform_int_distribution<int> pos(-200, 1400), size(1, 160), pick(0, 1 << 20), op(0, 10);
  for (int step = 0; step < 400; ++step) {
    const int what = op(rng);
    TSpyBox* box = Boxes.empty() ? nullptr : Boxes[std::size_t(pick(rng)) % Boxes.size()];
    if (what <= 1 || !box) {
      auto* added = new TSpyBox(Form, &Log, Format("N%d", step), clBlue);
      added->SetBounds(pos(rng), pos(rng), size(rng), size(rng));
      added->SetParent(Place);
      Boxes.push_back(added);
    } else if (what <= 4) {
      box->SetBounds(pos(rng), pos(rng), size(rng), size(rng));  // outward or inward, the defining box or not
    } else if (what == 5) {
      Boxes.erase(std::find(Boxes.begin(), Boxes.end(), box));
      delete box;
    } else if (what == 6) {
      box->SetVisible(!box->Visible());
    } else if (what == 7) {
      box->SetAnchors(box->Anchors().Contains(akRight) ? TAnchors{akLeft, akTop} : TAnchors{akLeft, akRight, akBottom});
    } else if (what == 8) {
      TControlScrollBar* bar = pick(rng) % 2 ? Place->HorzScrollBar() : Place->VertScrollBar();
      bar->SetPosition(pick(rng) % 400);
    } else if (what == 9) {
      box->SetParent(nullptr);  // leaves the place but not its owner
      box->SetParent(Place);
    } else {
      // Moves while alignment is off: the realignment at the end covers them.
      Place->DisableAlign();
      box->SetBounds(pos(rng), pos(rng), size(rng), size(rng));
      Boxes.front()->SetBounds(pos(rng), pos(rng), size(rng), size(rng));
      Place->EnableAlign();
    }
    const int h = Place->HorzScrollBar()->Range(), v = Place->VertScrollBar()->Range();
    Place->CalcAutoRange();
    ASSERT_EQ(Place->HorzScrollBar()->Range(), h) << "step " << step << " op " << what;
    ASSERT_EQ(Place->VertScrollBar()->Range(), v) << "step " << step << " op " << what;
  }
}

// Each child keeps the share its scrolling parent counted for it: children that go from one place to another (each
// place keeping its ranges child by child), take and lose an alignment, or leave and come back while a place holds
// its ranges, leave both places' ranges equal to a full count.
TEST_F(ScrollingTest, SharesKeptInTheChildrenFollowThemBetweenPlacesAlignmentsAndHeldRanges) {
  auto* other = new TSpyContainer(Form, &Log);
  other->SetBounds(16, 300, 300, 150);
  other->SetParent(Form);
  TSpyContainer* places[2] = {Place, other};
  TSpyBox* aligned = nullptr;
  std::mt19937 rng(2020);
  std::uniform_int_distribution<int> pos(-200, 1400), size(1, 160), pick(0, 1 << 20), op(0, 7);
  for (int step = 0; step < 400; ++step) {
    const int what = op(rng);
    TSpyBox* box = Boxes[std::size_t(pick(rng)) % Boxes.size()];
    TSpyContainer* there = places[pick(rng) % 2];
    if (what <= 1) {
      box->SetParent(there);
    } else if (what <= 3) {
      box->SetBounds(pos(rng), pos(rng), size(rng), size(rng));
    } else if (what == 4) {
      // One box at a time takes an alignment and gives it up again (a place with aligned children counts all of
      // them each time; the one that gives it up last is counted out by its kept share).
      if (aligned) {
        aligned->SetAlign(alNone);
        aligned = nullptr;
      } else {
        constexpr TAlign aligns[] = {alRight, alBottom, alLeft, alTop};
        aligned = box;
        aligned->SetAlign(aligns[pick(rng) % 4]);
      }
    } else if (what == 5) {
      // Moves while its place holds its ranges (so the place counts nothing then), leaves it and may come back.
      auto* from = static_cast<TSpyContainer*>(box->Parent());
      from->DisableAutoRange();
      box->SetBounds(pos(rng), pos(rng), size(rng), size(rng));
      box->SetParent(from == Place ? other : Place);
      if (pick(rng) % 2) box->SetParent(from);
      from->EnableAutoRange();
    } else if (what == 6) {
      box->SetVisible(!box->Visible());
    } else {
      there->HorzScrollBar()->SetPosition(pick(rng) % 400);
    }
    for (TSpyContainer* p : places) {
      const int h = p->HorzScrollBar()->Range(), v = p->VertScrollBar()->Range();
      p->CalcAutoRange();
      ASSERT_EQ(p->HorzScrollBar()->Range(), h) << "step " << step << " op " << what;
      ASSERT_EQ(p->VertScrollBar()->Range(), v) << "step " << step << " op " << what;
    }
  }
}

TEST_F(ScrollingTest, RangesNearTheIntLimitSaturateInsteadOfWrapping) {
  Place->HorzScrollBar()->SetPosition(40);
  Place->VertScrollBar()->SetPosition(30);
  ASSERT_EQ(Place->HorzScrollBar()->Position(), 40);
  // A box near the int limit (the window service still has room to offset it): its edges plus the scroll
  // positions give the ranges exactly, and the margins take them past the limit, where they stop.
  Boxes[0]->SetBounds(INT_MAX - 1000, INT_MAX - 1000, 100, 24);
  EXPECT_EQ(Place->HorzScrollBar()->Range(), INT_MAX - 1000 + 100 + 40);
  EXPECT_EQ(Place->VertScrollBar()->Range(), INT_MAX - 1000 + 24 + 30);
  Place->HorzScrollBar()->SetMargin(2000);
  Place->VertScrollBar()->SetMargin(INT_MAX);
  EXPECT_EQ(Place->HorzScrollBar()->Range(), INT_MAX);
  EXPECT_EQ(Place->VertScrollBar()->Range(), INT_MAX);
  // Back inside: the ranges come back from the other boxes.
  Place->HorzScrollBar()->SetMargin(0);
  Place->VertScrollBar()->SetMargin(0);
  Boxes[0]->SetBounds(320, 264, 100, 24);
  EXPECT_EQ(Place->HorzScrollBar()->Range(), 524);
  EXPECT_EQ(Place->VertScrollBar()->Range(), 441);
}

}  // namespace
}  // namespace vcl::test
