// TRectIndex against a plain list of the same boxes: after every step of a random run of boxes added, moved and
// taken out (small and long ones, empty ones, crowds on one spot, boxes far out in 64 bits) every area finds, once
// each, exactly the boxes of the list that meet it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "base/rect_index.h"

namespace vcl {
namespace {

using THandle = TRectIndex<int>::THandle;

// A random box of one of the kinds the index must keep apart: small, long, empty, on one crowded spot, far out.
TIndexBox RandomBox(std::mt19937& random) {
  const auto any = [&](std::int64_t lo, std::int64_t hi) {
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(random);
  };
  const std::int64_t x = any(-3000, 9000), y = any(-3000, 9000);
  switch (any(0, 5)) {
    case 0: return {x, y, x + any(1, 40), y + any(1, 40)};
    case 1: return {x, y, x + any(100, 20000), y + any(0, 3) * any(1, 20000)};  // long, or empty across
    case 2: return {x, y, x - any(0, 50), y + any(0, 50)};                    // empty
    case 3: return {64, 64, 64 + 100, 64 + 24};                               // all on one spot
    case 4: {
      const std::int64_t far = std::int64_t(1) << any(31, 40);
      return {far + x, -far + y, far + x + 100, -far + y + 24};
    }
    default: return {x, y, x + any(60, 300), y + any(20, 300)};
  }
}

TIndexBox RandomArea(std::mt19937& random) {
  const auto any = [&](std::int64_t lo, std::int64_t hi) {
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(random);
  };
  const std::int64_t x = any(-4000, 10000), y = any(-4000, 10000);
  switch (any(0, 3)) {
    case 0: return {x, y, x + 1, y + 1};                                      // a point
    case 1: return {-(std::int64_t(1) << 42), -(std::int64_t(1) << 42), std::int64_t(1) << 42,
                    std::int64_t(1) << 42};                                   // everything
    default: return {x, y, x + any(1, 2000), y + any(1, 1200)};              // a view
  }
}

// The random run against the plain list; every AssignEvery steps (0: never) the index is made again at once from
// the list's boxes (Assign), handles renumbered from 0, and the run goes on with the edits on those.
void RunAgainstAPlainList(unsigned Seed, int AssignEvery) {
  TRectIndex<int> index;
  std::map<THandle, std::pair<TIndexBox, int>> oracle;
  std::mt19937 random(Seed);
  for (int step = 0; step < 6000; ++step) {
    if (AssignEvery && step % AssignEvery == AssignEvery - 1) {
      std::vector<std::pair<TIndexBox, int>> boxes;
      for (const auto& [h, entry] : oracle) boxes.push_back(entry);
      index.Assign(boxes.size(), [&](std::size_t i, TIndexBox& Box, int& Value) {
        Box = boxes[i].first;
        Value = boxes[i].second;
      });
      oracle.clear();
      for (std::size_t i = 0; i < boxes.size(); ++i) oracle[THandle(i)] = boxes[i];
    }
    const int op = std::uniform_int_distribution<int>(0, 9)(random);
    if (op < 4 || oracle.empty()) {
      const TIndexBox box = RandomBox(random);
      const THandle h = index.Add(box, step);
      ASSERT_FALSE(oracle.count(h)) << "a handle in use given out again";
      oracle[h] = {box, step};
    } else {
      auto it = std::next(oracle.begin(), std::uniform_int_distribution<long>(0, long(oracle.size()) - 1)(random));
      if (op < 8) {
        // Moved by a little (often in the same cells) or anywhere.
        TIndexBox box = it->second.first;
        if (op < 6) {
          const std::int64_t d = std::uniform_int_distribution<std::int64_t>(-70, 70)(random);
          box = {box.Left + d, box.Top - d, box.Right + d, box.Bottom - d};
        } else {
          box = RandomBox(random);
        }
        index.Move(it->first, box);
        it->second.first = box;
      } else {
        index.Remove(it->first);
        oracle.erase(it);
      }
    }
    ASSERT_EQ(index.Count(), oracle.size());
    if (step % 7 != 0) continue;
    for (int q = 0; q < 4; ++q) {
      const TIndexBox area = RandomArea(random);
      std::vector<THandle> found, expected;
      index.Query(area, [&](THandle h, int value) {
        found.push_back(h);
        EXPECT_EQ(value, oracle.at(h).second);
      });
      for (const auto& [h, entry] : oracle)
        if (entry.first.Meets(area)) expected.push_back(h);
      std::sort(found.begin(), found.end());
      ASSERT_EQ(found, expected) << "step " << step << " area " << area.Left << "," << area.Top << " - "
                                 << area.Right << "," << area.Bottom;
    }
  }
  // What it holds, box by box, is what was put in.
  std::size_t seen = 0;
  index.ForEach([&](THandle h, const TIndexBox& box, int value) {
    ++seen;
    EXPECT_EQ(box, oracle.at(h).first);
    EXPECT_EQ(value, oracle.at(h).second);
  });
  EXPECT_EQ(seen, oracle.size());
}

TEST(TRectIndexTest, FindsWhatAPlainListFindsThroughARandomRun) { RunAgainstAPlainList(91u, 0); }

// Made again at once now and then (every move of a large share of the boxes does that), then edited further.
TEST(TRectIndexTest, FindsWhatAPlainListFindsWhenMadeAgainAtOnceAndEditedOn) {
  for (const int every : {1, 7, 250}) {
    SCOPED_TRACE(every);
    RunAgainstAPlainList(17u + unsigned(every), every);
  }
}

TEST(TRectIndexTest, EmptyBoxesAndAreasMeetNothingAndAnAreaFindsEachBoxOnce) {
  TRectIndex<int> index;
  index.Add({0, 0, 0, 50}, 1);       // no width
  index.Add({10, 10, 500, 11}, 2);  // one row across many cells
  int hits = 0;
  index.Query({-100, -100, 1000, 1000}, [&](THandle, int value) {
    ++hits;
    EXPECT_EQ(value, 2);
  });
  EXPECT_EQ(hits, 1);
  index.Query({5, 5, 5, 500}, [&](THandle, int) { ADD_FAILURE() << "an empty area met a box"; });
}

}  // namespace
}  // namespace vcl
