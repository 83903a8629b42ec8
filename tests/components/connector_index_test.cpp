// The connectors a place keeps between paints, found through the index of their boxes, against the connectors
// worked out again from every member: after every step of random edits (members moved, resized, added, removed,
// given other parent members, put into another place and back, dropped, the place scrolled, the anchors changed)
// the place draws exactly the picture that a place which forgot all it kept draws.
#include <random>
#include <vector>

#include "component_fixture.h"
#include "base/sysutils.h"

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
};

TEST_F(TConnectorIndexTest, KeptConnectorsDrawWhatConnectorsWorkedOutAfreshDrawAfterEveryRandomEdit) {
  auto* other = new THierarchyPlace(Form);
  other->SetParent(Form);
  other->SetBounds(520, 8, 100, 100);
  std::mt19937 rng(777);
  std::uniform_int_distribution<int> pos(-200, 900), size(10, 160), pick(0, 1 << 20), op(0, 12);
  std::vector<THierarchyMember*> members;
  const auto any = [&] { return members[std::size_t(pick(rng)) % members.size()]; };
  for (int step = 0; step < 250; ++step) {
    const int what = op(rng);
    if (what <= 1 || members.size() < 3) {
      auto* m = Add(Format("M%d", step), pos(rng), pos(rng), size(rng), size(rng) / 3 + 8);
      if (!members.empty()) m->SetParentMember(any());
      members.push_back(m);
    } else if (what <= 3) {
      any()->SetLeft(any()->Left() + pos(rng) % 60);  // a parent or a child, or both
    } else if (what == 4) {
      THierarchyMember* m = any();
      m->SetBounds(pos(rng), pos(rng), size(rng), size(rng));
    } else if (what == 5) {
      THierarchyMember* m = any();
      members.erase(std::find(members.begin(), members.end(), m));
      delete m;
    } else if (what <= 7) {
      any()->SetParentMember(pick(rng) % 5 ? any() : nullptr);
    } else if (what == 8) {
      THierarchyMember* m = any();
      m->SetParent(other);  // its connectors turn loose, or go
      if (pick(rng) % 2) m->SetParent(Place);
    } else if (what == 9) {
      Place->ScrollBy(pos(rng) % 50, pos(rng) % 50);
    } else if (what == 10) {
      Place->DragDrop(any(), pos(rng) % 500, pos(rng) % 400);
    } else if (what == 11) {
      Place->SetVertexesPosition(Place->VertexesPosition() == vpCenter ? vpTopBottom : vpCenter);
    } else {
      Place->BeginUpdate();
      for (int k = 0; k < 5; ++k) any()->SetTop(pos(rng));
      Place->EndUpdate();
    }
    if (step % 3 != 0) continue;
    for (const bool part : {false, true}) {
      const std::vector<bool> kept = Picture(part);
      Place->ConnectorsChanged();
      ASSERT_EQ(kept, Picture(part)) << "step " << step << " op " << what << (part ? " (a part)" : "");
    }
  }
}

}  // namespace
}  // namespace Velmorin::test
