// The connectors a place keeps between paints, found through the index of their boxes, against the connectors
// worked out again from every member: after every step of random edits (members moved, resized, added, removed,
// given other parent members, put into another place and back, dropped, the place scrolled, the anchors changed)
// the place draws exactly the picture that a place which forgot all it kept draws.
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "component_fixture.h"
#include "base/sysutils.h"
#include "place_scope.h"

namespace Velmorin::test {
namespace {

class TConnectorIndexTest : public TPlaceFixture {
 protected:
  // The picture of the connectors as the place keeps them, drawn over the whole client area and over a part.
  std::vector<bool> Picture(bool Clipped) {
    TBitmap bitmap;
    bitmap.SetSize(Place->ClientWidth(), Place->ClientHeight());
    bitmap.Canvas()->Brush()->SetColor(clWhite);
    bitmap.Canvas()->FillRect(Rect(0, 0, bitmap.Width(), bitmap.Height()));
    if (Clipped) IntersectClipRect(bitmap.Canvas()->Handle(), 90, 70, 310, 230);
    Place->DrawConnections(bitmap.Canvas(), clBlack);
    std::vector<bool> black;
    for (int y = 0; y < bitmap.Height(); y += 1)
      for (int x = 0; x < bitmap.Width(); ++x) black.push_back(bitmap.Canvas()->Pixels(x, y) == clBlack);
    return black;
  }

  THierarchyMember* any(std::mt19937& rng) {
    return Members[std::size_t(std::uniform_int_distribution<int>(0, 1 << 20)(rng)) % Members.size()];
  }
  // One random edit of the members or the place (the op's number is returned for messages).
  int RandomEdit(std::mt19937& rng, int step, bool NearTheLimit = false) {
    if (!OtherPlace) {
      OtherPlace = new THierarchyPlace(Form);
      OtherPlace->SetParent(Form);
      OtherPlace->SetBounds(520, 8, 100, 100);
    }
    std::uniform_int_distribution<int> pos(-200, 900), size(10, 160), pick(0, 1 << 20), op(0, NearTheLimit ? 13 : 12);
    const int what = op(rng);
    if (what <= 1 || Members.size() < 3) {
      auto* m = Add(Format("M%d", step), pos(rng), pos(rng), size(rng), size(rng) / 3 + 8);
      if (!Members.empty()) m->SetParentMember(any(rng));
      Members.push_back(m);
    } else if (what <= 3) {
      any(rng)->SetLeft(any(rng)->Left() + pos(rng) % 60);  // a parent or a child, or both
    } else if (what == 4) {
      THierarchyMember* m = any(rng);
      m->SetBounds(pos(rng), pos(rng), size(rng), size(rng));
    } else if (what == 5) {
      THierarchyMember* m = any(rng);
      Members.erase(std::find(Members.begin(), Members.end(), m));
      delete m;
    } else if (what <= 7) {
      any(rng)->SetParentMember(pick(rng) % 5 ? any(rng) : nullptr);
    } else if (what == 8) {
      THierarchyMember* m = any(rng);
      m->SetParent(OtherPlace);  // its connectors turn loose, or go
      if (pick(rng) % 2) m->SetParent(Place);
    } else if (what == 9) {
      Place->ScrollBy(pos(rng) % 50, pos(rng) % 50);
    } else if (what == 10) {
      Place->DragDrop(any(rng), pos(rng) % 500, pos(rng) % 400);
    } else if (what == 11) {
      Place->SetVertexesPosition(Place->VertexesPosition() == vpCenter ? vpTopBottom : vpCenter);
    } else if (what == 12) {
      Place->BeginUpdate();
      for (int k = 0; k < 5; ++k) any(rng)->SetTop(pos(rng));
      Place->EndUpdate();
    } else {
      // Near the int range's ends a scroll holds a member at the end instead of moving it on; then back.
      THierarchyMember* m = any(rng);
      const int far = pick(rng) % 2 ? INT_MAX - 500 : INT_MIN + 500;
      m->SetBounds(pick(rng) % 2 ? far : m->Left(), pick(rng) % 2 ? far : m->Top(), m->Width(), m->Height());
      const int d = pick(rng) % 2 ? 1000 : -1000;
      Place->ScrollBy(d, -d);
      CheckAgainstAFreshPicture(Format("step %d, scrolled near the limit", step));
      if (HasFatalFailure()) return what;
      Place->ScrollBy(-d, d);
      m->SetBounds(pos(rng), pos(rng), m->Width(), m->Height());
    }
    return what;
  }
  // The kept connectors' picture, whole and through a clip, against the picture of connectors worked out afresh.
  void CheckAgainstAFreshPicture(const std::string& Where) {
    for (const bool part : {false, true}) {
      const std::vector<bool> kept = Picture(part);
      Place->ConnectorsChanged();
      ASSERT_EQ(kept, Picture(part)) << Where << (part ? " (a part)" : "");
    }
  }

