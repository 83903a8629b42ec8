#include "tidy_tree.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace Velmorin {

std::vector<int> TidyParents(std::span<const TTidyBox> Boxes) {
  const int n = int(Boxes.size());
  std::vector<int> parent(Boxes.size());
  for (int i = 0; i < n; ++i) {
    const int p = Boxes[std::size_t(i)].Parent;
    parent[std::size_t(i)] = p >= 0 && p < n && p != i ? p : -1;
  }
  // Each box is walked up from once: the walk stops at a box already settled, or at one on the walk itself, which
  // closes a loop.
  enum : std::uint8_t { kNew, kOnWalk, kSettled };
  std::vector<std::uint8_t> state(Boxes.size(), kNew);
  std::vector<int> walkIndex(Boxes.size(), 0);
  std::vector<int> walk;
  for (int start = 0; start < n; ++start) {
    if (state[std::size_t(start)] != kNew) continue;
    walk.clear();
    int v = start;
    while (v >= 0 && state[std::size_t(v)] == kNew) {
      state[std::size_t(v)] = kOnWalk;
      walkIndex[std::size_t(v)] = int(walk.size());
      walk.push_back(v);
      v = parent[std::size_t(v)];
    }
    if (v >= 0 && state[std::size_t(v)] == kOnWalk) {
      const auto loop = walk.begin() + walkIndex[std::size_t(v)];
      parent[std::size_t(*std::min_element(loop, walk.end()))] = -1;
    }
    for (int w : walk) state[std::size_t(w)] = kSettled;
  }
  return parent;
}

namespace {

// The forest as one tree under an invisible root (index n), children in list order, and the fields of the
// algorithm for every node.
class TTidyLayout {
 public:
  TTidyLayout(std::span<const TTidyBox> Boxes, int HorzSpacing) : FBoxes(Boxes), FHorz(HorzSpacing) {
    const std::size_t n = Boxes.size(), all = n + 1;
    FRoot = int(n);
    FParent = TidyParents(Boxes);
    for (int& p : FParent)
      if (p < 0) p = FRoot;
    FParent.push_back(-1);
    // Children lists by counting: list order is kept because boxes are taken in order.
    FFirst.assign(all + 1, 0);
    for (std::size_t v = 0; v < n; ++v) ++FFirst[std::size_t(FParent[v]) + 1];
    for (std::size_t v = 0; v < all; ++v) FFirst[v + 1] += FFirst[v];
    FKids.resize(n);
    FNumber.assign(all, 0);
    std::vector<int> fill(FFirst.begin(), FFirst.end() - 1);
    for (std::size_t v = 0; v < n; ++v) {
      const std::size_t p = std::size_t(FParent[v]);
      FNumber[v] = fill[p] - FFirst[p];
      FKids[std::size_t(fill[p]++)] = int(v);
    }
    FPrelim.assign(all, 0);
    FMod.assign(all, 0);
    FShift.assign(all, 0);
    FChange.assign(all, 0);
    FThread.assign(all, -1);
    FAncestor.resize(all);
    for (std::size_t v = 0; v < all; ++v) FAncestor[v] = int(v);
  }

  // The centre of every box, relative to one another.
  std::vector<double> Centres() {
    FirstWalk();
    // Second walk, root first: a node's place is its preliminary one plus the modifiers of all its ancestors.
    const std::size_t n = FBoxes.size();
    std::vector<double> centre(n + 1, 0), modSum(n + 1, 0);
    for (int v : TopDown()) {
      centre[std::size_t(v)] = FPrelim[std::size_t(v)] + modSum[std::size_t(v)];
      for (int k = FFirst[std::size_t(v)]; k < FFirst[std::size_t(v) + 1]; ++k)
        modSum[std::size_t(FKids[std::size_t(k)])] = modSum[std::size_t(v)] + FMod[std::size_t(v)];
    }
    centre.pop_back();
    return centre;
  }

  // Every node once, each after its parent (breadth first from the invisible root).
  std::vector<int> TopDown() const {
    std::vector<int> order;
    order.reserve(FBoxes.size() + 1);
    order.push_back(FRoot);
    for (std::size_t i = 0; i < order.size(); ++i) {
      const std::size_t v = std::size_t(order[i]);
      order.insert(order.end(), FKids.begin() + FFirst[v], FKids.begin() + FFirst[v + 1]);
    }
    return order;
  }

  int Parent(int v) const { return FParent[std::size_t(v)]; }

