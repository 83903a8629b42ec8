// The platform draws text as ANSI bytes (Windows-1252, as its fonts' ANSI_CHARSET says), while chart files are
// UTF-8: a caption is converted when it goes onto a member, the file's own text staying as it was for saving.
#pragma once

#include <string>

namespace Chart {

// Utf8 (well-formed UTF-8) as Windows-1252 bytes; a character the code page has no byte for becomes '?'.
std::string Utf8ToAnsi(const std::string& Utf8);

}  // namespace Chart