  THierarchyPlace* OtherPlace = nullptr;
  std::vector<THierarchyMember*> Members;
};

TEST_F(TConnectorIndexTest, KeptConnectorsDrawWhatConnectorsWorkedOutAfreshDrawAfterEveryRandomEdit) {
  std::mt19937 rng(777);
  for (int step = 0; step < 250; ++step) {
    const int what = RandomEdit(rng, step);
    if (step % 3 != 0) continue;
    ASSERT_NO_FATAL_FAILURE(CheckAgainstAFreshPicture(Format("step %d op %d", step, what)));
  }
}

// The same edits inside updates of the place (the members' moves then reach the kept connectors together when the
// update ends): updates nested, one ended by an exception, the picture asked for in the middle of an update as
// often as after one.
TEST_F(TConnectorIndexTest, KeptConnectorsDrawWhatConnectorsWorkedOutAfreshDrawWithinUpdates) {
  std::mt19937 rng(2222);
  std::uniform_int_distribution<int> pick(0, 1 << 20);
  int updatedSteps = 0;
  for (int step = 0; step < 300; ++step) {
    const int update = pick(rng) % 10;
    if (update == 0 && Place->UpdateCount() < 3) {
      Place->BeginUpdate();
    } else if (update == 1 && Place->UpdateCount() > 0) {
      Place->EndUpdate();
    } else if (update == 2) {
      try {
        const TPlaceUpdate held(*Place);
        for (int k = 0; k < 8; ++k) any(rng)->SetTop(any(rng)->Top() + int(pick(rng) % 40) - 20);
        throw EInvalidOperation("the edits stop here");
      } catch (const EInvalidOperation&) {
      }
    }
    updatedSteps += Place->UpdateCount() > 0;
    const int what = RandomEdit(rng, step, true);
    ASSERT_FALSE(HasFatalFailure());
    if (step % 2 != 0) continue;
    ASSERT_NO_FATAL_FAILURE(CheckAgainstAFreshPicture(Format("step %d op %d, %d updates", step, what,
                                                                Place->UpdateCount())));
  }
  while (Place->UpdateCount() > 0) {
    Place->EndUpdate();
    ASSERT_NO_FATAL_FAILURE(CheckAgainstAFreshPicture("after the updates ended"));
  }
  EXPECT_GT(updatedSteps, 60);  // the edits did run inside updates
}

// A scroll leaves the kept connectors alone, except where it holds a member at the int range's end instead of moving
// it on: a connector from a member brought into view to one held there must come out as a fresh one does.
TEST_F(TConnectorIndexTest, AScrollThatHoldsAMemberAtTheIntRangesEndGivesTheConnectorsAFreshPaintGives) {
  constexpr int kFar = 1 << 28;
  for (const int side : {1, -1})
  for (const bool movedThere : {false, true}) {  // there when the connectors are worked out, or moved there after
    SCOPED_TRACE(Format("side %d, moved there %d", side, int(movedThere)));
    const int farX = side > 0 ? INT_MAX - 500 : INT_MIN + 500;
    THierarchyMember* parent = Add("P", 200 - side * kFar, 100, 60, 20);
    THierarchyMember* child = Add("C", movedThere ? 300 : farX, 1 << 29, 60, 20);
    child->SetParentMember(parent);
    Picture(false);  // the connectors are worked out and kept
    if (movedThere) child->SetLeft(farX);
    Place->ScrollBy(side * kFar, 0);
    ASSERT_EQ(parent->Left(), 200);
    ASSERT_NO_FATAL_FAILURE(CheckAgainstAFreshPicture("after the scroll"));
    Place->ScrollBy(-side * kFar, 0);
    delete child;
    delete parent;
  }
}

}  // namespace
}  // namespace Velmorin::test
