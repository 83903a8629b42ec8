/*
 * Formats text in two passes, one to measure and one to print, and raises system errors with it.
 */
#include "base/sysutils.h"

#include <cstdarg>
#include <cstdio>
#include <vector>


namespace vcl {

std::string Format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  va_list copy;
  // Measuring uses up its argument list, so the printing pass needs another.
  va_copy(copy, args);
  const int needed = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string out;
  // A negative count, a formatting error, gives an empty string.
  if (needed > 0) {
    std::vector<char> buffer(std::size_t(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), fmt, args);
    out.assign(buffer.data(), std::size_t(needed));
  }
  va_end(args);
  return out;
}

void RaiseLastOSError(int code, const std::string& systemText) {
  if (code == 0) throw EOSError(strings::SUnkOSError, 0);
  throw EOSError(Format(strings::SOSError, code, systemText.c_str()), code);
}

}  // namespace vcl
