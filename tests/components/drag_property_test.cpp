// Random gestures on a place of 50 members with random trees: drags along random paths ending in every way a drag
// ends, Escape, the right button, wheel and scroll-bar scrolls in between. After each gesture, once the queue is
// empty, the window shows what a fresh full repaint shows, no member changed anything but Left and Top, and a drop
// put the member where the drop point says. VELMORIN_DRAG_GESTURES sets the number (2,000 by default); the seed
// is fixed, VELMORIN_DRAG_SEED changes it. Run again with the place's drag aids on (scrolling at the edges, the
// outline), time passing with the pointer held during the drags, so that the place scrolls under them.
#include <cstdlib>
#include <random>
#include <sstream>
#include <vector>

#include "component_fixture.h"
#include "base/sysutils.h"

namespace Velmorin::test {
namespace {

int EnvInt(const char* Name, int Default) {
  const char* value = std::getenv(Name);
  return value && *value ? std::atoi(value) : Default;
}

// What a member is apart from its position.
struct TMemberFacts {
  TWinControl* Parent;
  THierarchyMember* ParentMember;
  int Index, Width, Height;
  std::string Caption;
  TColor Color;
  bool SimpleCaption, Visible, Enabled;
  bool operator==(const TMemberFacts&) const = default;
};

class TDragProperty : public ::testing::Test {
 protected:
  void SetUp() override {
    Register();
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 640, 480);
    Place = new THierarchyPlace(Form);
    Place->SetParent(Form);
    Place->SetBounds(8, 8, 500, 400);
    std::uniform_int_distribution<int> x(-20, 900), y(-20, 700), w(40, 120), h(18, 50), pick(0, 3);
    for (int i = 0; i < 50; ++i) {
      auto* m = new THierarchyMember(Form);
      m->SetParent(Place);
      m->SetBounds(x(Random), y(Random), w(Random), h(Random));
      m->SetCaption(Format("M%d", i));
      m->SetSimpleCaption(pick(Random) != 0);
      if (i > 0 && pick(Random) != 0) {
        m->SetParentMember(Members[std::uniform_int_distribution<int>(0, i - 1)(Random)]);
      }
      Members.push_back(m);
    }
    Form->Show();
    Display().FocusWindow(Form->Handle());
    Pump();
  }
  void TearDown() override {
    delete Form;
    Pump();
  }

