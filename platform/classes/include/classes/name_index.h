// TNameIndex: an owner's components by name, compared without regard to case, for FindComponent and the checks
// of every rename and insertion. The names are hashed and compared where they lie (no lower-cased copy per
// look-up), the slots are one open-addressed table that doubles as it fills (each slot keeps its name's hash, so
// growing hashes nothing again), and an owner without named components holds no memory for it.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace vcl {

class TComponent;

class TNameIndex {
 public:
  // The component indexed under Name, nullptr when there is none (or Name is empty).
  TComponent* Find(std::string_view Name) const;
  // Indexes AComponent under its name; an empty name, or one already indexed for another component, is left out.
  void Add(TComponent* AComponent);
  // Takes AComponent out when it is the one indexed under its name.
  void Remove(const TComponent* AComponent);
  // Makes room for Count components in all without growing on the way.
  void Reserve(std::size_t Count);
  std::size_t Count() const { return FCount; }

  // Names are identifiers (ASCII letters, digits, underscores): folding the ASCII letters is what SameText's
  // comparison without case comes to, without a locale call per character.
  static std::size_t Hash(std::string_view Name);
  static bool Same(std::string_view A, std::string_view B);

 private:
  struct TSlot {
    std::size_t Hash = 0;
    TComponent* Item = nullptr;  // nullptr: an empty slot
  };
  // The slot holding Name, or the empty slot where it would go.
  std::size_t SlotOf(std::string_view Name, std::size_t Hash) const;
  void Rehash(std::size_t Capacity);

  std::vector<TSlot> FSlots;  // empty, or a power of two of slots
  std::size_t FCount = 0;
};

}  // namespace vcl
