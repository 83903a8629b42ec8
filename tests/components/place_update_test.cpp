// The place's update bracket, RefreshMembers over overlapping boxes, repaints outside the client area, and the
// notices a form's teardown still gives members.
#include <algorithm>
#include <string>
#include <vector>

#include "component_fixture.h"
#include "base/sysutils.h"

namespace Velmorin::test {

// A member that records the removals it is told of.
class TListeningMember : public THierarchyMember {
 public:
  TListeningMember(TComponent* AOwner, std::vector<std::string>* Heard) : THierarchyMember(AOwner), FHeard(Heard) {}

 protected:
  // A member that wants every removal its owner announces says so (a plain member hears only its parent's).
  bool HearsRemovals() const override { return true; }
  void Notification(TComponent* AComponent, TOperation Operation) override {
    THierarchyMember::Notification(AComponent, Operation);
    if (Operation == opRemove) FHeard->push_back(Name() + " heard " + AComponent->Name());
  }

 private:
  std::vector<std::string>* FHeard;
};

// A member that records what it hears but, as a plain member, asks only about its parent member.
class TPlainListeningMember : public TListeningMember {
 public:
  using TListeningMember::TListeningMember;

 protected:
  bool HearsRemovals() const override { return false; }
};

namespace {

class TPlaceUpdateTest : public TPlaceFixture {};

TEST_F(TPlaceUpdateTest, BeginUpdateHoldsTheMembersRefreshesAndTheLastEndUpdateDoesOne) {
  auto* a = Add("A", 20, 20);
  auto* b = Add("B", 220, 20);
  auto* c = Add("C", 20, 220);
  Pump();
  const int before = Place->ConnectionPaints;
  Place->BeginUpdate();
  Place->BeginUpdate();
  b->SetParentMember(a);
  c->SetParentMember(a);
  delete Add("Gone", 300, 300);  // a member leaving asks the place too, twice
  EXPECT_EQ(Place->ConnectionPaints, before) << "nothing while an update is going on";
  Place->EndUpdate();
  EXPECT_EQ(Place->UpdateCount(), 1);
  EXPECT_EQ(Place->ConnectionPaints, before) << "an inner EndUpdate does nothing yet";
  Place->EndUpdate();
  EXPECT_EQ(Place->ConnectionPaints, before + 1) << "one refresh for all that was asked";
  EXPECT_EQ(PlacePixel(120, 32), clBlack) << "and it shows the new connectors";
  EXPECT_EQ(PlacePixel(70, 120), clBlack);

  // Nothing asked: no refresh at the end. An unmatched EndUpdate is ignored.
  Place->BeginUpdate();
  Place->EndUpdate();
  Place->EndUpdate();
  EXPECT_EQ(Place->ConnectionPaints, before + 1);
  EXPECT_EQ(Place->UpdateCount(), 0);
  // Without an update every assignment refreshes at once, as before.
  c->SetParentMember(b);
  EXPECT_EQ(Place->ConnectionPaints, before + 2);
}

TEST_F(TPlaceUpdateTest, RefreshMembersPaintsOverlappingBoxesInChildOrder) {
  auto* under = Add("Under", 20, 20);
  auto* over = Add("Over", 60, 30);  // later, so on top where they overlap
  auto* away = Add("Away", 2000, 2000);
  under->SetColor(clRed);
  over->SetColor(clBlue);
  Pump();
  PaintOver(Rect(0, 0, 300, 100), clLime);  // over everything, as a drag image would
  const int paints = MemberPaints;
  Place->RefreshMembers();
  EXPECT_EQ(PlacePixel(30, 25), clRed);
  EXPECT_EQ(PlacePixel(100, 40), clBlue) << "the later box stays on top";
  EXPECT_EQ(PlacePixel(250, 80), clLime) << "nothing outside the boxes is painted";
  // Each box in view once (Under with Over cut out of it); the box outside the client area not at all.
  EXPECT_EQ(MemberPaints - paints, 2);
  const int again = MemberPaints;
  away->Refresh();
  EXPECT_EQ(MemberPaints, again) << "a box outside the client area costs no paint";
  EXPECT_FALSE(PlaceHasPendingPaint());
}

// RefreshMembers over a few boxes (each painted once with the ones over it cut out) and over a crowd covering the
// client area many times (each painted whole, in stacking order): the boxes show as a full repaint shows them, and
// nothing outside them is painted.
TEST_F(TPlaceUpdateTest, RefreshMembersShowsTheBoxesAsAFullRepaintDoesSparseOrCrowded) {
  for (const int count : {12, 400}) {
    SCOPED_TRACE(count);
    std::vector<THierarchyMember*> members;
    for (int i = 0; i < count; ++i) {
      auto* m = Add(Format("C%d_%d", count, i), (i * 73) % 440, (i * 151) % 380, 60 + i % 50, 20 + i % 30);
      m->SetColor(TColor(0x00100000 * (i % 15) + 0x00001000 * (i % 7) + 0x40));
      m->SetCaption(Format("m%d", i));
      if (i > 0) m->SetParentMember(members[std::size_t(i / 2)]);
      members.push_back(m);
    }
    Place->Repaint();
    Pump();
    const int w = Place->ClientWidth(), h = Place->ClientHeight();
    const std::vector<TColor> full = ClientPixels();
    PaintOver(Rect(0, 0, w, h), clLime);
    Place->RefreshMembers();
    int differing = 0, outside = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const bool inBox = std::any_of(members.begin(), members.end(),
                                       [&](THierarchyMember* m) { return m->BoundsRect().Contains({x, y}); });
        const TColor now = PlacePixel(x, y);
        if (inBox) differing += now != full[std::size_t(y * w + x)];
        else outside += now != clLime;
      }
    EXPECT_EQ(differing, 0) << "box pixels unlike the full repaint";
    EXPECT_EQ(outside, 0) << "pixels outside the boxes painted";
    for (THierarchyMember* m : members) delete m;
    Pump();
  }
}

// The place's background is erased only outside its (opaque) members, which paint every pixel of their boxes: a
// full repaint shows the same picture whatever the window held before, boxes, captions, frames and connectors,
// for overlapping boxes of many sizes, plain and wrapped captions, and a place scrolled by part of a box.
TEST_F(TPlaceUpdateTest, AFullRepaintShowsThePictureWhateverTheWindowHeldBefore) {
  std::vector<THierarchyMember*> members;
  for (int i = 0; i < 60; ++i) {
    auto* m = Add(Format("E%d", i), (i * 97) % 470 - 20, (i * 53) % 390 - 10, 30 + (i * 7) % 90, 12 + (i * 5) % 40);
    m->SetColor(TColor(0x00080000 * (i % 31) + 0x00000800 * (i % 29) + 0x20 + i));
    m->SetCaption(i % 3 ? Format("member %d", i) : Format("member %d with a caption that wraps", i));
    m->SetSimpleCaption(i % 2 == 0);
    if (i > 0) m->SetParentMember(members[std::size_t((i * 7) % i)]);
    members.push_back(m);
  }
  Add("Far", 1500, 1200);  // the place scrolls
  Pump();
  for (const int scroll : {0, 13}) {
    SCOPED_TRACE(scroll);
    if (scroll) Place->ScrollBy(-scroll, -scroll);
    const int w = Place->ClientWidth(), h = Place->ClientHeight();
    std::vector<std::vector<TColor>> pictures;
    for (const TColor before : {clLime, clFuchsia}) {
      PaintOver(Rect(0, 0, w, h), before);
      Place->Repaint();
      Pump();
      pictures.push_back(ClientPixels());
    }
    int differing = 0;
    for (std::size_t i = 0; i < pictures[0].size(); ++i) differing += pictures[0][i] != pictures[1][i];
    EXPECT_EQ(differing, 0) << "pixels that kept what the window held before the repaint";
    EXPECT_GT(std::count(pictures[0].begin(), pictures[0].end(), clWhite), 0) << "the background shows";
  }
}

TEST_F(TPlaceUpdateTest, RepaintOfAMemberPaintsTheLaterOverlappingOnesAfterAnyChildOrderChange) {
  auto* a = Add("A", 20, 20);
  auto* b = Add("B", 60, 30);
  auto* c = Add("C", 100, 40);
  a->SetColor(clRed);
  b->SetColor(clBlue);
  c->SetColor(clGreen);
  delete Add("Earlier", 300, 300);  // the child list changes under the remembered places
  a->BringToFront();
  Pump();
  PaintOver(Rect(0, 0, 300, 100), clLime);
  b->Repaint();
  // B, then C and A (now last) over it, all within B's box.
  EXPECT_EQ(PlacePixel(70, 35), clRed);
  EXPECT_EQ(PlacePixel(140, 35), clBlue);
  EXPECT_EQ(PlacePixel(150, 50), clGreen);
  EXPECT_EQ(PlacePixel(190, 60), clLime) << "C outside B's box is not repainted";
}

TEST_F(TPlaceUpdateTest, KeptConnectorsFollowEveryChangeOfTheirMembers) {
  auto* parent = Add("Parent", 20, 20);
  auto* child = Add("Child", 220, 20);
  child->SetParentMember(parent);
  Pump();
  ExpectOnlyLine(TConnectorPicture(*Place), {70, 32}, {270, 32});
  parent->SetBounds(20, 120, 100, 24);  // the parent moves
  ExpectOnlyLine(TConnectorPicture(*Place), {70, 132}, {270, 32});
  child->SetBounds(220, 220, 100, 40);  // the child moves and grows
  ExpectOnlyLine(TConnectorPicture(*Place), {70, 132}, {270, 240});
  Place->SetVertexesPosition(vpTopBottom);
  ExpectOnlyLine(TConnectorPicture(*Place), {70, 144}, {270, 220});
  Place->SetVertexesPosition(vpCenter);
  auto* other = Add("Other", 400, 300);
  child->SetParentMember(other);
  ExpectOnlyLine(TConnectorPicture(*Place), {450, 312}, {270, 240});
  // The parent goes to another container of the form, then moves there: the connector follows it on the screen.
  auto* box = new TScrollBox(Form);
  box->SetParent(Form);
  box->SetBounds(300, 250, 150, 120);
  other->SetParent(box);
  other->SetBounds(0, 0, 60, 24);
  Pump();
  const TPoint anchor = Place->ScreenToClient(other->ClientToScreen({30, 12}));
  ExpectOnlyLine(TConnectorPicture(*Place), {anchor.X, anchor.Y}, {270, 240});
  other->SetBounds(0, 50, 60, 24);
  const TPoint moved = Place->ScreenToClient(other->ClientToScreen({30, 12}));
  ExpectOnlyLine(TConnectorPicture(*Place), {moved.X, moved.Y}, {270, 240});
  delete other;  // the child forgets it: no connector at all
  EXPECT_EQ(TConnectorPicture(*Place).BlackCount(), 0);
}

TEST_F(TPlaceUpdateTest, SmallRepaintsBesideLongConnectorsMatchAFullRepaint) {
  // Long lines of every slope: a small repaint's clip box often lies inside a line's box but beside the line.
  const TPoint corners[] = {{0, 0}, {390, 360}, {0, 360}, {390, 0}, {0, 180}, {390, 200}, {190, 0}, {200, 370}};
  std::vector<TSpyMember*> m;
  for (const TPoint& p : corners) m.push_back(Add(Format("M%zu", m.size()), p.X, p.Y));
  for (std::size_t i = 1; i < m.size(); i += 2) m[i]->SetParentMember(m[i - 1]);
  m[2]->SetParentMember(m[5]);
  Pump();
  const int w = Place->ClientWidth(), h = Place->ClientHeight();
  const std::vector<TColor> full = ClientPixels();
  // Wipe the client, then put it back in small pieces, each painted on its own.
  PaintOver(Rect(0, 0, w, h), clLime);
  for (int y = 0; y < h; y += 6)
    for (int x = 0; x < w; x += 7) {
      const TRect r = Rect(x, y, x + 7, y + 6);
      InvalidateRect(Place->Handle(), &r, true);
      UpdateWindow(Place->Handle());
    }
  int wrong = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) wrong += PlacePixel(x, y) != full[std::size_t(y) * std::size_t(w) + std::size_t(x)];
  EXPECT_EQ(wrong, 0);
}

