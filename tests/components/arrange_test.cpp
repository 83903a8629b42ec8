// ArrangeMembers on a shown place: which members take part and with which parent, the spacings as published
// properties, the scroll to the origin and the one repaint, and an arranged form written out and read back.
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "component_fixture.h"
#include "base/sysutils.h"
#include "classes/reader.h"
#include "classes/typinfo.h"
#include "classes/writer.h"
#include "tidy_tree.h"

namespace Velmorin::test {
namespace {

// Sets up members on the fixture's place, calls ArrangeMembers and compares where they end up with
// what ArrangeTidyTree gives for plain boxes of the same sizes and parents. A box names its parent
// by index, so boxes must be listed in the place's child order, the order in which Positions reads
// the controls. Left and Top shift with scrolling, so the two agree only while the place is
// scrolled to its origin. The remaining tests cover the spacing properties, the written form and a
// very deep chain.
class TArrangeTest : public TPlaceFixture {
 protected:
  // Where the arrangement of plain boxes puts the members of the place, in child order.
  std::vector<TTidyPosition> Expected(const std::vector<TTidyBox>& Boxes) const {
    // Uses the spacings the place has at the time of the call, so a test that changes them must do
    // so first.
    return ArrangeTidyTree(Boxes, Place->HorzSpacing(), Place->VertSpacing());
  }
  std::vector<TTidyPosition> Positions() const {
    std::vector<TTidyPosition> at;
    for (int i = 0; i < Place->ControlCount(); ++i) at.push_back({Place->Controls(i)->Left(), Place->Controls(i)->Top()});
    return at;
  }
};

TEST_F(TArrangeTest, HiddenMembersTakePartAndAParentElsewhereMakesARoot) {
  auto* other = new THierarchyPlace(Form);
  other->SetParent(Form);
  other->SetBounds(520, 8, 100, 100);
  // Owned by the same form but shown in the other place, so it can be D's parent member without
  // being arranged here.
  auto* stranger = new THierarchyMember(Form);
  stranger->SetParent(other);
  TSpyMember* a = Add("A", 300, 300, 100, 24);
  TSpyMember* b = Add("B", 0, 0, 60, 30);
  TSpyMember* c = Add("C", 7, 7, 80, 24);
  TSpyMember* d = Add("D", 9, 9, 50, 24);
  b->SetParentMember(a);
  c->SetParentMember(a);
  c->SetVisible(false);
  d->SetParentMember(stranger);
  Place->ArrangeMembers();
  // A over B and the hidden C; D a root beside A.
  EXPECT_EQ(Positions(), Expected({{-1, 100, 24}, {0, 60, 30}, {0, 80, 24}, {-1, 50, 24}}));
  EXPECT_EQ(d->Top(), 24);
  // Top margin 24, A's height 24 and the vertical spacing 24 put B at 72.
  EXPECT_EQ(b->Top(), 24 + 24 + 24);
  EXPECT_EQ(c->Top(), b->Top());
  // The centres lie 30 + 16 + 40 = 86 apart; doubled, that is 172 = 60 + 80 + 32.
  EXPECT_EQ(2 * (c->Left() + 40 - (b->Left() + 30)), 60 + 80 + 2 * 16) << "siblings exactly the spacing apart";
  EXPECT_EQ(stranger->Parent(), other) << "a member of another place is not moved";
}

TEST_F(TArrangeTest, ScrollsToTheOriginFirstAndRepaintsOnce) {
  std::vector<TTidyBox> boxes;
  // A fixed seed gives the same tree in every run.
  std::mt19937 random(4);
  for (int i = 0; i < 60; ++i) {
    TSpyMember* m = Add("M" + std::to_string(i), 900 + 10 * i, 700, 40 + i % 5 * 10, 20 + i % 3 * 8);
    // A parent is picked among earlier members only, so no cycle can arise and the index is also
    // its place in child order.
    const int parent = i == 0 ? -1 : std::uniform_int_distribution<int>(0, i - 1)(random);
    if (parent >= 0) m->SetParentMember(static_cast<THierarchyMember*>(Place->Controls(parent)));
    boxes.push_back({parent, m->Width(), m->Height()});
  }
  // The paints caused by adding the members must be done before they are counted.
  Pump();
  Place->HorzScrollBar()->SetPosition(300);
  Place->VertScrollBar()->SetPosition(200);
  Pump();
  const int paints = Place->ConnectionPaints;
  Place->ArrangeMembers();
  EXPECT_EQ(Place->HorzScrollBar()->Position(), 0);
  EXPECT_EQ(Place->VertScrollBar()->Position(), 0);
  EXPECT_EQ(Positions(), Expected(boxes)) << "content positions";
  // Checked before the next Pump, so the repaint must happen inside ArrangeMembers and not through
  // a queued message.
  EXPECT_EQ(Place->ConnectionPaints, paints + 1) << "one repaint at the end of the arrangement";
  Pump();
  EXPECT_EQ(Place->ConnectionPaints, paints + 1) << "and nothing left to paint after it";
  EXPECT_FALSE(PlaceHasPendingPaint());
  // The ranges cover the arranged content.
  int right = 0, bottom = 0;
  for (int i = 0; i < Place->ControlCount(); ++i) {
    right = std::max(right, Place->Controls(i)->Left() + Place->Controls(i)->Width());
    bottom = std::max(bottom, Place->Controls(i)->Top() + Place->Controls(i)->Height());
  }
  EXPECT_GE(Place->HorzScrollBar()->Range(), right);
  EXPECT_GE(Place->VertScrollBar()->Range(), bottom);
  // A box in view shows where it was put.
  int shown = 0;
  for (int i = 0; i < Place->ControlCount(); ++i) {
    const TControl* m = Place->Controls(i);
    // Boxes cut off by the client's edge are skipped, as their sample pixel could lie outside it.
    if (m->Left() + m->Width() > Place->ClientWidth() || m->Top() + m->Height() > Place->ClientHeight()) continue;
    EXPECT_EQ(PlacePixel(m->Left() + m->Width() / 2, m->Top() + 2), kCream) << i;
    ++shown;
  }
  // Guards against the loop having skipped every box and so having tested nothing.
  EXPECT_GT(shown, 0);
}

TEST_F(TArrangeTest, TheSpacingsArePublishedStoredOnlyWhenTheyDifferAndNeverNegative) {
  EXPECT_EQ(Place->HorzSpacing(), 16);
  EXPECT_EQ(Place->VertSpacing(), 24);
  EXPECT_FALSE(Place->DragAutoScroll());
  EXPECT_FALSE(Place->DragOutline());
  for (const char* name : {"HorzSpacing", "VertSpacing", "DragAutoScroll", "DragOutline"}) {
    const TPropInfo* p = THierarchyPlace::StaticClass()->FindProperty(name);
    ASSERT_NE(p, nullptr) << name;
    EXPECT_TRUE(p->HasDefault) << name;
  }
  // A lambda cannot capture the fixture's member by itself, so the setters hold a local copy of
  // the pointer.
  THierarchyPlace* place = Place;
  const std::function<void(int)> setters[] = {[place](int v) { place->SetHorzSpacing(v); },
                                              [place](int v) { place->SetVertSpacing(v); }};
  for (const auto& set : setters) {
    EXPECT_THROW(set(-1), EConvertError);
    // The second refusal is caught by hand to compare the message; reaching ADD_FAILURE means that
    // nothing was thrown.
    try {
      set(-5);
      ADD_FAILURE() << "-5 taken";
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), "Invalid property value");
    }
  }
  EXPECT_EQ(Place->HorzSpacing(), 16) << "a refused value changes nothing";
  EXPECT_EQ(Place->VertSpacing(), 24);
  // Zero is the smallest value taken. It is not the default, so both rows must appear in the text
  // below.
  Place->SetHorzSpacing(0);
  Place->SetVertSpacing(0);
  EXPECT_EQ(Place->HorzSpacing(), 0);

