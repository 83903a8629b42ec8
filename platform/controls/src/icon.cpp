// Decoding the application icon: the first image of an ICO file, a DIB of 1, 4, 8, 24 or 32 bits per pixel
// followed by its 1-bit transparency (AND) mask, both stored bottom row first.
#include <cstdint>
#include <cstring>

#include "controls/icon_decoder.h"

namespace vcl {

namespace {
// Turns the first image of an ICO file into 32-bit pixels, top row first, with alpha in the
// highest byte. DecodeIcon checks the directory entry, the DIB header and the sizes before it
// writes to Image, so a refused file leaves Image unchanged. One pass reads the colours, and a
// second applies the mask if no pixel had alpha of its own.
std::uint32_t U16(const unsigned char* p) { return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8); }
std::uint32_t U32(const unsigned char* p) { return U16(p) | (U16(p + 2) << 16); }
}  // namespace

bool DecodeIcon(const unsigned char* Data, std::size_t Size, TApplication::TIconImage& Image) {
  if (!Data || Size < 6 + 16) return false;
  if (U16(Data) != 0 || U16(Data + 2) != 1 || U16(Data + 4) < 1) return false;
  const unsigned char* entry = Data + 6;
  const std::size_t bytes = U32(entry + 8), offset = U32(entry + 12);
  // Testing offset first keeps Size - offset from wrapping, and subtracting avoids an overflow in
  // offset + bytes. A DIB header takes at least 40 bytes.
  if (offset > Size || bytes > Size - offset || bytes < 40) return false;
  const unsigned char* dib = Data + offset;
  const std::uint32_t headerSize = U32(dib);
  const int width = int(std::int32_t(U32(dib + 4)));
  const int height = int(std::int32_t(U32(dib + 8))) / 2;  // the XOR image and the mask are stacked
  const int bpp = int(U16(dib + 14));
  const std::uint32_t compression = U32(dib + 16);
  if (headerSize < 40 || headerSize > bytes || compression != 0 || width <= 0 || height <= 0 || width > 256 ||
      height > 256)
    return false;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;
  std::size_t colors = 0;
  if (bpp <= 8) {
    colors = U32(dib + 32);
    // Zero stands for a full palette, and a larger count is cut to it: 16 entries at 4 bits.
    if (colors == 0 || colors > (std::size_t(1) << bpp)) colors = std::size_t(1) << bpp;
  }
  const unsigned char* palette = dib + headerSize;
  const unsigned char* xorBits = palette + colors * 4;
  // Rows are padded to 32 bits: 5 pixels of 24 bits are 120 bits, stored in 16 bytes.
  const std::size_t xorStride = ((std::size_t(width) * std::size_t(bpp) + 31) / 32) * 4;
  const std::size_t andStride = ((std::size_t(width) + 31) / 32) * 4;
  const unsigned char* andBits = xorBits + xorStride * std::size_t(height);
  // A mask that is cut off is ignored, while missing colour rows are refused.
  const bool hasMask = andBits + andStride * std::size_t(height) <= dib + bytes;
  if (xorBits + xorStride * std::size_t(height) > dib + bytes) return false;

  Image.Width = width;
  Image.Height = height;
  Image.Pixels.assign(std::size_t(width) * std::size_t(height), 0);
  bool anyAlpha = false;
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = xorBits + xorStride * std::size_t(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      std::uint32_t b = 0, g = 0, r = 0, a = 255;
      if (bpp <= 8) {
        const std::size_t bit = std::size_t(x) * std::size_t(bpp);
        // The leftmost pixel sits in the highest bits: at 4 bits, x = 3 starts at bit 12, so it is
        // the low half of byte 1.
        const unsigned index = (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
        if (index < colors) {
          b = palette[index * 4];
          g = palette[index * 4 + 1];
          r = palette[index * 4 + 2];
        }
      } else {
        const unsigned char* p = row + std::size_t(x) * std::size_t(bpp / 8);
        b = p[0];
        g = p[1];
        r = p[2];
        if (bpp == 32) {
          a = p[3];
          anyAlpha = anyAlpha || a != 0;
        }
      }
      Image.Pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  // Without alpha of its own, the mask decides: a set bit is transparent.
  if (bpp == 32 && !anyAlpha) {
    // All-zero alpha would make the whole image invisible, so it is made opaque before the mask is
    // applied.
    for (std::uint32_t& p : Image.Pixels) p |= 0xFF000000u;
  }
  if (hasMask && !anyAlpha) {
    for (int y = 0; y < height; ++y) {
      const unsigned char* row = andBits + andStride * std::size_t(height - 1 - y);
      for (int x = 0; x < width; ++x) {
        if ((row[x / 8] >> (7 - x % 8)) & 1) Image.Pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] &= 0x00FFFFFF;
      }
    }
  }
  return true;
}

}  // namespace vcl
