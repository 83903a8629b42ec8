// A file written under a name of its own beside the one asked for and put in that one's place only once complete,
// so an export that fails on the way leaves neither a partial file nor a damaged older one.
#pragma once

#include <cstddef>
#include <string>

namespace Velmorin {

// Creates the unfinished file on entry; Commit() puts it in place of FileName. A scope left without Commit removes
// the unfinished file.
class TReplacingFile {
 public:
  // Raises EOSError 'Cannot create file "FileName". <the system's reason>' when the folder takes no new file.
  explicit TReplacingFile(const std::string& FileName);
  ~TReplacingFile();
  TReplacingFile(const TReplacingFile&) = delete;
  TReplacingFile& operator=(const TReplacingFile&) = delete;

  // The unfinished file's name, for writers that open a file by name themselves.
  const std::string& WorkName() const { return FWorkName; }
  // Appends to the unfinished file; false once a write failed (Commit then raises with the reason).
  bool Write(const void* Data, std::size_t Length);
  bool WriteFailed() const { return FError != 0; }
  // Closes the unfinished file and renames it to FileName. Raises EOSError when writing or renaming failed.
  void Commit();

 private:
  [[noreturn]] void Fail(int Error) const;

  std::string FFileName;
  std::string FWorkName;
  int FHandle = -1;
  int FError = 0;
  bool FCommitted = false;
};

}  // namespace Velmorin
