// TRectIndex: boxes, each with a value, found by the area they meet without a pass over all of them; for the
// windowless children of a container and the connectors of a hierarchy place, which may number a million while a
// paint or a mouse message concerns the few in one spot.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vcl {

// A box of the index: half-open, in 64 bits, so content coordinates never wrap (a box with Right <= Left or
// Bottom <= Top is empty and meets nothing, but is kept like any other).
struct TIndexBox {
  std::int64_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TIndexBox&) const = default;
  bool Meets(const TIndexBox& o) const {
    return Left < o.Right && o.Left < Right && Top < o.Bottom && o.Top < Bottom && Left < Right && Top < Bottom;
  }
};

// A grid in levels: level L has square cells of 64 << L pixels, and each box lives on the lowest level whose cells
// are at least as large as the box, in the two by two cells at most that it touches there. Small boxes sit in small
// cells and long ones in few large cells, so neither a crowd of small boxes nor a long diagonal connector fills the
// grid; the levels need no size from the content, so the content may grow anywhere without a rebuild. An area
// visits, on each level that holds boxes, only the cells it touches. The cells that hold boxes are entries of one
// open-addressed table, each the head of a list linked through the boxes themselves, so a cell costs no allocation
// of its own; adding, moving and removing cost constant time.
template <class V>
class TRectIndex {
 public:
  using THandle = std::uint32_t;
  static constexpr THandle npos = ~THandle(0);

  std::size_t Count() const { return FCount; }
  const TIndexBox& BoxOf(THandle H) const { return FItems[H].Box; }
  const V& ValueOf(THandle H) const { return FItems[H].Value; }
  void SetValue(THandle H, V Value) { FItems[H].Value = Value; }

  // Handles stay below 2^30 (a link holds a handle and a cell in 32 bits).
  THandle Add(const TIndexBox& Box, V Value) {
    THandle h;
    if (!FFree.empty()) {
      h = FFree.back();
      FFree.pop_back();
    } else {
      h = THandle(FItems.size());
      FItems.emplace_back();
    }
    TItem& item = FItems[h];
    item.Value = Value;
    item.Live = true;
    Place(h, Box);
    ++FCount;
    return h;
  }
  void Move(THandle H, const TIndexBox& Box) {
    if (FItems[H].Box == Box) return;
    Unplace(H);
    Place(H, Box);
  }
  void Remove(THandle H) {
    Unplace(H);
    FItems[H].Live = false;
    FFree.push_back(H);
    --FCount;
  }
  // Empties the index and keeps its room: an index made again at once (every box moved) takes its boxes back
  // without growing its table step by step.
  void Clear() {
    FItems.clear();
    FFree.clear();
    std::fill(FTable.begin(), FTable.end(), TCell{});
    for (auto& list : FListed) list.clear();
    FLevelCells.fill(0);
    FUsed = 0;
    FLevelCount.fill(0);
    FCount = 0;
  }

  // Empties the index and puts Count boxes in at once, the i-th with handle i: Each(i, Box, Value) fills in the
  // i-th box and value, called for i = 0, 1, ... in turn. Cheaper than adding them one by one: the lists of the
  // cells are linked forward first, and their back links in a second pass whose stores do not wait on each other.
  template <class TEach>
  void Assign(std::size_t Count, TEach&& Each) {
    Clear();
    FItems.resize(Count);
    for (std::size_t i = 0; i < Count; ++i) {
      const THandle h = THandle(i);
      TItem& item = FItems[i];
      Each(i, item.Box, item.Value);
      item.Live = true;
      item.Level = std::int8_t(LevelOf(item.Box));
      ++FLevelCount[std::size_t(item.Level)];
      if (item.Level >= kListLevel) {
        std::vector<TListed>& list = FListed[std::size_t(item.Level)];
        item.Listed = THandle(list.size());
        list.push_back({item.Box, h});
      }
      Cells(item.Box, item.Level, [&](int n, std::uint64_t key) {
        TCell& cell = FTable[SlotFor(key)];
        item.Prev[std::size_t(n)] = npos;
        item.Next[std::size_t(n)] = cell.Head;
        cell.Head = LinkTo(h, n);
      });
    }
    for (std::size_t i = 0; i < Count; ++i) {
      const TItem& item = FItems[i];
      Cells(item.Box, item.Level, [&](int n, std::uint64_t) {
        const TLink next = item.Next[std::size_t(n)];
        if (next != npos) FItems[next >> 2].Prev[next & 3] = LinkTo(THandle(i), n);
      });
    }
    FCount = Count;
  }

