// The rows' meaning: colours by name and number, loops of parents found once each with the row an arrangement
// takes as a root, and the message for each.
#include <gtest/gtest.h>

#include "chart_test_support.h"

namespace Chart::test {
namespace {

TEST(TChartRowsTest, ReadsColoursByNameAndNumber) {
  const struct {
    const char* Text;
    std::optional<vcl::TColor> Color;
  } cases[] = {{"#000000", vcl::RGB(0, 0, 0)},   {"#a0B1c2", vcl::RGB(0xA0, 0xB1, 0xC2)},
               {"red", vcl::clRed},              {"Navy", vcl::clNavy},
               {"clYellow", vcl::clYellow},      {"clBtnFace", vcl::clBtnFace},
               {"#12345", std::nullopt},         {"#1234567", std::nullopt},
               {"#12345g", std::nullopt},        {"", std::nullopt},
               {"redd", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(ParseColor(c.Text), c.Color) << c.Text;
}

TEST(TChartRowsTest, ReportsEachLoopOnceFromItsFirstRow) {
  const TReadResult r = ReadChartText("t.csv", "id,parent,caption\n"
                                               "r,,Root\n"
                                               "b,c,B\n"
                                               "c,d,C\n"
                                               "d,b,D\n"
                                               "e,d,hangs from the loop\n"
                                               "s,s,itself\n");
  ASSERT_EQ(r.Message, "");
  EXPECT_EQ(r.Loops, (std::vector<std::string>{
                         "t.csv:3:3: the parents form a loop: b -> c -> d -> b; \"b\" is taken as a root",
                         "t.csv:7:3: the parents form a loop: s -> s; \"s\" is taken as a root"}));
}

TEST(TChartRowsTest, FindsNoLoopInAForestOrALongChain) {
  std::vector<TChartRow> rows(200000);
  for (std::size_t i = 1; i < rows.size(); ++i) rows[i].ParentIndex = int(i) - 1;
  EXPECT_TRUE(FindParentLoops(rows).empty());
  rows[0].ParentIndex = int(rows.size()) - 1;  // the chain closed: one loop, from the first row
  const std::vector<std::vector<int>> loops = FindParentLoops(rows);
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_EQ(loops[0].size(), rows.size());
  EXPECT_EQ(loops[0].front(), 0);
  EXPECT_EQ(loops[0][1], int(rows.size()) - 1);
}

}  // namespace
}  // namespace Chart::test
