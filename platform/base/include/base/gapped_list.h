// TGappedList: an ordered list of pointers that any item leaves in constant time, for the lists of owned
// components and of child controls, which may hold many thousands and lose them one by one.
#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

namespace vcl {

// Each item records its slot in the field Slot, which the list keeps exact. An item that leaves empties its slot
// (nullptr) instead of closing the list up; the gaps are closed when the list is read by position among its items,
// or once it holds more gaps than items, so leaving costs constant time amortised and the memory stays within twice
// the items. The list never ends in a gap. Side, when given, is one value kept beside each item (reset to Side{} in
// a gap), for loops that look at those values before they touch the items.
template <class T, std::size_t T::*Slot, class Side = void>
class TGappedList {
  static constexpr bool kHasSide = !std::is_void_v<Side>;
  using TSide = std::conditional_t<kHasSide, Side, char>;

 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  // The items, without the gaps.
  std::size_t Count() const { return FItems.size() - FGaps; }
  bool Empty() const { return FItems.empty(); }
  // The slots, gaps included, for loops that pass over the gaps themselves.
  std::size_t Slots() const { return FItems.size(); }
  T* operator[](std::size_t SlotIndex) const { return FItems[SlotIndex]; }
  TSide& SideAt(std::size_t SlotIndex) { return FSide[SlotIndex]; }
  const TSide& SideAt(std::size_t SlotIndex) const { return FSide[SlotIndex]; }
  // Every slot (nullptr in a gap).
  const std::vector<T*>& SlotItems() const { return FItems; }
  T* Back() const { return FItems.back(); }

  // The item at Index among the items, and all the items in order: both close the gaps first.
  T* At(std::size_t Index) const {
    Close();
    return FItems[Index];
  }
  const std::vector<T*>& Items() const {
    Close();
    return FItems;
  }
  // The slot of Item, npos when it is not in the list.
  std::size_t Find(const T* Item) const {
    const std::size_t at = Item->*Slot;
    return at < FItems.size() && FItems[at] == Item ? at : npos;
  }
  // Its position among the items (closing the gaps), npos when it is not in the list.
  std::size_t IndexOf(const T* Item) const {
    Close();
    return Find(Item);
  }

  // Makes room for Count slots without growing on the way.
  void Reserve(std::size_t Count) {
    FItems.reserve(Count);
    if constexpr (kHasSide) FSide.reserve(Count);
  }
  void PushBack(T* Item, TSide Value = TSide{}) {
    Item->*Slot = FItems.size();
    FItems.push_back(Item);
    if constexpr (kHasSide) FSide.push_back(Value);
  }
  // Takes Item out; false when it is not in the list.
  bool Remove(const T* Item) {
    const std::size_t at = Find(Item);
    if (at == npos) return false;
    FItems[at] = nullptr;
    if constexpr (kHasSide) FSide[at] = TSide{};
    ++FGaps;
    while (!FItems.empty() && !FItems.back()) {
      FItems.pop_back();
      if constexpr (kHasSide) FSide.pop_back();
      --FGaps;
    }
    if (FGaps > Count()) Close();
    return true;
  }
  // Moves Item to the end (Last) or the start of the list, its side value with it; false when it is not there.
  bool MoveToEnd(T* Item, bool Last) {
    Close();
    const std::size_t at = Find(Item);
    if (at == npos) return false;
    FItems.erase(FItems.begin() + std::ptrdiff_t(at));
    FItems.insert(Last ? FItems.end() : FItems.begin(), Item);
    if constexpr (kHasSide) {
      const TSide value = FSide[at];
      FSide.erase(FSide.begin() + std::ptrdiff_t(at));
      FSide.insert(Last ? FSide.end() : FSide.begin(), value);
    }
    Renumber(0);
    return true;
  }
  // Closes the gaps, keeping the order.
  void Close() const {
    if (FGaps == 0) return;
    std::size_t to = 0;
    for (std::size_t from = 0; from < FItems.size(); ++from) {
      if (!FItems[from]) continue;
      FItems[to] = FItems[from];
      if constexpr (kHasSide) FSide[to] = FSide[from];
      ++to;
    }
    FItems.resize(to);
    if constexpr (kHasSide) FSide.resize(to);
    FGaps = 0;
    Renumber(0);
  }

 private:
  void Renumber(std::size_t From) const {
    for (std::size_t i = From; i < FItems.size(); ++i) FItems[i]->*Slot = i;
  }

  // Closing the gaps changes no item's place among the items, so it is allowed on a constant list.
  mutable std::vector<T*> FItems;
  mutable std::vector<TSide> FSide;  // empty without Side
  mutable std::size_t FGaps = 0;
};

}  // namespace vcl