  // Visit(handle, value) once for every box that meets Area, in no particular order.
  template <class TVisit>
  void Query(const TIndexBox& Area, TVisit&& Visit) const {
    if (Area.Right <= Area.Left || Area.Bottom <= Area.Top) return;
    // An area that touches more cells than there are boxes (a paint of the whole content) looks at the boxes.
    double cells = 0;
    for (int level = 0; level < kLevels; ++level) {
      if (FLevelCount[std::size_t(level)] == 0) continue;
      const int shift = kBaseShift + level;
      cells += double(((Area.Right - 1) >> shift) - (Area.Left >> shift) + 1) *
               double(((Area.Bottom - 1) >> shift) - (Area.Top >> shift) + 1);
    }
    if (cells > double(FItems.size())) {
      for (std::size_t h = 0; h < FItems.size(); ++h)
        if (FItems[h].Live && FItems[h].Box.Meets(Area)) Visit(THandle(h), FItems[h].Value);
      return;
    }
    for (int level = 0; level < kLevels; ++level) {
      if (FLevelCount[std::size_t(level)] == 0) continue;
      const int shift = kBaseShift + level;
      const std::int64_t x0 = Area.Left >> shift, x1 = (Area.Right - 1) >> shift;
      const std::int64_t y0 = Area.Top >> shift, y1 = (Area.Bottom - 1) >> shift;
      // A level of large cells of which the area touches a fair share (long connectors over a small content: a box
      // lies in up to four cells, so a sixteenth of the cells may hold a quarter of the boxes) is read from its
      // compact list, far faster than its cells linked through boxes all over memory.
      if (level >= kListLevel &&
          16.0 * double(x1 - x0 + 1) * double(y1 - y0 + 1) >= double(FLevelCells[std::size_t(level)])) {
        for (const TListed& l : FListed[std::size_t(level)])
          if (l.Box.Meets(Area)) Visit(l.Handle, FItems[l.Handle].Value);
        continue;
      }
      for (std::int64_t cy = y0; cy <= y1; ++cy) {
        for (std::int64_t cx = x0; cx <= x1; ++cx) {
          const std::uint64_t key = Key(level, cx, cy);
          const std::size_t slot = FindSlot(key);
          if (slot == kNoSlot) continue;
          for (TLink link = FTable[slot].Head; link != npos;) {
            const THandle h = link >> 2;
            const TItem& item = FItems[h];
            link = item.Next[link & 3];
            if (!item.Box.Meets(Area)) continue;
            // Reported from the cell that holds the top-left corner of its overlap with the area only.
            if ((std::max(item.Box.Left, Area.Left) >> shift) != cx ||
                (std::max(item.Box.Top, Area.Top) >> shift) != cy)
              continue;
            Visit(h, item.Value);
          }
        }
      }
    }
  }

  // Every live handle with its box, for checks against a rebuild.
  template <class TVisit>
  void ForEach(TVisit&& Visit) const {
    for (std::size_t h = 0; h < FItems.size(); ++h)
      if (FItems[h].Live) Visit(THandle(h), FItems[h].Box, FItems[h].Value);
  }

 private:
  static constexpr int kBaseShift = 6;  // 64-pixel cells on the lowest level
  static constexpr int kLevels = 48;
  // Boxes from this level on (larger than 2048 pixels) are also kept in a compact list of their level.
  static constexpr int kListLevel = 5;
  struct TListed {
    TIndexBox Box;
    THandle Handle;
  };

  // A place in the list of a cell: the box's handle and which of its cells (in the order Cells gives them) the
  // list is of, as Handle * 4 + cell; npos ends a list. A list is walked and changed without working out which of
  // its cells a neighbour's link belongs to.
  using TLink = std::uint32_t;
  static TLink LinkTo(THandle h, int n) { return (h << 2) | TLink(n); }

  struct TItem {
    TIndexBox Box;
    V Value{};
    // Its neighbours in the list of each of its cells.
    std::array<TLink, 4> Next{}, Prev{};
    THandle Listed = 0;  // its place in the list of its level, from kListLevel on
    std::int8_t Level = 0;
    bool Live = false;
  };
  // A cell that holds boxes: its key and the first link of its list (npos: a free entry of the table).
  struct TCell {
    std::uint64_t Key = 0;
    TLink Head = npos;
  };
  static constexpr std::size_t kNoSlot = ~std::size_t(0);

