// A file written whole or not at all, and the error every file writer of the platform raises. The bytes go to a
// temporary file beside the target (same folder, so the rename cannot cross file systems, and a name of its own,
// so two replacements of one target at once never share it); Commit puts the data on disk and renames it over the
// target; a replacement that ends without Commit removes its temporary file, leaving the target as it was.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "base/sysutils.h"

namespace vcl {

// A file could not be made or written: the message names the file and the cause ("Cannot create file "F". ..."
// when it cannot be made, "Cannot write file "F": ..." when writing or finishing it failed).
class EFCreateError : public Exception {
 public:
  using Exception::Exception;
};

class TFileReplacement {
 public:
  // Raises EFCreateError "Cannot create file "Target". <reason>" when the temporary file cannot be made.
  explicit TFileReplacement(std::string Target);
  ~TFileReplacement();
  TFileReplacement(const TFileReplacement&) = delete;
  TFileReplacement& operator=(const TFileReplacement&) = delete;

  // Appends; false once any write failed (the reason is kept for Commit).
  bool Write(const void* Data, std::size_t Length);
  // Flushes, syncs, closes and renames. Raises EFCreateError "Cannot write file "Target": <reason>" (what the
  // system said) and removes the temporary file.
  void Commit();
  // Fails the replacement: removes the file and raises as Commit does, with the system's reason when a write
  // failed, else `Reason`.
  [[noreturn]] void Fail(const std::string& Reason);

  const std::string& Target() const { return FTarget; }

 private:
  void Discard();

  std::string FTarget;
  std::string FTemporary;
  std::FILE* FFile = nullptr;
  int FError = 0;  // errno of the first failed write
  bool FDone = false;
};

}  // namespace vcl
