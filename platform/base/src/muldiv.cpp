#include "base/muldiv.h"

#include <cstdint>
#include <limits>

namespace vcl {

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const std::int64_t product = std::int64_t(a) * std::int64_t(b);
  const bool negative = (product < 0) != (c < 0);
  // Work on magnitudes so that the half rounds away from zero on both sides.
  const std::uint64_t num = product < 0 ? std::uint64_t(-product) : std::uint64_t(product);
  const std::uint64_t den = c < 0 ? std::uint64_t(-std::int64_t(c)) : std::uint64_t(c);
  const std::uint64_t rounded = num / den + ((num % den) * 2 >= den ? 1 : 0);
  const std::uint64_t limit = std::uint64_t(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
  if (rounded > limit) return -1;
  return negative ? int(-std::int64_t(rounded)) : int(rounded);
}

int MulDivClamped(int a, int b, int c) {
  if (c == 0) return 0;
  const int result = MulDiv(a, b, c);
  if (result != -1) return result;
  // -1 is either the result itself or the sign of an overflow: the exact quotient tells them apart.
  const long double exact = (long double)a * (long double)b / (long double)c;
  if (exact > (long double)std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (exact < (long double)std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return -1;
}

}  // namespace vcl
