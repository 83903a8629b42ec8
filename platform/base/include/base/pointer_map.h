// TPointerMap: values found by the address of an object, in one array (open addressing, linear probing, at most
// half full): for tables of a value per member of a large place, made and asked in a pass over the members with no
// allocation per entry and a few bytes each, where a node-based map costs an allocation and some fifty bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vcl {

template <class K, class V>
class TPointerMap {
 public:
  std::size_t Count() const { return FCount; }
  // Room for Count entries without growing.
  void Reserve(std::size_t Count) {
    if (2 * Count > FSlots.size()) Rehash(Count);
  }
  void Clear() {
    FSlots.clear();
    FCount = 0;
  }
  // The value of Key, or nullptr.
  V* Find(const K* Key) {
    if (FSlots.empty()) return nullptr;
    for (std::size_t i = Home(Key);; i = (i + 1) & Mask()) {
      if (FSlots[i].Key == Key) return &FSlots[i].Value;
      if (!FSlots[i].Key) return nullptr;
    }
  }
  const V* Find(const K* Key) const { return const_cast<TPointerMap*>(this)->Find(Key); }
  // The value of Key, made (value-initialised) when it has none; Key is not null.
  V& operator[](const K* Key) {
    if (2 * (FCount + 1) > FSlots.size()) Rehash(FCount + 1);
    std::size_t i = Home(Key);
    for (; FSlots[i].Key; i = (i + 1) & Mask())
      if (FSlots[i].Key == Key) return FSlots[i].Value;
    FSlots[i] = {Key, V{}};
    ++FCount;
    return FSlots[i].Value;
  }
  // Takes Key out, moving up the entries after it that would no longer be found past the gap (no tombstones).
  void Erase(const K* Key) {
    if (FSlots.empty()) return;
    std::size_t i = Home(Key);
    for (; FSlots[i].Key != Key; i = (i + 1) & Mask())
      if (!FSlots[i].Key) return;
    for (std::size_t j = (i + 1) & Mask(); FSlots[j].Key; j = (j + 1) & Mask()) {
      const std::size_t home = Home(FSlots[j].Key);
      // The entry at j stays when its home lies cyclically within (i, j].
      if (i <= j ? (home > i && home <= j) : (home > i || home <= j)) continue;
      FSlots[i] = FSlots[j];
      i = j;
    }
    FSlots[i] = {};
    --FCount;
  }

 private:
  struct TSlot {
    const K* Key = nullptr;
    V Value{};
  };
  std::size_t Mask() const { return FSlots.size() - 1; }
  std::size_t Home(const K* Key) const {
    return std::size_t(((reinterpret_cast<std::uintptr_t>(Key) >> 4) * 0x9E3779B97F4A7C15ull) >> FShift);
  }
  void Rehash(std::size_t Count) {
    std::size_t size = 16;
    int bits = 4;
    while (size < 2 * Count) {
      size *= 2;
      ++bits;
    }
    std::vector<TSlot> old(size);
    old.swap(FSlots);
    FShift = 64 - bits;
    for (const TSlot& s : old) {
      if (!s.Key) continue;
      std::size_t i = Home(s.Key);
      while (FSlots[i].Key) i = (i + 1) & Mask();
      FSlots[i] = s;
    }
  }

  std::vector<TSlot> FSlots;
  std::size_t FCount = 0;
  int FShift = 60;
};

}  // namespace vcl
