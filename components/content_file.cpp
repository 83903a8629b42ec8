#include "content_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/sysutils.h"

namespace Velmorin {

namespace {
// The classic text of a file that cannot be made.
constexpr const char* kCreateError = "Cannot create file \"%s\". %s";
}  // namespace

TReplacingFile::TReplacingFile(const std::string& FileName) : FFileName(FileName) {
  // A name no other export is using: the process and a count, tried again while such a file exists.
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100 && FHandle < 0; ++attempt) {
    FWorkName = vcl::Format("%s.part-%d-%u", FileName.c_str(), int(getpid()), ++counter);
    FHandle = open(FWorkName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (FHandle < 0 && errno != EEXIST) break;
  }
  if (FHandle < 0) Fail(errno);
}

TReplacingFile::~TReplacingFile() {
  if (FHandle >= 0) close(FHandle);
  if (!FCommitted) unlink(FWorkName.c_str());
}

bool TReplacingFile::Write(const void* Data, std::size_t Length) {
  const auto* bytes = static_cast<const char*>(Data);
  while (FError == 0 && Length > 0) {
    const ssize_t written = write(FHandle, bytes, Length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      FError = written < 0 ? errno : EIO;
      break;
    }
    bytes += written;
    Length -= std::size_t(written);
  }
  return FError == 0;
}

void TReplacingFile::Commit() {
  if (FError != 0) Fail(FError);
  const int handle = FHandle;
  FHandle = -1;
  // A full disk may show only when the last pieces are flushed.
  if (fsync(handle) != 0 && errno != EINVAL) {
    const int error = errno;
    close(handle);
    Fail(error);
  }
  if (close(handle) != 0) Fail(errno);
  if (std::rename(FWorkName.c_str(), FFileName.c_str()) != 0) Fail(errno);
  FCommitted = true;
}

void TReplacingFile::Fail(int Error) const {
  throw vcl::EOSError(vcl::Format(kCreateError, FFileName.c_str(), std::strerror(Error)), Error);
}

}  // namespace Velmorin