TEST(PlaceTeardown, AFormGoingTellsEachMemberOfItsParentGoingAndNoOneElse) {
  Register();
  std::vector<std::string> heard;
  auto* form = new TForm(nullptr);
  auto* place = new THierarchyPlace(form);
  place->SetParent(form);
  // Made children first, so the owner takes the parents down first (last first).
  std::vector<TListeningMember*> members;
  for (const char* name : {"Child", "Sibling", "Parent", "Other"}) {
    members.push_back(new TListeningMember(form, &heard));
    members.back()->SetName(name);
    members.back()->SetParent(place);
  }
  members[0]->SetParentMember(members[2]);
  members[1]->SetParentMember(members[2]);
  form->Show();
  Pump();
  delete form;
  Pump();
  // Each child heard of its parent once; the owner's teardown told nobody of components they did not ask about.
  std::sort(heard.begin(), heard.end());
  EXPECT_EQ(heard, (std::vector<std::string>{"Child heard Parent", "Sibling heard Parent"}));
}

// A shown form with a 300 x 300 spy place holding members of the given names, one below the other, which record
// what they hear in Heard; the form owns them all.
template <class TMember>
struct TListeningForm {
  TListeningForm(std::initializer_list<const char*> Names, std::vector<std::string>* Heard)
      : Form(new TForm(nullptr)), Place(new TSpyPlace(Form)) {
    Register();
    Place->SetParent(Form);
    Place->SetBounds(0, 0, 300, 300);
    for (const char* name : Names) {
      Members.push_back(new TMember(Form, Heard));
      Members.back()->SetName(name);
      Members.back()->SetParent(Place);
      Members.back()->SetBounds(10, 10 + 40 * int(Members.size()), 100, 24);
    }
    Form->Show();
    Pump();
  }
  TForm* Form;
  TSpyPlace* Place;
  std::vector<TMember*> Members;
};

