#include "file_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/sysutils.h"

namespace Chart {

namespace {

// The temporary file's descriptor, closed at the end of the scope; the file itself removed unless kept.
class TTemporaryFile {
 public:
  explicit TTemporaryFile(std::string Path) : FPath(std::move(Path)) {
    FFile = ::open(FPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  }
  ~TTemporaryFile() {
    if (FFile >= 0) ::close(FFile);
    if (!FKept) ::unlink(FPath.c_str());
  }
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;

  int Descriptor() const { return FFile; }
  // Closes the file; false (errno set) when the data could not be written out.
  bool Close() {
    const int result = ::close(FFile);
    FFile = -1;
    return result == 0;
  }
  void Keep() { FKept = true; }

 private:
  std::string FPath;
  int FFile = -1;
  bool FKept = false;
};

[[noreturn]] void Fail(const std::string& Path) {
  const int code = errno;
  throw vcl::EOSError("cannot write " + Path + ": " + std::strerror(code), code);
}

}  // namespace

void WriteWholeFile(const std::string& Path, const std::string& Text) {
  const std::string temporary = Path + ".saving";
  TTemporaryFile file(temporary);
  if (file.Descriptor() < 0) Fail(Path);
  for (std::size_t done = 0; done < Text.size();) {
    const ssize_t n = ::write(file.Descriptor(), Text.data() + done, Text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(Path);
    }
    done += std::size_t(n);
  }
  if (::fsync(file.Descriptor()) != 0 || !file.Close()) Fail(Path);
  if (std::rename(temporary.c_str(), Path.c_str()) != 0) Fail(Path);
  file.Keep();
}

}  // namespace Chart