 private:
  int ChildCount(int v) const { return FFirst[std::size_t(v) + 1] - FFirst[std::size_t(v)]; }
  int FirstChild(int v) const { return FKids[std::size_t(FFirst[std::size_t(v)])]; }
  int LastChild(int v) const { return FKids[std::size_t(FFirst[std::size_t(v) + 1] - 1)]; }
  int LeftSibling(int v) const {
    const int p = FParent[std::size_t(v)];
    return p < 0 || FNumber[std::size_t(v)] == 0 ? -1 : FKids[std::size_t(FFirst[std::size_t(p)] + FNumber[std::size_t(v)] - 1)];
  }
  int LeftmostSibling(int v) const { return FirstChild(FParent[std::size_t(v)]); }
  int NextLeft(int v) const { return ChildCount(v) ? FirstChild(v) : FThread[std::size_t(v)]; }
  int NextRight(int v) const { return ChildCount(v) ? LastChild(v) : FThread[std::size_t(v)]; }
  double Width(int v) const { return v == FRoot ? 0 : FBoxes[std::size_t(v)].Width; }
  // How far apart the centres of two neighbours of a level must at least be.
  double Distance(int a, int b) const { return (Width(a) + Width(b)) / 2 + FHorz; }

  // The first walk, children before their parent, without recursion: a stack of nodes with the next child to go
  // into. A node is finished once all its children are; then, as the next child of its parent, it is put beside
  // the subtrees of its left siblings.
  void FirstWalk() {
    std::vector<int> defaultAncestor(FBoxes.size() + 1, -1);
    std::vector<std::pair<int, int>> stack;
    stack.emplace_back(FRoot, 0);
    if (ChildCount(FRoot)) defaultAncestor[std::size_t(FRoot)] = FirstChild(FRoot);
    while (!stack.empty()) {
      auto& [v, next] = stack.back();
      if (next < ChildCount(v)) {
        const int child = FKids[std::size_t(FFirst[std::size_t(v)] + next++)];
        if (ChildCount(child)) defaultAncestor[std::size_t(child)] = FirstChild(child);
        stack.emplace_back(child, 0);
        continue;
      }
      const int done = v;
      stack.pop_back();
      Finish(done);
      const int p = FParent[std::size_t(done)];
      if (p >= 0) defaultAncestor[std::size_t(p)] = Apportion(done, defaultAncestor[std::size_t(p)]);
    }
  }

  // The preliminary place of v once its children are placed: beside its left sibling, or over its children.
  void Finish(int v) {
    const int left = LeftSibling(v);
    if (ChildCount(v) == 0) {
      FPrelim[std::size_t(v)] = left >= 0 ? FPrelim[std::size_t(left)] + Distance(left, v) : 0;
      return;
    }
    ExecuteShifts(v);
    const double midpoint = (FPrelim[std::size_t(FirstChild(v))] + FPrelim[std::size_t(LastChild(v))]) / 2;
    if (left >= 0) {
      FPrelim[std::size_t(v)] = FPrelim[std::size_t(left)] + Distance(left, v);
      FMod[std::size_t(v)] = FPrelim[std::size_t(v)] - midpoint;
    } else {
      FPrelim[std::size_t(v)] = midpoint;
    }
  }

  // Moves the subtree of v right until it clears the subtrees of its left siblings at every level, following the
  // facing contours (threads join a contour across subtrees of unequal depth).
  int Apportion(int v, int defaultAncestor) {
    const int w = LeftSibling(v);
    if (w < 0) return defaultAncestor;
    int innerRight = v, outerRight = v, innerLeft = w, outerLeft = LeftmostSibling(v);
    double sInnerRight = FMod[std::size_t(innerRight)], sOuterRight = FMod[std::size_t(outerRight)];
    double sInnerLeft = FMod[std::size_t(innerLeft)], sOuterLeft = FMod[std::size_t(outerLeft)];
    while (NextRight(innerLeft) >= 0 && NextLeft(innerRight) >= 0) {
      innerLeft = NextRight(innerLeft);
      innerRight = NextLeft(innerRight);
      outerLeft = NextLeft(outerLeft);
      outerRight = NextRight(outerRight);
      FAncestor[std::size_t(outerRight)] = v;
      const double shift = (FPrelim[std::size_t(innerLeft)] + sInnerLeft) -
                           (FPrelim[std::size_t(innerRight)] + sInnerRight) + Distance(innerLeft, innerRight);
      if (shift > 0) {
        MoveSubtree(AncestorOf(innerLeft, v, defaultAncestor), v, shift);
        sInnerRight += shift;
        sOuterRight += shift;
      }
      sInnerLeft += FMod[std::size_t(innerLeft)];
      sInnerRight += FMod[std::size_t(innerRight)];
      sOuterLeft += FMod[std::size_t(outerLeft)];
      sOuterRight += FMod[std::size_t(outerRight)];
    }
    if (NextRight(innerLeft) >= 0 && NextRight(outerRight) < 0) {
      FThread[std::size_t(outerRight)] = NextRight(innerLeft);
      FMod[std::size_t(outerRight)] += sInnerLeft - sOuterRight;
    }
    if (NextLeft(innerRight) >= 0 && NextLeft(outerLeft) < 0) {
      FThread[std::size_t(outerLeft)] = NextLeft(innerRight);
      FMod[std::size_t(outerLeft)] += sInnerRight - sOuterLeft;
      defaultAncestor = v;
    }
    return defaultAncestor;
  }