  Form->SetName("FormA");
  std::string written = WriteComponent(Form);
  EXPECT_NE(written.find("HorzSpacing = 0"), std::string::npos) << written;
  EXPECT_NE(written.find("VertSpacing = 0"), std::string::npos) << written;
  Place->SetHorzSpacing(16);
  Place->SetVertSpacing(24);
  written = WriteComponent(Form);
  for (const char* name : {"HorzSpacing", "VertSpacing", "DragAutoScroll", "DragOutline"})
    EXPECT_EQ(written.find(name), std::string::npos) << name << " written at its default: " << written;
  Place->SetDragAutoScroll(true);
  Place->SetDragOutline(true);
  written = WriteComponent(Form);
  EXPECT_NE(written.find("DragAutoScroll = True"), std::string::npos) << written;
  EXPECT_NE(written.find("DragOutline = True"), std::string::npos) << written;

  const std::string negative =
      "object Form9: TForm\n  object P: THierarchyPlace\n    VertSpacing = -3\n  end\nend\n";
  std::unique_ptr<TForm> other(new TForm(nullptr));
  // The value the setters refuse with EConvertError comes out of the reader as EReadError.
  EXPECT_THROW(ReadRootComponent(negative, other.get()), EReadError);
}

TEST_F(TArrangeTest, AnArrangedFormWrittenOutAndReadBackHasTheSamePositions) {
  Form->SetName("FormA");
  std::mt19937 random(11);
  for (int i = 0; i < 40; ++i) {
    // Sizes vary with the index: member 20 is 30 + 140 % 90 = 80 wide and 18 + 100 % 40 = 38 high.
    TSpyMember* m = Add("M" + std::to_string(i), 0, 0, 30 + i * 7 % 90, 18 + i * 5 % 40);
    // Every sixth member stays a root, 0, 6, 12 up to 36, which gives seven trees side by side.
    if (i > 0 && i % 6 != 0)
      m->SetParentMember(static_cast<THierarchyMember*>(
          Place->Controls(std::uniform_int_distribution<int>(0, i - 1)(random))));
  }
  // Neither spacing is at its default, so both must travel in the text for the copy to arrange
  // alike.
  Place->SetHorzSpacing(9);
  Place->SetVertSpacing(31);
  Place->ArrangeMembers();
  const std::vector<TTidyPosition> arranged = Positions();
  const std::string text = WriteComponent(Form);
  std::unique_ptr<TForm> copy(new TForm(nullptr));
  ReadRootComponent(text, copy.get());
  auto* place = dynamic_cast<THierarchyPlace*>(copy->FindComponent("Place"));
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->HorzSpacing(), 9);
  EXPECT_EQ(place->VertSpacing(), 31);
  std::vector<TTidyPosition> read;
  for (int i = 0; i < place->ControlCount(); ++i) read.push_back({place->Controls(i)->Left(), place->Controls(i)->Top()});
  // Compared before the copy is shown or arranged, so these positions come from the text alone.
  EXPECT_EQ(read, arranged);
  // Arranging the copy again changes nothing: the same rules on the same members.
  copy->SetBounds(0, 0, 640, 480);
  copy->Show();
  Pump();
  place->ArrangeMembers();
  std::vector<TTidyPosition> again;
  for (int i = 0; i < place->ControlCount(); ++i) again.push_back({place->Controls(i)->Left(), place->Controls(i)->Top()});
  EXPECT_EQ(again, arranged);
}

