// THierarchyPlace: arranging the members as tidy trees, and the spacings that the arrangement keeps.
#include <cstdint>
#include <utility>
#include <vector>

#include "Velmorin.h"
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

// The child-order index of every member, by address: open addressing in one array (a table of a hundred thousand
// members is made and asked in a few milliseconds, with no allocation per member).
class TMemberIndex {
 public:
  explicit TMemberIndex(const std::vector<THierarchyMember*>& Members) {
    std::size_t size = 16;
    while (size < 2 * Members.size()) size *= 2;
    FMask = size - 1;
    FSlots.assign(size, {nullptr, -1});
    for (std::size_t i = 0; i < Members.size(); ++i) {
      std::size_t at = Hash(Members[i]);
      while (FSlots[at].first) at = (at + 1) & FMask;
      FSlots[at] = {Members[i], int(i)};
    }
  }
  // The index of Member, or -1 when it is none of them.
  int Find(const THierarchyMember* Member) const {
    for (std::size_t at = Hash(Member);; at = (at + 1) & FMask) {
      if (FSlots[at].first == Member) return FSlots[at].second;
      if (!FSlots[at].first) return -1;
    }
  }

 private:
  std::size_t Hash(const THierarchyMember* Member) const {
    return std::size_t((reinterpret_cast<std::uintptr_t>(Member) >> 4) * 0x9E3779B97F4A7C15ull) & FMask;
  }
  std::size_t FMask = 0;
  std::vector<std::pair<const THierarchyMember*, int>> FSlots;
};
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
  const TMemberIndex index(members);
  std::vector<TTidyBox> boxes;
  boxes.reserve(members.size());
  for (THierarchyMember* member : members) {
    const THierarchyMember* parent = member->ParentMember();
    boxes.push_back({parent ? index.Find(parent) : -1, member->Width(), member->Height()});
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