  // The left sibling of v whose subtree holds the contour node innerLeft: its recorded ancestor when that is a
  // sibling of v, else the default one.
  int AncestorOf(int innerLeft, int v, int defaultAncestor) const {
    const int a = FAncestor[std::size_t(innerLeft)];
    return FParent[std::size_t(a)] == FParent[std::size_t(v)] ? a : defaultAncestor;
  }

  // Shifts the subtree of right by Shift and records that the subtrees between left and right take evenly spread
  // parts of it, which ExecuteShifts hands out later in one pass.
  void MoveSubtree(int left, int right, double shift) {
    const double share = shift / (FNumber[std::size_t(right)] - FNumber[std::size_t(left)]);
    FChange[std::size_t(right)] -= share;
    FShift[std::size_t(right)] += shift;
    FChange[std::size_t(left)] += share;
    FPrelim[std::size_t(right)] += shift;
    FMod[std::size_t(right)] += shift;
  }

  void ExecuteShifts(int v) {
    double shift = 0, change = 0;
    for (int k = FFirst[std::size_t(v) + 1] - 1; k >= FFirst[std::size_t(v)]; --k) {
      const std::size_t w = std::size_t(FKids[std::size_t(k)]);
      FPrelim[w] += shift;
      FMod[w] += shift;
      change += FChange[w];
      shift += FShift[w] + change;
    }
  }

  std::span<const TTidyBox> FBoxes;
  double FHorz;
  int FRoot = 0;
  std::vector<int> FParent, FFirst, FKids, FNumber, FThread, FAncestor;
  std::vector<double> FPrelim, FMod, FShift, FChange;
};

int Saturated(std::int64_t v) {
  return int(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

std::vector<TTidyPosition> ArrangeTidyTree(std::span<const TTidyBox> Boxes, int HorzSpacing, int VertSpacing) {
  const std::size_t n = Boxes.size();
  std::vector<TTidyPosition> out(n);
  if (n == 0) return out;
  TTidyLayout layout(Boxes, HorzSpacing);
  const std::vector<double> centre = layout.Centres();

  // Levels: depths top down, then each level's top from the tallest box of the one above.
  std::vector<int> depth(n + 1, 0);
  std::vector<std::int64_t> tallest;
  for (int v : layout.TopDown()) {
    if (std::size_t(v) == n) continue;
    const int p = layout.Parent(v);
    const int d = std::size_t(p) == n ? 0 : depth[std::size_t(p)] + 1;
    depth[std::size_t(v)] = d;
    if (std::size_t(d) >= tallest.size()) tallest.push_back(0);
    tallest[std::size_t(d)] = std::max<std::int64_t>(tallest[std::size_t(d)], Boxes[std::size_t(v)].Height);
  }
  std::vector<std::int64_t> top(tallest.size());
  top[0] = VertSpacing;
  for (std::size_t d = 1; d < top.size(); ++d) top[d] = top[d - 1] + tallest[d - 1] + VertSpacing;

  std::vector<std::int64_t> left(n);
  std::int64_t leftmost = std::numeric_limits<std::int64_t>::max();
  for (std::size_t v = 0; v < n; ++v) {
    left[v] = std::int64_t(std::floor(centre[v] + 0.5)) - Boxes[v].Width / 2;
    leftmost = std::min(leftmost, left[v]);
  }
  for (std::size_t v = 0; v < n; ++v)
    out[v] = {Saturated(left[v] - leftmost + HorzSpacing), Saturated(top[std::size_t(depth[v])])};
  return out;
}

}  // namespace Velmorin