  static std::uint64_t Key(int level, std::int64_t cx, std::int64_t cy) {
    // Cells far apart may share a key: they then share a list, which costs a look at each other's boxes, no more.
    constexpr std::uint64_t mask = (std::uint64_t(1) << 29) - 1;
    return (std::uint64_t(level) << 58) | ((std::uint64_t(cx) & mask) << 29) | (std::uint64_t(cy) & mask);
  }
  static int LevelOf(const TIndexBox& b) {
    const std::int64_t extent = std::max<std::int64_t>({b.Right - b.Left, b.Bottom - b.Top, 1});
    int level = 0;
    while (level + 1 < kLevels && (std::int64_t(1) << (kBaseShift + level)) < extent) ++level;
    return level;
  }
  // The cells of a box on its level, at most four (an empty box: the one of its corner).
  template <class TCellVisit>
  static void Cells(const TIndexBox& b, int level, TCellVisit&& Cell) {
    const int shift = kBaseShift + level;
    const std::int64_t x0 = b.Left >> shift, y0 = b.Top >> shift;
    const std::int64_t x1 = std::max(b.Left, b.Right - 1) >> shift, y1 = std::max(b.Top, b.Bottom - 1) >> shift;
    int n = 0;
    for (std::int64_t cy = y0; cy <= y1; ++cy)
      for (std::int64_t cx = x0; cx <= x1; ++cx) Cell(n++, Key(level, cx, cy));
  }
  // ---- The table of cells: open addressing, linear probing, at most half full.
  std::size_t Home(std::uint64_t key) const {
    return std::size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - FTableBits));
  }
  std::size_t FindSlot(std::uint64_t key) const {
    if (FTable.empty()) return kNoSlot;
    const std::size_t mask = FTable.size() - 1;
    for (std::size_t i = Home(key);; i = (i + 1) & mask) {
      if (FTable[i].Head == npos) return kNoSlot;
      if (FTable[i].Key == key) return i;
    }
  }
  std::size_t SlotFor(std::uint64_t key) {
    if (2 * (FUsed + 1) > FTable.size()) Grow();
    const std::size_t mask = FTable.size() - 1;
    for (std::size_t i = Home(key);; i = (i + 1) & mask) {
      if (FTable[i].Head == npos) {
        FTable[i].Key = key;
        ++FUsed;
        ++FLevelCells[std::size_t(key >> 58)];
        return i;
      }
      if (FTable[i].Key == key) return i;
    }
  }
  void Grow() {
    std::vector<TCell> old;
    old.swap(FTable);
    FTableBits = FTableBits ? FTableBits + 1 : 10;
    FTable.assign(std::size_t(1) << FTableBits, TCell{});
    const std::size_t mask = FTable.size() - 1;
    for (const TCell& c : old) {
      if (c.Head == npos) continue;
      std::size_t i = Home(c.Key);
      while (FTable[i].Head != npos) i = (i + 1) & mask;
      FTable[i] = c;
    }
  }
  // Frees entry i, moving up the entries after it that would no longer be found past the gap.
  void EraseSlot(std::size_t i) {
    --FLevelCells[std::size_t(FTable[i].Key >> 58)];
    const std::size_t mask = FTable.size() - 1;
    for (std::size_t j = (i + 1) & mask; FTable[j].Head != npos; j = (j + 1) & mask) {
      const std::size_t home = Home(FTable[j].Key);
      // The entry at j stays when its home lies cyclically within (i, j].
      const bool stays = i <= j ? (home > i && home <= j) : (home > i || home <= j);
      if (stays) continue;
      FTable[i] = FTable[j];
      i = j;
    }
    FTable[i].Head = npos;
    --FUsed;
  }

  void Place(THandle h, const TIndexBox& Box) {
    TItem& item = FItems[h];
    item.Box = Box;
    item.Level = std::int8_t(LevelOf(Box));
    ++FLevelCount[std::size_t(item.Level)];
    if (item.Level >= kListLevel) {
      std::vector<TListed>& list = FListed[std::size_t(item.Level)];
      item.Listed = THandle(list.size());
      list.push_back({Box, h});
    }
    Cells(Box, item.Level, [&](int n, std::uint64_t key) {
      TCell& cell = FTable[SlotFor(key)];
      item.Prev[std::size_t(n)] = npos;
      item.Next[std::size_t(n)] = cell.Head;
      if (cell.Head != npos) FItems[cell.Head >> 2].Prev[cell.Head & 3] = LinkTo(h, n);
      cell.Head = LinkTo(h, n);
    });
  }
  void Unplace(THandle h) {
    TItem& item = FItems[h];
    --FLevelCount[std::size_t(item.Level)];
    if (item.Level >= kListLevel) {
      std::vector<TListed>& list = FListed[std::size_t(item.Level)];
      list[item.Listed] = list.back();
      FItems[list[item.Listed].Handle].Listed = item.Listed;
      list.pop_back();
    }
    Cells(item.Box, item.Level, [&](int n, std::uint64_t key) {
      const TLink prev = item.Prev[std::size_t(n)], next = item.Next[std::size_t(n)];
      if (next != npos) FItems[next >> 2].Prev[next & 3] = prev;
      if (prev != npos) {
        FItems[prev >> 2].Next[prev & 3] = next;
        return;
      }
      // The first of its cell's list: the cell's entry follows, and goes with its last box.
      const std::size_t slot = FindSlot(key);
      FTable[slot].Head = next;
      if (next == npos) EraseSlot(slot);
    });
  }

  std::vector<TItem> FItems;
  std::vector<THandle> FFree;
  std::vector<TCell> FTable;
  std::array<std::vector<TListed>, kLevels> FListed;
  std::array<std::size_t, kLevels> FLevelCells{};  // the cells that hold boxes, by level
  int FTableBits = 0;
  std::size_t FUsed = 0;
  std::array<std::size_t, kLevels> FLevelCount{};
  std::size_t FCount = 0;
};

}  // namespace vcl
