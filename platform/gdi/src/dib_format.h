// Internal: device-independent bitmap rows: the layouts of 1, 4, 8, 16, 24 and 32 bits per pixel, the default
// colour tables, and conversion of rows to and from surface pixels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gdi/gdi.h"

namespace vcl {

// Bytes per row: width * bits rounded up to a multiple of 32 bits.
inline std::size_t DibStride(int width, int bitCount) {
  return ((std::size_t(width) * std::size_t(bitCount) + 31) / 32) * 4;
}

inline bool IsDibBitCount(int bitCount) {
  return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
}

// Entries of a DIB's colour table (bitCount <= 8; 0 above), and where the table starts after the header.
inline int DibColorTableSize(const BITMAPINFOHEADER& h) {
  if (h.biBitCount > 8) return 0;
  const int full = 1 << h.biBitCount;
  return h.biClrUsed > 0 && int(h.biClrUsed) < full ? int(h.biClrUsed) : full;
}
inline const RGBQUAD* DibColorTable(const BITMAPINFO* info) {
  return info->bmiHeader.biBitCount <= 8
             ? reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const std::uint8_t*>(info) + info->bmiHeader.biSize)
             : nullptr;
}

// The colour table GetDIBits writes for bitCount <= 8: black and white, the 16 VGA colours, or the 256-colour
// halftone palette (the 20 static system colours around a 6x6x6 colour cube and a grey ramp).
const RGBQUAD* DefaultColorTable(int bitCount);

// Maps pixels to the nearest entry of a colour table (squared RGB distance, first entry on a tie), remembering
// recent answers: pictures hold few distinct colours, so most lookups cost one comparison.
class TNearestColor {
 public:
  TNearestColor(const RGBQUAD* table, int count);
  std::uint8_t Index(std::uint32_t pixel);

 private:
  static constexpr int kCacheSize = 4096;
  const RGBQUAD* FTable;
  int FCount;
  std::uint32_t FKeys[kCacheSize];
  std::uint8_t FValues[kCacheSize];
};

// Writes `width` surface pixels as one DIB row of bitCount bits (bitCount <= 8 goes through `nearest`).
void EncodeDibRow(const std::uint32_t* pixels, int width, int bitCount, TNearestColor* nearest, std::uint8_t* out);

// Reads one DIB row of `width` pixels into surface pixels; `table` of `tableCount` entries for bitCount <= 8
// (indexes past its end read as black).
void DecodeDibRow(const std::uint8_t* row, int width, int bitCount, const RGBQUAD* table, int tableCount,
                  std::uint32_t* pixels);

}  // namespace vcl
