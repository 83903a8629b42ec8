#include "file_output.h"

#include "base/file_replacement.h"

namespace Chart {

void WriteWholeFile(const std::string& Path, const std::string& Text) {
  vcl::TFileReplacement file(Path);
  file.Write(Text.data(), Text.size());  // a failed write is reported by Commit
  file.Commit();
}

}  // namespace Chart
