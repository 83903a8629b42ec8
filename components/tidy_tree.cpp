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

// The forest as one tree under an invisible root (the last node), children in list order. Each node holds its
// links and the fields of the algorithm together, so that following a contour touches one place per node.
struct TNode {
  double Prelim = 0, Mod = 0, Shift = 0, Change = 0;
  int Parent = -1, FirstChild = -1, LastChild = -1, LeftSibling = -1, NextSibling = -1;
  int Number = 0;  // among its siblings, from 0
  int Thread = -1, Ancestor = 0;
  int Width = 0;
  int Depth = 0;
};

class TTidyLayout {
 public:
  TTidyLayout(std::span<const TTidyBox> Boxes, int HorzSpacing) : FHorz(HorzSpacing) {
    const std::size_t n = Boxes.size();
    FRoot = int(n);
    FNodes.resize(n + 1);
    const std::vector<int> parent = TidyParents(Boxes);
    for (std::size_t v = 0; v <= n; ++v) {
      TNode& node = FNodes[v];
      node.Ancestor = int(v);
      if (v == n) break;
      node.Width = Boxes[v].Width;
      node.Parent = parent[v] < 0 ? FRoot : parent[v];
      // Boxes are taken in list order, so each is its parent's last child so far.
      TNode& p = FNodes[std::size_t(node.Parent)];
      if (p.LastChild < 0) {
        p.FirstChild = int(v);
      } else {
        FNodes[std::size_t(p.LastChild)].NextSibling = int(v);
        node.LeftSibling = p.LastChild;
        node.Number = FNodes[std::size_t(p.LastChild)].Number + 1;
      }
      p.LastChild = int(v);
    }
  }

  // The centre of every box (relative to one another) and its level, in list order; then Order holds every node
  // once, each after its parent.
  void Place(std::vector<double>& Centre, std::vector<int>& Level) {
    FirstWalk();
    // Second walk, root first: a node's place is its preliminary one plus the modifiers of all its ancestors
    // (summed into Shift, which the first walk no longer needs).
    const std::size_t n = FNodes.size() - 1;
    Centre.assign(n, 0);
    Level.assign(n, 0);
    std::vector<int> order;
    order.reserve(n + 1);
    order.push_back(FRoot);
    FNodes[std::size_t(FRoot)].Shift = 0;
    FNodes[std::size_t(FRoot)].Depth = -1;
    for (std::size_t i = 0; i < order.size(); ++i) {
      const TNode& v = FNodes[std::size_t(order[i])];
      if (std::size_t(order[i]) < n) {
        Centre[std::size_t(order[i])] = v.Prelim + v.Shift;
        Level[std::size_t(order[i])] = v.Depth;
      }
      for (int c = v.FirstChild; c >= 0; c = FNodes[std::size_t(c)].NextSibling) {
        TNode& child = FNodes[std::size_t(c)];
        child.Shift = v.Shift + v.Mod;
        child.Depth = v.Depth + 1;
        order.push_back(c);
      }
    }
  }

 private:
  TNode& At(int v) { return FNodes[std::size_t(v)]; }
  int NextLeft(int v) const {
    const TNode& node = FNodes[std::size_t(v)];
    return node.FirstChild >= 0 ? node.FirstChild : node.Thread;
  }
  int NextRight(int v) const {
    const TNode& node = FNodes[std::size_t(v)];
    return node.LastChild >= 0 ? node.LastChild : node.Thread;
  }
  // How far apart the centres of two neighbours of a level must at least be.
  double Distance(int a, int b) const {
    return (double(FNodes[std::size_t(a)].Width) + FNodes[std::size_t(b)].Width) / 2 + FHorz;
  }

  // The first walk, children before their parent, without recursion: a stack of nodes with the next child to go
  // into. A node is finished once all its children are; then, as the next child of its parent, it is put beside
  // the subtrees of its left siblings.
  void FirstWalk() {
    std::vector<int> defaultAncestor(FNodes.size(), -1);
    std::vector<std::pair<int, int>> stack;
    stack.emplace_back(FRoot, At(FRoot).FirstChild);
    defaultAncestor[std::size_t(FRoot)] = At(FRoot).FirstChild;
    while (!stack.empty()) {
      auto& [v, next] = stack.back();
      if (next >= 0) {
        const int child = next;
        next = At(child).NextSibling;
        defaultAncestor[std::size_t(child)] = At(child).FirstChild;
        stack.emplace_back(child, At(child).FirstChild);
        continue;
      }
      const int done = v;
      stack.pop_back();
      Finish(done);
      const int p = At(done).Parent;
      if (p >= 0) defaultAncestor[std::size_t(p)] = Apportion(done, defaultAncestor[std::size_t(p)]);
    }
  }

