// TTemporaryValue: the old value comes back on every path, nested changes unwind in reverse order.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "base/scope.h"

namespace vcl {
namespace {

TEST(TTemporaryValueTest, NestedChangesComeBackInReverseOrderAlsoWhenTheScopeRaises) {
  std::string mode = "idle";
  try {
    const TTemporaryValue<std::string> outer(mode, "busy");
    EXPECT_EQ(mode, "busy");
    {
      const TTemporaryValue<std::string> inner(mode, "nested");
      EXPECT_EQ(mode, "nested");
    }
    EXPECT_EQ(mode, "busy");
    const TTemporaryValue<std::string> again(mode, "failing");
    throw std::runtime_error("failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(mode, "idle");
}

TEST(TTemporaryValueTest, AValueChangedInsideTheScopeIsOverwrittenByTheOldOne) {
  int level = 2;
  {
    const TTemporaryValue<int> guard(level, 5);
    level = 9;
  }
  EXPECT_EQ(level, 2);
}

}  // namespace
}  // namespace vcl
