// Files written whole or not at all (see base/file_replacement.h).
#include "base/file_replacement.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>


namespace vcl {

TFileReplacement::TFileReplacement(std::string Target) : FTarget(std::move(Target)) {
  const std::size_t slash = FTarget.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : FTarget.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? FTarget : FTarget.substr(slash + 1);
  if (FTarget.empty() || name.empty())
    throw EFCreateError(Format("Cannot create file \"%s\". %s", FTarget.c_str(), std::strerror(EISDIR)));
  std::string pattern = folder + "." + name + ".XXXXXX";
  errno = 0;
  const int fd = mkstemp(pattern.data());
  if (fd < 0) throw EFCreateError(Format("Cannot create file \"%s\". %s", FTarget.c_str(), std::strerror(errno)));
  FTemporary = pattern;
  // mkstemp makes the file private (0600); the finished file gets the permissions a new file gets.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  FFile = fdopen(fd, "wb");
  if (!FFile) {
    const int why = errno;
    close(fd);
    unlink(FTemporary.c_str());
    throw EFCreateError(Format("Cannot create file \"%s\". %s", FTarget.c_str(), std::strerror(why)));
  }
}

TFileReplacement::~TFileReplacement() {
  if (!FDone) Discard();
}

void TFileReplacement::Discard() {
  FDone = true;
  if (FFile) std::fclose(FFile);
  FFile = nullptr;
  unlink(FTemporary.c_str());
}

bool TFileReplacement::Write(const void* Data, std::size_t Length) {
  if (FError || !FFile) return false;
  if (Length > 0 && std::fwrite(Data, 1, Length, FFile) != Length) {
    FError = errno ? errno : EIO;
    return false;
  }
  return true;
}

void TFileReplacement::Fail(const std::string& Reason) {
  Discard();
  // A write that failed says the system's reason, which is closer to the cause than the writer's.
  const std::string why = FError ? std::strerror(FError) : Reason;
  throw EFCreateError(Format("Cannot write file \"%s\": %s", FTarget.c_str(), why.c_str()));
}

void TFileReplacement::Commit() {
  if (FDone) return;
  if (FError) Fail(std::strerror(FError));
  errno = 0;
  // On disk before the rename: otherwise a crash soon after could leave the target renamed but empty.
  const bool flushed = std::fflush(FFile) == 0 && fsync(fileno(FFile)) == 0;
  int why = errno;
  const bool closed = std::fclose(FFile) == 0;
  if (!closed && flushed) why = errno;
  FFile = nullptr;
  if (!flushed || !closed) Fail(std::strerror(why ? why : EIO));
  if (std::rename(FTemporary.c_str(), FTarget.c_str()) != 0) Fail(std::strerror(errno));
  FDone = true;
}

}  // namespace vcl
