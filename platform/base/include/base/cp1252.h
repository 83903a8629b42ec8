// The platform's ANSI text is Windows-1252: the Unicode code point each byte stands for, and back. Text drawing maps
// bytes to the fonts' characters through it; programs reading UTF-8 put their text into ANSI strings through it.
#pragma once

#include <cstdint>

namespace vcl {

// 0x80-0x9F follow the code page's table (0x80 is the euro sign); every other byte is its Latin-1 code point.
// The five bytes the code page leaves undefined keep their C1 code points, as the platform's converter does.
char32_t Cp1252ToUnicode(std::uint8_t byte);
// The byte standing for Code, or -1 when the code page has none.
int UnicodeToCp1252(char32_t Code);

}  // namespace vcl
