#include "ansi_text.h"

namespace Chart {

namespace {

// The code points of Windows-1252's bytes 0x80-0x9F; the five the code page leaves undefined keep their C1 code
// points, as the platform's own conversion does.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char ToAnsi(char32_t Code) {
  if (Code < 0x80 || (Code >= 0xA0 && Code <= 0xFF)) return char(Code);
  for (int i = 0; i < 32; ++i) {
    if (kHighControls[i] == Code) return char(0x80 + i);
  }
  return '?';
}

}  // namespace

std::string Utf8ToAnsi(const std::string& Utf8) {
  std::string out;
  out.reserve(Utf8.size());
  for (std::size_t i = 0; i < Utf8.size();) {
    const auto c = static_cast<unsigned char>(Utf8[i]);
    const std::size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    if (length == 0 || i + length > Utf8.size()) {
      out += '?';
      ++i;
      continue;
    }
    char32_t code = length == 1 ? c : c & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(Utf8[i + k]) & 0x3F);
    out += ToAnsi(code);
    i += length;
  }
  return out;
}

}  // namespace Chart