// With one child per level the tree is 100,000 levels deep, so a layout that called itself once
// per level would risk running out of stack.
TEST_F(TArrangeTest, AChainOfAHundredThousandMembersIsArranged) {
  constexpr int kCount = 100000;
  std::vector<THierarchyMember*> chain;
  chain.reserve(kCount);
  // Holds the place's updating until all members are in, instead of doing it for each one.
  Place->BeginUpdate();
  for (int i = 0; i < kCount; ++i) {
    auto* m = new THierarchyMember(Form);
    m->SetParent(Place);
    m->SetBounds(i % 300, i % 200, 40, 10);
    // The new member is not in the list yet, so back() is the one made before it.
    if (i > 0) m->SetParentMember(chain.back());
    chain.push_back(m);
  }
  Place->EndUpdate();
  Pump();
  Place->ArrangeMembers();
  // Samples 21 members, from 0 to 99980.
  for (int i = 0; i < kCount; i += 4999) {
    EXPECT_EQ(chain[std::size_t(i)]->Left(), 16) << i;
    // Each level adds a height of 10 and a spacing of 24, so member 4999 is at 24 + 34 * 4999 =
    // 169990.
    EXPECT_EQ(chain[std::size_t(i)]->Top(), 24 + 34 * i) << i;
  }
}

}  // namespace
}  // namespace Velmorin::test
