// A folder of its own for the files one test writes, removed with everything in it when the test ends.
#pragma once

#include <dirent.h>
#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vcl::test {

class TScratchFolder {
 public:
  TScratchFolder() {
    char pattern[] = "/tmp/velmorin-test-XXXXXX";
    FPath = mkdtemp(pattern) ? pattern : "";
  }
  ~TScratchFolder() {
    if (!FPath.empty()) std::system(("rm -rf '" + FPath + "'").c_str());
  }
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;

  std::string File(const std::string& Name) const { return FPath + "/" + Name; }
  // The bytes of the file Name in the folder (empty when there is none).
  std::string Read(const std::string& Name) const {
    std::ifstream in(File(Name), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // The names in the folder (temporary files too), in no particular order.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    if (DIR* d = opendir(FPath.c_str())) {
      while (dirent* e = readdir(d))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
      closedir(d);
    }
    return names;
  }

 private:
  std::string FPath;
};

}  // namespace vcl::test
