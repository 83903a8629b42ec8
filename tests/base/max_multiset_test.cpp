// TMaxMultiset against std::multiset: after every step of a random run of values added and taken out (many equal,
// the greatest taken out often, as far edges are) both give the same greatest value.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <random>
#include <set>

#include "base/max_multiset.h"

namespace vcl {
namespace {

TEST(TMaxMultisetTest, GivesTheGreatestValueAsAMultisetDoesThroughARandomRun) {
  TMaxMultiset<std::int64_t> values;
  std::multiset<std::int64_t> oracle;
  std::mt19937 random(23u);
  EXPECT_EQ(values.Max(-1), -1) << "empty";
  for (int step = 0; step < 20000; ++step) {
    const int op = std::uniform_int_distribution<int>(0, 9)(random);
    if (op < 5 || oracle.empty()) {
      const std::int64_t v = std::uniform_int_distribution<std::int64_t>(-50, 400)(random);
      values.Add(v);
      oracle.insert(v);
    } else {
      // The greatest half the time, else any.
      auto it = std::prev(oracle.end());
      if (op >= 7) it = std::next(oracle.begin(), std::uniform_int_distribution<long>(0, long(oracle.size()) - 1)(random));
      values.Drop(*it);
      oracle.erase(it);
    }
    ASSERT_EQ(values.Max(-1000), oracle.empty() ? -1000 : *oracle.rbegin()) << "step " << step;
  }
  values.Clear();
  EXPECT_EQ(values.Max(7), 7);
}

}  // namespace
}  // namespace vcl
