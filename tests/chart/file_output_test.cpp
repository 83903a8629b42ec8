// The program's saves: the file is replaced whole, through a temporary file of the save's own, so nothing else
// beside the file (another save's temporary file, a file of that name) is touched, and a failure names the file.
#include "file_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "base/file_replacement.h"
#include "scratch_folder.h"

namespace Chart {
namespace {

TEST(WholeFile, ReplacesTheFileAndLeavesWhatLiesBesideItAlone) {
  vcl::test::TScratchFolder folder;
  const std::string path = folder.File("chart.csv");
  std::ofstream(path) << "old\n";
  // A name a save might have picked for its temporary file, held by someone else.
  std::ofstream(path + ".saving") << "another save's data\n";
  WriteWholeFile(path, "id,parent,caption\n1,,Board\n");
  EXPECT_EQ(folder.Read("chart.csv"), "id,parent,caption\n1,,Board\n");
  EXPECT_EQ(folder.Read("chart.csv.saving"), "another save's data\n");
  std::vector<std::string> names = folder.Names();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"chart.csv", "chart.csv.saving"}));
}

TEST(WholeFile, AFileThatCannotBeMadeFailsNamingIt) {
  vcl::test::TScratchFolder folder;
  const std::string path = folder.File("missing/chart.csv");
  try {
    WriteWholeFile(path, "id,parent,caption\n");
    ADD_FAILURE() << "the save succeeded";
  } catch (const vcl::EFCreateError& e) {
    EXPECT_EQ(e.Message(), "Cannot create file \"" + path + "\". No such file or directory");
  }
  EXPECT_TRUE(folder.Names().empty());
}

}  // namespace
}  // namespace Chart
