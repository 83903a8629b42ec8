/*
 * Turns UTF-8 text into Windows-1252, one byte per decoded character, with '?' where the code page
 * has none.
 */
#include "ansi_text.h"

#include "base/cp1252.h"

namespace Chart {

namespace {

char ToAnsi(char32_t Code) {
  const int byte = vcl::UnicodeToCp1252(Code);
  return byte < 0 ? '?' : char(byte);
}

}  // namespace

std::string Utf8ToAnsi(const std::string& Utf8) {
  std::string out;
  out.reserve(Utf8.size());
  for (std::size_t i = 0; i < Utf8.size();) {
    const auto c = static_cast<unsigned char>(Utf8[i]);
    const std::size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    // A stray continuation byte, or a sequence cut off by the end, gives one '?' per byte.
    if (length == 0 || i + length > Utf8.size()) {
      out += '?';
      ++i;
      continue;
    }
    // For E2 82 AC the mask 0x0F leaves 2, and the loop builds 0x20AC.
    char32_t code = length == 1 ? c : c & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(Utf8[i + k]) & 0x3F);
    out += ToAnsi(code);
    i += length;
  }
  return out;
}

}  // namespace Chart
