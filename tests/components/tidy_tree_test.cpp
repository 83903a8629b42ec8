// The tidy-tree arrangement on plain boxes: small forests with answers worked out by hand, and random forests of
// varied box sizes checked against the rules (spacing within a level, parents centred, children in order, tops).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <vector>

#include "tidy_tree.h"

namespace Velmorin::test {
namespace {

using TBoxes = std::vector<TTidyBox>;
using TPositions = std::vector<TTidyPosition>;

std::string Show(const TPositions& p) {
  std::ostringstream s;
  for (const TTidyPosition& q : p) s << '(' << q.Left << ',' << q.Top << ')';
  return s.str();
}

struct TKnownCase {
  const char* What;
  TBoxes Boxes;
  int Horz, Vert;
  TPositions Expected;
};

// Centres are Left + Width / 2. Worked out by hand from the rules.
const TKnownCase kKnownCases[] = {
    // Children 60 and 120 wide: centres (60 + 120) / 2 + 16 = 106 apart, the parent over their middle; the left
    // child is leftmost. Level 1 at 24 + 24 + 24.
    {"a parent over two children of different widths",
     {{-1, 100, 24}, {0, 60, 20}, {0, 120, 30}}, 16, 24, {{49, 24}, {16, 72}, {92, 72}}},
    {"a parent over one child", {{-1, 100, 24}, {0, 60, 24}}, 16, 24, {{16, 24}, {36, 72}}},
    // Roots as siblings: (100 + 50) / 2 + 16 and (50 + 80) / 2 + 16 between centres.
    {"three roots", {{-1, 100, 24}, {-1, 50, 30}, {-1, 80, 10}}, 16, 24, {{16, 24}, {132, 24}, {198, 24}}},
    // Each level's top from the tallest box of the one above.
    {"a deep chain of unequal heights",
     {{-1, 100, 24}, {0, 100, 40}, {1, 100, 10}, {2, 100, 24}}, 16, 24, {{16, 24}, {16, 72}, {16, 136}, {16, 170}}},
    // Box 0 names 1 and 1 names 0: 0 comes first, so it is the root; 2 hangs under 1.
    {"a loop", {{1, 100, 24}, {0, 100, 24}, {1, 100, 24}}, 16, 24, {{16, 24}, {16, 72}, {16, 120}}},
    // A parent outside the list, and one naming itself, make roots.
    {"parents outside the list", {{7, 40, 20}, {-5, 40, 20}, {2, 40, 20}}, 10, 5, {{10, 5}, {60, 5}, {110, 5}}},
    // Root 0 over A = 1 (five leaves 7..11), leaves B = 2 and C = 3, and D = 4 (five leaves 12..16); all boxes
    // 10 x 10, spacing 10, so neighbours' centres 20 apart. D's leaves would meet A's: D is pushed 40 right,
    // and B and C share the gap between A and D evenly (centres 40 + 100 / 3 and 40 + 200 / 3 before the move
    // of the whole by 15), not 20 and 40 beside A.
    {"smaller subtrees between two pushed apart are spaced evenly",
     {{-1, 10, 10}, {0, 10, 10}, {0, 10, 10}, {0, 10, 10}, {0, 10, 10},
      {1, 10, 10}, {1, 10, 10}, {1, 10, 10}, {1, 10, 10}, {1, 10, 10},
      {4, 10, 10}, {4, 10, 10}, {4, 10, 10}, {4, 10, 10}, {4, 10, 10}},
     10, 10,
     {{100, 10}, {50, 30}, {83, 30}, {117, 30}, {150, 30},
      {10, 50}, {30, 50}, {50, 50}, {70, 50}, {90, 50},
      {110, 50}, {130, 50}, {150, 50}, {170, 50}, {190, 50}}},
    // No spacing at all: the boxes touch.
    {"no spacing", {{-1, 30, 10}, {0, 20, 10}, {0, 20, 10}}, 0, 0, {{5, 0}, {0, 10}, {20, 10}}},
    // A subtree on the right deeper than its left neighbour: its contour goes on below the leaf beside it.
    {"a deeper right subtree",
     {{-1, 20, 10}, {0, 20, 10}, {0, 20, 10}, {2, 20, 10}, {2, 20, 10}, {3, 20, 10}},
     10, 10, {{25, 10}, {10, 30}, {40, 30}, {25, 50}, {55, 50}, {25, 70}}},
    // Root 0 over X = 1 (leaves 4..6), the leaf Y = 2 and Z = 3 (leaves 7..9), 20 x 10 boxes, spacing 10: Z's
    // leaves are held off X's through the thread that joins the leaf Y to X's last leaf, which pushes Z 30 right
    // and Y to the middle between X and Z.
    {"a leaf between two wide subtrees",
     {{-1, 20, 10}, {0, 20, 10}, {0, 20, 10}, {0, 20, 10}, {1, 20, 10}, {1, 20, 10}, {1, 20, 10},
      {3, 20, 10}, {3, 20, 10}, {3, 20, 10}},
     10, 10,
     {{85, 10}, {40, 30}, {85, 30}, {130, 30}, {10, 50}, {40, 50}, {70, 50}, {100, 50}, {130, 50}, {160, 50}}},
};

TEST(TidyTree, SmallForestsGiveTheAnswersWorkedOutByHand) {
  for (const TKnownCase& c : kKnownCases) {
    const TPositions got = ArrangeTidyTree(c.Boxes, c.Horz, c.Vert);
    EXPECT_EQ(got, c.Expected) << c.What << ": " << Show(got) << " instead of " << Show(c.Expected);
  }
}

TEST(TidyTree, ParentsThatLoopMakeTheFirstBoxOfTheLoopARoot) {
  struct TCase {
    std::vector<int> Parents, Expected;
  };
  const TCase cases[] = {
      {{2, 0, 1}, {-1, 0, 1}},           // 0 -> 2 -> 1 -> 0
      {{-1, 3, 1, 2}, {-1, -1, 1, 2}},   // 1 -> 3 -> 2 -> 1; 0 a root of its own
      {{1, 2, 1, 0}, {1, -1, 1, 0}},     // 1 <-> 2, 0 and 3 hang from the loop
      {{0, 1}, {-1, -1}},                // each names itself
      {{4, 4, 4, 4, 3}, {4, 4, 4, -1, 3}},  // 3 <-> 4: 3 comes first
  };
  for (const TCase& c : cases) {
    TBoxes boxes;
    for (int p : c.Parents) boxes.push_back({p, 10, 10});
    EXPECT_EQ(TidyParents(boxes), c.Expected);
  }
}

TEST(TidyTree, AChainOfAHundredThousandIsArrangedWithoutRecursion) {
  constexpr int kCount = 100000;
  TBoxes boxes;
  for (int i = 0; i < kCount; ++i) boxes.push_back({i - 1, 40 + i % 7, 10});
  // Backwards too: every parent after its child in the list.
  TBoxes backwards;
  for (int i = 0; i < kCount; ++i) backwards.push_back({i + 1 < kCount ? i + 1 : -1, 40, 10});
  const TPositions forward = ArrangeTidyTree(boxes, 16, 24);
  const TPositions back = ArrangeTidyTree(backwards, 16, 24);
  ASSERT_EQ(forward.size(), std::size_t(kCount));
  for (int i = 0; i < kCount; i += 997) {
    EXPECT_EQ(forward[std::size_t(i)].Top, 24 + 34 * i) << i;
    EXPECT_EQ(back[std::size_t(i)].Top, 24 + 34 * (kCount - 1 - i)) << i;
    EXPECT_EQ(back[std::size_t(i)].Left, 16) << i;
  }
  // Centred on one line: the widest box's Left is the spacing.
  for (int i = 0; i < kCount; i += 991) {
    const TTidyPosition p = forward[std::size_t(i)];
    EXPECT_EQ(p.Left + boxes[std::size_t(i)].Width / 2, 16 + 46 / 2) << i;
  }
}

// Random forests: parents earlier, later, loops, outside the list; widths 0 to 150, heights 1 to 60.
void CheckRandomForest(unsigned Seed) {
  std::mt19937 random(Seed);
  const auto rand = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  const int n = rand(1, 400);
  const int horz = rand(0, 30), vert = rand(0, 30);
  TBoxes boxes;
  for (int i = 0; i < n; ++i) {
    const int kind = rand(0, 9);
    const int parent = kind == 0 ? -1 : kind == 1 ? rand(0, n - 1) : kind == 2 ? n + rand(0, 5) : i ? rand(0, i - 1) : -1;
    boxes.push_back({parent, rand(0, 150), rand(1, 60)});
  }
  const TPositions at = ArrangeTidyTree(boxes, horz, vert);
  ASSERT_EQ(at.size(), boxes.size());
  const std::vector<int> parent = TidyParents(boxes);
  const auto centre = [&](int v) { return at[std::size_t(v)].Left + boxes[std::size_t(v)].Width / 2; };

  // Depths, and the tops they give.
  std::vector<int> depth(static_cast<std::size_t>(n), -1);
  for (int v = 0; v < n; ++v) {
    std::vector<int> up;
    int u = v;
    while (u >= 0 && depth[std::size_t(u)] < 0) {
      up.push_back(u);
      u = parent[std::size_t(u)];
      ASSERT_LE(int(up.size()), n) << "the parents left a loop";
    }
    int d = u < 0 ? -1 : depth[std::size_t(u)];
    for (auto it = up.rbegin(); it != up.rend(); ++it) depth[std::size_t(*it)] = ++d;
  }
  std::map<int, int> tallest;
  for (int v = 0; v < n; ++v) tallest[depth[std::size_t(v)]] = std::max(tallest[depth[std::size_t(v)]], boxes[std::size_t(v)].Height);
  std::map<int, int> top{{0, vert}};
  for (const auto& [d, h] : tallest) top[d + 1] = top[d] + h + vert;
  for (int v = 0; v < n; ++v) ASSERT_EQ(at[std::size_t(v)].Top, top[depth[std::size_t(v)]]) << "box " << v;

  // The leftmost box starts at the spacing.
  int leftmost = at[0].Left;
  for (const TTidyPosition& p : at) leftmost = std::min(leftmost, p.Left);
  EXPECT_EQ(leftmost, horz);

  // Children under their parent in list order, the parent centred over the first and last (within the rounding
  // of three centres).
  std::vector<std::vector<int>> children(static_cast<std::size_t>(n));
  std::vector<int> roots;
  for (int v = 0; v < n; ++v) (parent[std::size_t(v)] < 0 ? roots : children[std::size_t(parent[std::size_t(v)])]).push_back(v);
  for (int v = 0; v < n; ++v) {
    const auto& kids = children[std::size_t(v)];
    if (kids.empty()) continue;
    EXPECT_LE(std::abs(2 * centre(v) - centre(kids.front()) - centre(kids.back())), 2) << "box " << v;
  }
  // Every level from left to right: the order the forest gives (roots, then children, in list order), with
  // neighbours' centres no closer than the rule allows (the rounding of two centres takes less than one pixel).
  std::map<int, std::vector<int>> levels;
  std::vector<int> stack(roots.rbegin(), roots.rend());
  while (!stack.empty()) {
    const int v = stack.back();
    stack.pop_back();
    levels[depth[std::size_t(v)]].push_back(v);
    const auto& kids = children[std::size_t(v)];
    stack.insert(stack.end(), kids.rbegin(), kids.rend());
  }
  for (const auto& [d, row] : levels) {
    for (std::size_t k = 1; k < row.size(); ++k) {
      const int a = row[k - 1], b = row[k];
      const int wa = boxes[std::size_t(a)].Width, wb = boxes[std::size_t(b)].Width;
      EXPECT_GT(2 * (centre(b) - centre(a)), wa + wb + 2 * horz - 2)
          << "level " << d << ": boxes " << a << " and " << b << " at " << centre(a) << " and " << centre(b);
    }
  }
}

TEST(TidyTree, EveryRuleHoldsOnRandomForests) {
  for (unsigned seed = 1; seed <= 300 && !::testing::Test::HasFailure(); ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    CheckRandomForest(seed);
  }
}

}  // namespace
}  // namespace Velmorin::test
