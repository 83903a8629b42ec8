#include "classes/name_index.h"

#include "classes/component.h"

namespace vcl {

namespace {
constexpr unsigned char Folded(char Ch) {
  const auto c = static_cast<unsigned char>(Ch);
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}
// Filled at most half before the table doubles: a look-up for an absent name (every insertion's check) stays
// within a few probes with linear probing.
constexpr std::size_t kMaxQuarters = 2;
constexpr std::size_t kFirstCapacity = 8;
}  // namespace

std::size_t TNameIndex::Hash(std::string_view Name) {
  // FNV-1a over the folded bytes, then mixed so that the low bits (the slot) depend on every byte.
  std::size_t h = 14695981039346656037ull;
  for (const char ch : Name) {
    h ^= Folded(ch);
    h *= 1099511628211ull;
  }
  h ^= h >> 29;
  h *= 0xbf58476d1ce4e5b9ull;
  h ^= h >> 32;
  return h;
}

bool TNameIndex::Same(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (std::size_t i = 0; i < A.size(); ++i)
    if (Folded(A[i]) != Folded(B[i])) return false;
  return true;
}

std::size_t TNameIndex::SlotOf(std::string_view Name, std::size_t H) const {
  const std::size_t mask = FSlots.size() - 1;
  for (std::size_t i = H & mask;; i = (i + 1) & mask) {
    const TSlot& s = FSlots[i];
    if (!s.Item || (s.Hash == H && Same(s.Item->Name(), Name))) return i;
  }
}

TComponent* TNameIndex::Find(std::string_view Name) const {
  if (Name.empty() || FCount == 0) return nullptr;
  return FSlots[SlotOf(Name, Hash(Name))].Item;
}

void TNameIndex::Reserve(std::size_t Count) {
  std::size_t capacity = FSlots.empty() ? kFirstCapacity : FSlots.size();
  while (Count * 4 > capacity * kMaxQuarters) capacity *= 2;
  if (capacity != FSlots.size()) Rehash(capacity);
}

void TNameIndex::Add(TComponent* AComponent) {
  const std::string& name = AComponent->Name();
  if (name.empty()) return;
  Reserve(FCount + 1);
  const std::size_t h = Hash(name);
  TSlot& s = FSlots[SlotOf(name, h)];
  if (s.Item) return;
  s = TSlot{h, AComponent};
  ++FCount;
}

void TNameIndex::Remove(const TComponent* AComponent) {
  const std::string& name = AComponent->Name();
  if (name.empty() || FCount == 0) return;
  const std::size_t mask = FSlots.size() - 1;
  std::size_t hole = SlotOf(name, Hash(name));
  if (FSlots[hole].Item != AComponent) return;
  // Backward shift: the entries after the hole that could sit in it move up, so no probe ever meets a gap
  // before the entry it looks for, and nothing is marked as deleted.
  for (std::size_t i = (hole + 1) & mask; FSlots[i].Item; i = (i + 1) & mask) {
    const std::size_t home = FSlots[i].Hash & mask;
    // Whether home lies cyclically outside (hole, i]: then the entry may fill the hole.
    const bool movable = hole <= i ? (home <= hole || home > i) : (home <= hole && home > i);
    if (movable) {
      FSlots[hole] = FSlots[i];
      hole = i;
    }
  }
  FSlots[hole] = TSlot{};
  --FCount;
}

void TNameIndex::Rehash(std::size_t Capacity) {
  std::vector<TSlot> old(Capacity);
  old.swap(FSlots);
  const std::size_t mask = Capacity - 1;
  for (const TSlot& s : old) {
    if (!s.Item) continue;
    std::size_t i = s.Hash & mask;
    while (FSlots[i].Item) i = (i + 1) & mask;
    FSlots[i] = s;
  }
}

}  // namespace vcl
