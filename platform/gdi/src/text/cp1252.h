// Bytes of ANSI text are Windows-1252: the Unicode code point each byte stands for.
#pragma once

#include <cstdint>

namespace vcl {

// 0x80-0x9F follow the code page's table (0x80 is the euro sign); every other byte is its Latin-1 code point.
// The five bytes the code page leaves undefined keep their C1 code points, as the platform's converter does.
char32_t Cp1252ToUnicode(std::uint8_t byte);

}  // namespace vcl
