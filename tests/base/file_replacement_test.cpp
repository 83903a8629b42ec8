// Files written whole or not at all: the target changes only on Commit, each replacement has a temporary file of
// its own, and whatever fails leaves no file behind.
#include "base/file_replacement.h"

#include <gtest/gtest.h>

#include <fstream>

#include "scratch_folder.h"

namespace vcl {
namespace {

// Each test works in its own scratch folder and judges the outcome by the target's text, the exact
// message or the names left in the folder, where a stray temporary shows up as an extra name. Text
// goes in through this helper and reaches the target only through Commit; leaving the scope or
// calling Fail discards it. The ASSERT here returns from the helper alone, so a test runs on after
// a failed write.
void WriteText(TFileReplacement& File, const std::string& Text) { ASSERT_TRUE(File.Write(Text.data(), Text.size())); }

TEST(FileReplacement, TwoAtOnceEachKeepTheirOwnTemporaryAndTheLastCommitWins) {
  test::TScratchFolder folder;
  const std::string target = folder.File("chart.csv");
  {
    TFileReplacement first(target);
    TFileReplacement second(target);
    WriteText(first, "first\n");
    WriteText(second, "second\n");
    // The target does not exist yet, so both names are temporaries.
    EXPECT_EQ(folder.Names().size(), 2u) << "one temporary file each";
    second.Commit();
    EXPECT_EQ(folder.Read("chart.csv"), "second\n");
    // The order of the commits decides, not the order of construction: first was made earlier but
    // is committed later.
    first.Commit();
  }
  EXPECT_EQ(folder.Read("chart.csv"), "first\n");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"chart.csv"}) << "no temporary file left";
}

TEST(FileReplacement, DroppedOrFailedLeavesTheTargetAsItWasAndNoTemporary) {
  test::TScratchFolder folder;
  const std::string target = folder.File("chart.csv");
  std::ofstream(target) << "old\n";
  {
    TFileReplacement dropped(target);
    WriteText(dropped, "new\n");
  }
  EXPECT_EQ(folder.Read("chart.csv"), "old\n");
  // This object lives until the end of the test, so the folder check below proves that Fail itself
  // removes the temporary, without waiting for the destructor.
  TFileReplacement failed(target);
  WriteText(failed, "new\n");
  try {
    failed.Fail("the writer gave up");
    ADD_FAILURE() << "Fail did not raise";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(e.Message(), "Cannot write file \"" + target + "\": the writer gave up");
  }
  EXPECT_EQ(folder.Read("chart.csv"), "old\n");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"chart.csv"});
}

TEST(FileReplacement, ATargetThatCannotBeMadeFailsNamingIt) {
  test::TScratchFolder folder;
  const struct {
    std::string Target;
    std::string Message;
  } cases[] = {
      {folder.File("missing/chart.csv"),
       "Cannot create file \"" + folder.File("missing/chart.csv") + "\". No such file or directory"},
      {folder.File(""), "Cannot create file \"" + folder.File("") + "\". Is a directory"},
  };
  for (const auto& c : cases) {
    try {
      TFileReplacement file(c.Target);
      ADD_FAILURE() << c.Target << " was made";
    } catch (const EFCreateError& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
  }
  // The refused targets must not leave the folder "missing" behind either.
  EXPECT_TRUE(folder.Names().empty());
}

}  // namespace
}  // namespace vcl
