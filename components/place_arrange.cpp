// THierarchyPlace: arranging the members as tidy trees, and the spacings that the arrangement keeps.
#include <cstdint>
#include <utility>
#include <vector>

#include "Velmorin.h"
#include "base/pointer_map.h"
#include "base/sysutils.h"
#include "controls/scrolling_scope.h"
#include "place_scope.h"
#include "tidy_tree.h"

namespace Velmorin {

using namespace vcl;

namespace {
int Spacing(int Value) {
  if (Value < 0) throw EConvertError(strings::SInvalidPropertyValue);
  return Value;
}
}  // namespace

void THierarchyPlace::SetHorzSpacing(int Value) { FHorzSpacing = Spacing(Value); }
void THierarchyPlace::SetVertSpacing(int Value) { FVertSpacing = Spacing(Value); }

void THierarchyPlace::ArrangeMembers() {
  std::vector<THierarchyMember*> members;
  const int count = ControlCount();
  members.reserve(std::size_t(count));
  for (int i = 0; i < count; ++i)
    if (auto* member = dynamic_cast<THierarchyMember*>(Controls(i))) members.push_back(member);
  // A parent member in this place is one of the members: found in the index, it needs no look at its own parent.
  TPointerMap<THierarchyMember, int> index;
  index.Reserve(members.size());
  for (std::size_t i = 0; i < members.size(); ++i) index[members[i]] = int(i);
  std::vector<TTidyBox> boxes;
  boxes.reserve(members.size());
  for (THierarchyMember* member : members) {
    const int* parent = member->ParentMember() ? index.Find(member->ParentMember()) : nullptr;
    boxes.push_back({parent ? *parent : -1, member->Width(), member->Height()});
  }
  const std::vector<TTidyPosition> at = ArrangeTidyTree(boxes, FHorzSpacing, FVertSpacing);

  // Positions are content positions: from the origin, Left and Top are both.
  HorzScrollBar()->SetPosition(0);
  VertScrollBar()->SetPosition(0);
  TPlaceUpdate update(*this);
  {
    // Every connector moves: they are worked out once at the paint instead of followed member by member.
    ConnectorsChanged();
    TAutoRangeHeld ranges(*this);
    for (std::size_t i = 0; i < members.size(); ++i)
      members[i]->SetBounds(at[i].Left, at[i].Top, members[i]->Width(), members[i]->Height());
  }
  MemberRefresh();  // held by the update: the one repaint, when it ends
}

}  // namespace Velmorin