  // The pixels of the place's whole window (frame and scroll bars included) on the form's surface.
  std::vector<std::uint32_t> Picture() const {
    TRect r;
    GetWindowRect(Place->Handle(), &r);
    TRect form;
    GetWindowRect(Form->Handle(), &form);
    const TSurface* surface = GetWindowSurface(Form->Handle());
    std::vector<std::uint32_t> pixels;
    pixels.reserve(std::size_t(r.Width() * r.Height()));
    for (int y = r.Top - form.Top; y < r.Bottom - form.Top; ++y) {
      const std::uint32_t* row = surface->Row(y) + (r.Left - form.Left);
      pixels.insert(pixels.end(), row, row + r.Width());
    }
    return pixels;
  }
  std::vector<std::uint32_t> FreshPicture() {
    RedrawWindow(Place->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    Pump();
    return Picture();
  }
  std::vector<TMemberFacts> Facts() const {
    std::vector<TMemberFacts> facts;
    for (int i = 0; i < int(Members.size()); ++i) {
      THierarchyMember* m = Members[std::size_t(i)];
      int index = -1;
      for (int k = 0; k < Place->ControlCount(); ++k)
        if (Place->Controls(k) == m) index = k;
      facts.push_back({m->Parent(), m->ParentMember(), index, m->Width(), m->Height(), m->Caption(), m->Color(),
                       m->SimpleCaption(), m->Visible(), m->Enabled()});
    }
    return facts;
  }
  // Where each member lies in the scrolled content: what a scroll does not change.
  std::vector<TPoint> Content() const {
    std::vector<TPoint> at;
    for (THierarchyMember* m : Members)
      at.push_back({m->Left() + Place->HorzScrollBar()->Position(), m->Top() + Place->VertScrollBar()->Position()});
    return at;
  }

  std::uint32_t ClientPixel(TPoint Client) const {
    TRect form;
    GetWindowRect(Form->Handle(), &form);
    const TPoint s = Screen(Client);
    return GetWindowSurface(Form->Handle())->Row(s.Y - form.Top)[s.X - form.Left];
  }
  TPoint Screen(TPoint Client) const { return Place->ClientToScreen(Client); }
  int Rand(int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(Random); }
  // A point over the place's window, its frame and scroll bars included, now and then beyond it.
  TPoint RandomClientPoint() {
    if (Rand(0, 9) == 0) return {Rand(-60, 700), Rand(-60, 500)};
    return {Rand(-2, Place->ClientWidth() + 18), Rand(-2, Place->ClientHeight() + 18)};
  }

  // One gesture; gives a text for a failure message.
  std::string Gesture() {
    std::ostringstream what;
    const std::vector<TPoint> before = Content();
    const int kind = Rand(0, 9);
    if (kind == 0) {
      const int delta = Rand(0, 1) ? WHEEL_DELTA : -WHEEL_DELTA;
      const TPoint p = Screen({Rand(0, Place->ClientWidth() - 1), Rand(0, Place->ClientHeight() - 1)});
      if (Rand(0, 1)) Display().KeyDown(VK_SHIFT);  // Shift turns the wheel sideways
      Display().Wheel(p.X, p.Y, delta);
      Display().KeyUp(VK_SHIFT);
      Pump();
      what << "wheel " << delta;
      return what.str();
    }
    if (kind == 1) {
      // A click on an arrow or the track of a scroll bar (where none shows, whatever lies there gets it).
      TRect r;
      GetWindowRect(Place->Handle(), &r);
      const bool vertical = Rand(0, 1);
      const TPoint p = vertical ? TPoint{r.Right - 10, Rand(r.Top + 3, r.Bottom - 20)}
                                : TPoint{Rand(r.Left + 3, r.Right - 20), r.Bottom - 10};
      Display().AdvanceClock(1000);
      Display().Click(p.X, p.Y);
      Pump();
      what << "bar click " << p.X << "," << p.Y;
      return what.str();
    }
    if (kind == 2) {
      Display().KeyPress(VK_ESCAPE);
      Display().AdvanceClock(1000);
      const TPoint p = Screen(RandomClientPoint());
      Display().Click(p.X, p.Y, dbRight);
      Pump();
      what << "escape, right click";
      return what.str();
    }
    // A drag from a member.
    THierarchyMember* source = nullptr;
    TPoint press;
    for (int tries = 0; tries < 50 && !source; ++tries) {
      press = {Rand(0, Place->ClientWidth() - 1), Rand(0, Place->ClientHeight() - 1)};
      source = dynamic_cast<THierarchyMember*>(Place->ControlAtPos(press, false));
    }
    if (!source) return "no member in view";
    const int sourceIndex = int(std::find(Members.begin(), Members.end(), source) - Members.begin());
    what << "drag M" << sourceIndex << " from " << press.X << "," << press.Y;
    Display().AdvanceClock(1000);
    const TPoint ps = Screen(press);
    Display().MouseMove(ps.X, ps.Y);
    Display().MouseDown(ps.X, ps.Y);
    Pump();
    TPoint last = press;
    for (int steps = Rand(0, 5); steps > 0; --steps) {
      last = RandomClientPoint();
      const TPoint p = Screen(last);
      Display().MouseMove(p.X, p.Y);
      if (Rand(0, 3) == 0) Pump();
      what << " -> " << last.X << "," << last.Y;
      if (Aids && Rand(0, 1)) {
        const int rest = Rand(1, 150);
        Pump();
        Display().AdvanceClock(std::uint32_t(rest));
        what << " rest " << rest;
      }
    }
    Pump();
    // Where the view is when the drop comes: the place may have scrolled under the pointer.
    const TPoint scrolled{Place->HorzScrollBar()->Position(), Place->VertScrollBar()->Position()};
    // The oracle of the target: the place takes the drop at any point of its window where no box shows: inside
    // its client area where no box lies, and over its frame and scroll bars always (the boxes show nowhere else).
    TRect window;
    GetWindowRect(Place->Handle(), &window);
    const bool inClient = Rect(0, 0, Place->ClientWidth(), Place->ClientHeight()).Contains(last);
    const bool overPlace = window.Contains(Screen(last)) && (!inClient || !Place->ControlAtPos(last, false));
    // With the outline on, its top left corner shows over the place, inverted; checked once a cancel has shown
    // the pixel under it again.
    const TPoint corner{last.X - source->Width() / 2, last.Y - source->Height() / 2};
    const bool cornerShows = Aids && inClient && overPlace &&
                             Rect(0, 0, Place->ClientWidth(), Place->ClientHeight()).Contains(corner);
    const std::uint32_t cornerDuring = cornerShows ? ClientPixel(corner) : 0;
    const int ending = Rand(0, 4);
    const TPoint release = Screen(Rand(0, 1) ? last : RandomClientPoint());
    bool drop = true;
    switch (ending) {
      case 0:
        Display().KeyPress(VK_ESCAPE);
        drop = false;
        what << " escape";
        break;
      case 1:
        Display().FocusLost();
        Display().FocusWindow(Form->Handle());
        drop = false;
        what << " capture lost";
        break;
      case 2:
        Display().MouseDown(release.X, release.Y, dbRight);
        Display().MouseUp(release.X, release.Y, dbRight);
        what << " right release";
        break;
      default:
        what << " release";
        break;
    }
    if (Rand(0, 4) == 0) {
      Display().KeyPress(VK_CONTROL);
      what << " ctrl";
    }
    Display().MouseUp(release.X, release.Y);
    Pump();
    std::vector<TPoint> expected = before;
    if (drop && overPlace) {
      expected[std::size_t(sourceIndex)] = {last.X - source->Width() / 2 + scrolled.X,
                                            last.Y - source->Height() / 2 + scrolled.Y};
    }
    if (cornerShows && !drop) {
      EXPECT_EQ((cornerDuring ^ ClientPixel(corner)) & 0x00FFFFFFu, 0x00FFFFFFu) << what.str() << ": no outline";
      ++Outlines;
    }
    if (Aids && scrolled != PositionsBefore) ++ScrolledDrags;
    const std::vector<TPoint> after = Content();
    for (std::size_t i = 0; i < after.size(); ++i)
      if (after[i] != expected[i]) {
        ADD_FAILURE() << what.str() << ": M" << i << " at " << after[i].X << "," << after[i].Y << " in the content, "
                      << expected[i].X << "," << expected[i].Y << " expected; size " << source->Width() << "x"
                      << source->Height() << ", scrolled " << PositionsBefore.X << "," << PositionsBefore.Y << " -> "
                      << Place->HorzScrollBar()->Position() << "," << Place->VertScrollBar()->Position();
        break;
      }
    return what.str();
  }

  std::mt19937 Random{std::uint32_t(EnvInt("VELMORIN_DRAG_SEED", 20261222))};
  TForm* Form = nullptr;
  THierarchyPlace* Place = nullptr;
  std::vector<THierarchyMember*> Members;
  TPoint PositionsBefore;
  bool Aids = false;
  int Outlines = 0, ScrolledDrags = 0;

  void RunGestures();
};

TEST_F(TDragProperty, EveryGestureLeavesTheFreshPictureAndChangesOnlyPositions) { RunGestures(); }

TEST_F(TDragProperty, WithDragAutoScrollAndDragOutlineEveryGestureLeavesTheFreshPicture) {
  Place->SetDragAutoScroll(true);
  Place->SetDragOutline(true);
  Aids = true;
  RunGestures();
  // The aids did show: outlines seen during drags, and drags under which the place scrolled.
  RecordProperty("outlines", Outlines);
  RecordProperty("scrolled_drags", ScrolledDrags);
  EXPECT_GT(Outlines, 20);
  EXPECT_GT(ScrolledDrags, 20);
}

void TDragProperty::RunGestures() {
  const int gestures = EnvInt("VELMORIN_DRAG_GESTURES", 2000);
  ASSERT_EQ(Picture(), FreshPicture()) << "the start";
  const std::vector<TMemberFacts> facts = Facts();
  int drags = 0;
  for (int i = 0; i < gestures && !HasFailure(); ++i) {
    PositionsBefore = {Place->HorzScrollBar()->Position(), Place->VertScrollBar()->Position()};
    const std::string what = Gesture();
    drags += what.rfind("drag", 0) == 0;
    EXPECT_EQ(GetCapture(), nullptr) << i << ": " << what;
    EXPECT_NE(Display().CursorId(), IDC_DRAG) << i << ": " << what;
    EXPECT_NE(Display().CursorId(), IDC_NO) << i << ": " << what;
    const std::vector<std::uint32_t> shown = Picture();
    EXPECT_TRUE(shown == FreshPicture()) << "gesture " << i << ": " << what;
    EXPECT_TRUE(Facts() == facts) << "gesture " << i << ": " << what;
  }
  EXPECT_GT(drags, gestures / 2);
}

}  // namespace
}  // namespace Velmorin::test
