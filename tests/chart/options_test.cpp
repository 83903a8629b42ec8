// The command line: the batch options, and what is wrong with a bad one.
#include <gtest/gtest.h>

#include "chart_options.h"

namespace Chart::test {
namespace {

// Checks the command line parser and the name of the default export file. ParseOptions returns the
// options together with an error text, which is empty on success, so the tests look at Error
// before they rely on Options.
TEST(TChartOptionsTest, ReadsTheBatchOptions) {
  const TParsedOptions p = ParseOptions({"org.csv", "--export", "out.pdf", "--actual-size", "--arrange"});
  ASSERT_EQ(p.Error, "");
  EXPECT_EQ(p.Options.File, "org.csv");
  EXPECT_EQ(p.Options.ExportFile, "out.pdf");
  EXPECT_EQ(p.Options.Pages, TPageMode::ActualSize);
  EXPECT_TRUE(p.Options.PagesGiven);
  EXPECT_TRUE(p.Options.Arrange);
  EXPECT_TRUE(p.Options.Batch());
  const TParsedOptions print = ParseOptions({"-", "--print"});
  ASSERT_EQ(print.Error, "");
  EXPECT_EQ(print.Options.File, "-");
  EXPECT_TRUE(print.Options.Print);
  // Fit is also the default, so PagesGiven is what tells a typed --fit from no choice at all.
  EXPECT_EQ(print.Options.Pages, TPageMode::Fit);
  EXPECT_FALSE(print.Options.PagesGiven) << "an export without --fit or --actual-size keeps the chart's own page";
  EXPECT_TRUE(ParseOptions({"a.csv", "--export", "a.pdf", "--fit"}).Options.PagesGiven);
  // A file alone, with neither --export nor --print, is not a batch run.
  EXPECT_FALSE(ParseOptions({"org.csv"}).Options.Batch());
  EXPECT_TRUE(ParseOptions({"--help"}).Options.Help);
}

TEST(TChartOptionsTest, SaysWhatIsWrong) {
  const struct {
    std::vector<std::string> Arguments;
    const char* Error;
  } cases[] = {{{}, "no chart file given"},
               {{"a.csv", "--export"}, "--export needs the file to write (OUT.pdf, OUT.svg, OUT.ps or OUT.png)"},
               {{"a.csv", "--print", "--fit", "--actual-size"}, "give one of --fit and --actual-size"},
               {{"a.csv", "--fit"}, "--fit and --actual-size go with --export or --print"},
               {{"a.csv", "--colour"}, "unknown option --colour"},
               {{"a.csv", "b.csv"}, "one chart file at a time (a.csv and b.csv)"}};
  for (const auto& c : cases) EXPECT_EQ(ParseOptions(c.Arguments).Error, c.Error);
}

TEST(TChartOptionsTest, ExportsBesideTheFile) {
  EXPECT_EQ(ExportFileFor("org.csv"), "org.pdf");
  // Only a dot in the last path part can start an extension, and a leading dot, as in .hidden,
  // does not.
  EXPECT_EQ(ExportFileFor("dir.v2/org"), "dir.v2/org.pdf");
  EXPECT_EQ(ExportFileFor("dir/.hidden"), "dir/.hidden.pdf");
  // Standard input has no name to build on, so a fixed one is used.
  EXPECT_EQ(ExportFileFor("-"), "chart.pdf");
}

}  // namespace
}  // namespace Chart::test
