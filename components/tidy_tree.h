// Tidy trees on plain boxes: the positions that arrange a forest of boxes given by parent links, level under level,
// each parent centred over its children (Walker's algorithm in the linear-time form of Buchheim, Juenger and
// Leipert). Knows nothing of controls, so the arrangement can be worked out and checked on plain numbers.
#pragma once

#include <span>
#include <vector>

namespace Velmorin {

// One box to arrange: its size and the index of its parent box in the same list (any value outside the list: a
// root).
struct TTidyBox {
  int Parent;
  int Width;
  int Height;
};

struct TTidyPosition {
  int Left;
  int Top;
  bool operator==(const TTidyPosition&) const = default;
};

// The parent of every box in the arrangement: its own parent where that is in the list, none (-1) for the others;
// where following parents loops, the box of the loop that comes first in the list is a root.
std::vector<int> TidyParents(std::span<const TTidyBox> Boxes);

// Where every box goes, in list order:
// - roots left to right in list order, the children of a box under it in list order;
// - the tops of level 0 at VertSpacing, those of level d + 1 at level d's top + its tallest box + VertSpacing;
// - across, neighbouring boxes a, b of a level with centres at least (a.Width + b.Width) / 2 + HorzSpacing apart,
//   exactly so between siblings where nothing pushes them further, every parent centred over its first and last
//   child, the smaller subtrees between two that were pushed apart spaced evenly; centres rounded to whole pixels
//   (a box's centre being Left + Width / 2), and the whole moved so that the leftmost Left is HorzSpacing.
// Time and memory linear in the number of boxes, and no recursion: a chain of any length is arranged.
std::vector<TTidyPosition> ArrangeTidyTree(std::span<const TTidyBox> Boxes, int HorzSpacing, int VertSpacing);

}  // namespace Velmorin