  // The preliminary place of v once its children are placed: beside its left sibling, or over its children.
  void Finish(int v) {
    TNode& node = At(v);
    const int left = node.LeftSibling;
    if (node.FirstChild < 0) {
      node.Prelim = left >= 0 ? At(left).Prelim + Distance(left, v) : 0;
      return;
    }
    ExecuteShifts(v);
    const double midpoint = (At(node.FirstChild).Prelim + At(node.LastChild).Prelim) / 2;
    if (left >= 0) {
      node.Prelim = At(left).Prelim + Distance(left, v);
      node.Mod = node.Prelim - midpoint;
    } else {
      node.Prelim = midpoint;
    }
  }

  // Moves the subtree of v right until it clears the subtrees of its left siblings at every level, following the
  // facing contours (threads join a contour across subtrees of unequal depth).
  int Apportion(int v, int defaultAncestor) {
    const int w = At(v).LeftSibling;
    if (w < 0) return defaultAncestor;
    int innerRight = v, outerRight = v, innerLeft = w, outerLeft = At(At(v).Parent).FirstChild;
    double sInnerRight = At(innerRight).Mod, sOuterRight = At(outerRight).Mod;
    double sInnerLeft = At(innerLeft).Mod, sOuterLeft = At(outerLeft).Mod;
    while (NextRight(innerLeft) >= 0 && NextLeft(innerRight) >= 0) {
      innerLeft = NextRight(innerLeft);
      innerRight = NextLeft(innerRight);
      outerLeft = NextLeft(outerLeft);
      outerRight = NextRight(outerRight);
      At(outerRight).Ancestor = v;
      const double shift =
          (At(innerLeft).Prelim + sInnerLeft) - (At(innerRight).Prelim + sInnerRight) + Distance(innerLeft, innerRight);
      if (shift > 0) {
        MoveSubtree(AncestorOf(innerLeft, v, defaultAncestor), v, shift);
        sInnerRight += shift;
        sOuterRight += shift;
      }
      sInnerLeft += At(innerLeft).Mod;
      sInnerRight += At(innerRight).Mod;
      sOuterLeft += At(outerLeft).Mod;
      sOuterRight += At(outerRight).Mod;
    }
    if (NextRight(innerLeft) >= 0 && NextRight(outerRight) < 0) {
      At(outerRight).Thread = NextRight(innerLeft);
      At(outerRight).Mod += sInnerLeft - sOuterRight;
    }
    if (NextLeft(innerRight) >= 0 && NextLeft(outerLeft) < 0) {
      At(outerLeft).Thread = NextLeft(innerRight);
      At(outerLeft).Mod += sInnerRight - sOuterLeft;
      defaultAncestor = v;
    }
    return defaultAncestor;
  }

  // The left sibling of v whose subtree holds the contour node innerLeft: its recorded ancestor when that is a
  // sibling of v, else the default one.
  int AncestorOf(int innerLeft, int v, int defaultAncestor) {
    const int a = At(innerLeft).Ancestor;
    return At(a).Parent == At(v).Parent ? a : defaultAncestor;
  }

  // Shifts the subtree of right by Shift and records that the subtrees between left and right take evenly spread
  // parts of it, which ExecuteShifts hands out later in one pass.
  void MoveSubtree(int left, int right, double shift) {
    TNode &l = At(left), &r = At(right);
    const double share = shift / (r.Number - l.Number);
    r.Change -= share;
    r.Shift += shift;
    l.Change += share;
    r.Prelim += shift;
    r.Mod += shift;
  }

  void ExecuteShifts(int v) {
    double shift = 0, change = 0;
    for (int c = At(v).LastChild; c >= 0; c = At(c).LeftSibling) {
      TNode& w = At(c);
      w.Prelim += shift;
      w.Mod += shift;
      change += w.Change;
      shift += w.Shift + change;
    }
  }

  double FHorz;
  int FRoot = 0;
  std::vector<TNode> FNodes;
};

int Saturated(std::int64_t v) {
  return int(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

std::vector<TTidyPosition> ArrangeTidyTree(std::span<const TTidyBox> Boxes, int HorzSpacing, int VertSpacing) {
  const std::size_t n = Boxes.size();
  std::vector<TTidyPosition> out(n);
  if (n == 0) return out;
  std::vector<double> centre;
  std::vector<int> level;
  TTidyLayout(Boxes, HorzSpacing).Place(centre, level);

  // Each level's top from the tallest box of the one above.
  std::vector<std::int64_t> tallest;
  for (std::size_t v = 0; v < n; ++v) {
    const std::size_t d = std::size_t(level[v]);
    if (d >= tallest.size()) tallest.resize(d + 1, 0);
    tallest[d] = std::max<std::int64_t>(tallest[d], Boxes[v].Height);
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
    out[v] = {Saturated(left[v] - leftmost + HorzSpacing), Saturated(top[std::size_t(level[v])])};
  return out;
}

}  // namespace Velmorin
