#include "base/muldiv.h"

#include <gtest/gtest.h>

#include <climits>

namespace vcl {
namespace {

struct MulDivCase {
  int a, b, c, expected;
};

class MulDivTest : public ::testing::TestWithParam<MulDivCase> {};

TEST_P(MulDivTest, RoundsHalvesAwayFromZeroAndFlagsFailures) {
  const MulDivCase& k = GetParam();
  EXPECT_EQ(MulDiv(k.a, k.b, k.c), k.expected) << k.a << " * " << k.b << " / " << k.c;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MulDivTest,
    ::testing::Values(
        // The printing examples: 96 dpi screen to a 300 dpi printer, and 120 dpi to 300.
        MulDivCase{100, 300, 96, 313}, MulDivCase{50, 300, 96, 156}, MulDivCase{3, 300, 120, 8},
        // Exact and below-half results.
        MulDivCase{10, 3, 5, 6}, MulDivCase{7, 1, 3, 2}, MulDivCase{5, 1, 2, 3},
        // Negative halves round away from zero too, whichever operand carries the sign.
        MulDivCase{-5, 1, 2, -3}, MulDivCase{5, -1, 2, -3}, MulDivCase{5, 1, -2, -3}, MulDivCase{-5, -1, -2, -3},
        MulDivCase{-7, 1, 3, -2},
        // The intermediate product does not overflow.
        MulDivCase{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, MulDivCase{1 << 20, 1 << 20, 1 << 10, 1 << 30},
        MulDivCase{INT_MIN, 1, 1, INT_MIN},
        // Division by zero and results outside 32 bits give -1.
        MulDivCase{1, 1, 0, -1}, MulDivCase{0, 0, 0, -1}, MulDivCase{INT_MAX, 2, 1, -1},
        MulDivCase{INT_MIN, -1, 1, -1}, MulDivCase{INT_MIN, 2, 1, -1}));

}  // namespace
}  // namespace vcl