TEST(PlaceTeardown, DeletingOneMemberStillTellsTheOthersAndRefreshesThePlace) {
  std::vector<std::string> heard;
  TListeningForm<TListeningMember> f({"A", "B"}, &heard);
  TForm* form = f.Form;
  TSpyPlace* place = f.Place;
  const int before = place->ConnectionPaints;
  delete f.Members[1];
  EXPECT_EQ(heard, (std::vector<std::string>{"B heard B", "A heard B"})) << "a live owner tells every component";
  EXPECT_GE(place->ConnectionPaints, before + 1) << "the place's removal refresh";
  delete form;
  Pump();
}

TEST(PlaceTeardown, DeletingOneMemberTellsPlainMembersOnlyOfTheirParentAndStillRefreshesThePlace) {
  std::vector<std::string> heard;
  TListeningForm<TPlainListeningMember> f({"Parent", "Child", "Other"}, &heard);
  TForm* form = f.Form;
  TSpyPlace* place = f.Place;
  std::vector<TPlainListeningMember*>& m = f.Members;
  m[1]->SetParentMember(m[0]);
  Pump();
  // What the others heard (a removed component may hear of its own removal, as classically).
  const auto others = [&] {
    std::vector<std::string> out;
    for (const std::string& h : heard)
      if (h.substr(0, h.find(' ')) != h.substr(h.rfind(' ') + 1)) out.push_back(h);
    return out;
  };
  int before = place->ConnectionPaints;
  delete m[0];
  EXPECT_EQ(others(), (std::vector<std::string>{"Child heard Parent"})) << "only the member that named it";
  EXPECT_EQ(m[1]->ParentMember(), nullptr);
  EXPECT_GE(place->ConnectionPaints, before + 1) << "the place hears of every member";
  heard.clear();
  before = place->ConnectionPaints;
  delete m[2];
  EXPECT_TRUE(others().empty()) << "nobody asked about Other";
  EXPECT_GE(place->ConnectionPaints, before + 1);
  delete form;
  Pump();
}

}  // namespace
}  // namespace Velmorin::test
