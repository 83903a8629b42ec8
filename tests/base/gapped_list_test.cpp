// TGappedList against a plain vector: after every step of a random run of insertions, removals, moves and reads
// the items are the same in the same order, every slot the list records is right, and the list stays compact.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "base/gapped_list.h"

namespace vcl {
namespace {

// Drives the list and a plain vector of pointers through the same operations and compares them
// after each step. An item carries its own slot number, which the list reaches through the member
// pointer, and its Id doubles as the side value, so a side value left behind by a move is noticed.
// The items belong to the test, which keeps them alive longer than the checks need them.
struct TItem {
  int Id;
  std::size_t Slot = 99;
};
using TList = TGappedList<TItem, &TItem::Slot, int>;

// Walks the raw slots, skips the null ones and so rebuilds the order without asking for an item by
// position, which would close the gaps under test.
void ExpectSame(const TList& list, const std::vector<TItem*>& oracle) {
  ASSERT_EQ(list.Count(), oracle.size());
  EXPECT_TRUE(list.Empty() == oracle.empty());
  // Three items may take up to seven slots; an empty list may keep one.
  EXPECT_LE(list.Slots(), 2 * oracle.size() + 1) << "at most as many gaps as items";
  if (list.Slots() > 0) {
    EXPECT_NE(list.Back(), nullptr) << "never ends in a gap";
  }
  std::vector<TItem*> seen;
  for (std::size_t i = 0; i < list.Slots(); ++i) {
    if (!list[i]) {
      EXPECT_EQ(list.SideAt(i), 0) << "a gap keeps no side value";
      continue;
    }
    seen.push_back(list[i]);
    EXPECT_EQ(list.Find(list[i]), i);
    EXPECT_EQ(list.SideAt(i), list[i]->Id) << "the side value moves with its item";
  }
  EXPECT_EQ(seen, oracle);
}

TEST(TGappedListTest, FollowsAPlainVectorThroughARandomRun) {
  std::vector<std::unique_ptr<TItem>> pool;
  // Ids start at 1, so no item's side value can be mistaken for the 0 of a gap.
  for (int i = 0; i < 300; ++i) pool.push_back(std::make_unique<TItem>(TItem{i + 1}));
  TList list;
  std::vector<TItem*> oracle;
  std::mt19937 random(17u);
  int next = 0;
  for (int step = 0; step < 3000; ++step) {
    const int op = std::uniform_int_distribution<int>(0, 9)(random);
    // Once all 300 items are used, these draws fall through to removal, and the list shrinks until
    // nothing is left to do.
    if ((op < 4 || oracle.empty()) && next < int(pool.size())) {
      TItem* item = pool[std::size_t(next++)].get();
      list.PushBack(item, item->Id);
      oracle.push_back(item);
    } else if (op < 8 && !oracle.empty()) {
      const std::size_t at = std::uniform_int_distribution<std::size_t>(0, oracle.size() - 1)(random);
      EXPECT_TRUE(list.Remove(oracle[at]));
      EXPECT_FALSE(list.Remove(oracle[at])) << "not twice";
      EXPECT_EQ(list.Find(oracle[at]), list.npos);
      oracle.erase(oracle.begin() + std::ptrdiff_t(at));
    } else if (op == 8 && !oracle.empty()) {
      const std::size_t at = std::uniform_int_distribution<std::size_t>(0, oracle.size() - 1)(random);
      TItem* item = oracle[at];
      const bool last = step % 2 == 0;
      EXPECT_TRUE(list.MoveToEnd(item, last));
      // Erased before it is inserted again, so that begin and end are taken from the vector as it
      // then stands.
      oracle.erase(oracle.begin() + std::ptrdiff_t(at));
      oracle.insert(last ? oracle.end() : oracle.begin(), item);
    } else if (!oracle.empty()) {
      const std::size_t at = std::uniform_int_distribution<std::size_t>(0, oracle.size() - 1)(random);
      EXPECT_EQ(list.At(at), oracle[at]);
      EXPECT_EQ(list.IndexOf(oracle[at]), at);
      EXPECT_EQ(list.Slots(), oracle.size()) << "reading by position closes the gaps";
    }
    ExpectSame(list, oracle);
    // An ASSERT in ExpectSame leaves only that function; this stops the run at the first bad step.
    if (HasFailure()) return;
  }
  EXPECT_EQ(list.Items(), oracle);
}

TEST(TGappedListTest, AnItemOfAnotherListIsNotFound) {
  TItem a{1}, b{2};
  TList one, other;
  one.PushBack(&a, 1);
  other.PushBack(&b, 2);
  // Both items record slot 0, each in its own list, so a lookup that trusted the number alone
  // would take b for a.
  EXPECT_EQ(one.Find(&b), one.npos);
  EXPECT_FALSE(one.Remove(&b));
  EXPECT_FALSE(one.MoveToEnd(&b, true));
  EXPECT_EQ(other.Find(&b), 0u);
}

}  // namespace
}  // namespace vcl
