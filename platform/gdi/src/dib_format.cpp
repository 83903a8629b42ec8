/*
 * Converts rows of pixels between the surface's 32-bit form, 0x00RRGGBB, and packed DIB rows of 1,
 * 4, 8, 16, 24 or 32 bits. Encoding to 8 bits or fewer asks a TNearestColor for each pixel's table
 * index, and the matcher remembers its answers, so one matcher should serve all rows of an image.
 * Decoding looks indices up in the table passed in. The default tables are built on first use and
 * shared from then on.
 */
#include "dib_format.h"

#include <bit>
#include <cstring>

namespace vcl {

// The 32-bit cases copy whole pixels with memcpy, which gives blue, green, red, zero only in this
// byte order; the 16- and 24-bit cases shift bytes explicitly.
static_assert(std::endian::native == std::endian::little, "surface pixels are read as BGRx bytes");

namespace {

constexpr RGBQUAD Q(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return RGBQUAD{b, g, r, 0}; }

struct TTables {
  RGBQUAD Mono[2] = {Q(0, 0, 0), Q(255, 255, 255)};
  RGBQUAD Vga[16] = {Q(0, 0, 0),       Q(128, 0, 0),   Q(0, 128, 0),   Q(128, 128, 0),
                     Q(0, 0, 128),     Q(128, 0, 128), Q(0, 128, 128), Q(192, 192, 192),
                     Q(128, 128, 128), Q(255, 0, 0),   Q(0, 255, 0),   Q(255, 255, 0),
                     Q(0, 0, 255),     Q(255, 0, 255), Q(0, 255, 255), Q(255, 255, 255)};
  // Filled exactly by the constructor: 10 fixed colours, 6 * 6 * 6 = 216 cube colours, 20 greys
  // and 10 more fixed colours.
  RGBQUAD Halftone[256];

  TTables() {
    const RGBQUAD first[10] = {Q(0, 0, 0),       Q(128, 0, 0),   Q(0, 128, 0),   Q(128, 128, 0),
                               Q(0, 0, 128),     Q(128, 0, 128), Q(0, 128, 128), Q(192, 192, 192),
                               Q(192, 220, 192), Q(166, 202, 240)};
    const RGBQUAD last[10] = {Q(255, 251, 240), Q(160, 160, 164), Q(128, 128, 128), Q(255, 0, 0),
                              Q(0, 255, 0),     Q(255, 255, 0),   Q(0, 0, 255),     Q(255, 0, 255),
                              Q(0, 255, 255),   Q(255, 255, 255)};
    int n = 0;
    for (const RGBQUAD& q : first) Halftone[n++] = q;
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b)
          Halftone[n++] = Q(std::uint8_t(r * 51), std::uint8_t(g * 51), std::uint8_t(b * 51));
    // Greys between the cube's six.
    for (int k = 1; k <= 20; ++k) {
      // k * 255 / 21 rounded to nearest: k = 1 gives 12 and k = 20 gives 243. Black and white, k =
      // 0 and 21, are in the cube already.
      const auto v = std::uint8_t((k * 255 * 2 + 21) / 42);
      Halftone[n++] = Q(v, v, v);
    }
    for (const RGBQUAD& q : last) Halftone[n++] = q;
  }
};

const TTables& Tables() {
  static const TTables tables;
  return tables;
}

inline std::uint32_t QuadToPixel(const RGBQUAD& q) {
  return (std::uint32_t(q.rgbRed) << 16) | (std::uint32_t(q.rgbGreen) << 8) | q.rgbBlue;
}

}  // namespace

// A table has 2^bitCount entries and stays valid until the program ends; null means the depth
// stores colours directly.
const RGBQUAD* DefaultColorTable(int bitCount) {
  switch (bitCount) {
    case 1: return Tables().Mono;
    case 4: return Tables().Vga;
    case 8: return Tables().Halftone;
    default: return nullptr;
  }
}

TNearestColor::TNearestColor(const RGBQUAD* table, int count) : FTable(table), FCount(count) {
  std::memset(FKeys, 0xFF, sizeof FKeys);  // no pixel has its top byte set
  std::memset(FValues, 0, sizeof FValues);
}

std::uint8_t TNearestColor::Index(std::uint32_t pixel) {
  pixel &= 0x00FFFFFF;
  // A multiplicative hash picks one slot per pixel, and a colliding pixel simply replaces the old
  // entry. The mask works only while kCacheSize is a power of two.
  const std::uint32_t slot = ((pixel * 2654435761u) >> 20) & (kCacheSize - 1);
  if (FKeys[slot] == pixel) return FValues[slot];
  const int r = int(pixel >> 16) & 0xFF, g = int(pixel >> 8) & 0xFF, b = int(pixel) & 0xFF;
  int best = 0;
  int bestDistance = 1 << 30;
  for (int i = 0; i < FCount; ++i) {
    const int dr = r - FTable[i].rgbRed, dg = g - FTable[i].rgbGreen, db = b - FTable[i].rgbBlue;
    const int d = dr * dr + dg * dg + db * db;
    // Strictly less, so the lowest index wins a tie: in the halftone table pure red gives 190,
    // from the cube, not its duplicate at 249.
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
      if (d == 0) break;
    }
  }
  FKeys[slot] = pixel;
  FValues[slot] = std::uint8_t(best);
  return std::uint8_t(best);
}

void EncodeDibRow(const std::uint32_t* pixels, int width, int bitCount, TNearestColor* nearest, std::uint8_t* out) {
  switch (bitCount) {
    case 32:
      for (int x = 0; x < width; ++x) {
        const std::uint32_t p = pixels[x] & 0x00FFFFFF;
        std::memcpy(out + 4 * x, &p, 4);
      }
      break;
    case 24:
      for (int x = 0; x < width; ++x) {
        const std::uint32_t p = pixels[x];
        out[3 * x] = std::uint8_t(p);
        out[3 * x + 1] = std::uint8_t(p >> 8);
        out[3 * x + 2] = std::uint8_t(p >> 16);
      }
      break;
    case 16:
      for (int x = 0; x < width; ++x) {
        const std::uint32_t p = pixels[x];
        // Keeps the top five bits of each channel, red highest, bit 15 clear: 0xFF8000 becomes 31,
        // 16, 0, that is 0x7E00.
        const auto v = std::uint16_t(((p >> 19) & 0x1F) << 10 | ((p >> 11) & 0x1F) << 5 | ((p >> 3) & 0x1F));
        out[2 * x] = std::uint8_t(v);
        out[2 * x + 1] = std::uint8_t(v >> 8);
      }
      break;
    case 8:
      for (int x = 0; x < width; ++x) out[x] = nearest->Index(pixels[x]);
      break;
    case 4:
      for (int x = 0; x < width; ++x) {
        const std::uint8_t i = nearest->Index(pixels[x]);
        // The even pixel comes first and assigns the byte, clearing the low half that the odd
        // pixel then ORs into.
        if (x & 1) out[x / 2] |= i;
        else out[x / 2] = std::uint8_t(i << 4);
      }
      break;
    case 1:
      for (int x = 0; x < width; ++x) {
        if ((x & 7) == 0) out[x / 8] = 0;
        if (nearest->Index(pixels[x])) out[x / 8] |= std::uint8_t(0x80 >> (x & 7));
      }
      break;
    default:
      break;
  }
}

void DecodeDibRow(const std::uint8_t* row, int width, int bitCount, const RGBQUAD* table, int tableCount,
                  std::uint32_t* pixels) {
  // An index past the table decodes as black, so a short table is never read beyond its end.
  auto lookup = [&](unsigned i) -> std::uint32_t { return int(i) < tableCount ? QuadToPixel(table[i]) : 0u; };
  switch (bitCount) {
    case 32:
      for (int x = 0; x < width; ++x) {
        std::uint32_t p;
        std::memcpy(&p, row + 4 * x, 4);
        pixels[x] = p & 0x00FFFFFF;
      }
      break;
    case 24:
      for (int x = 0; x < width; ++x)
        pixels[x] = std::uint32_t(row[3 * x]) | std::uint32_t(row[3 * x + 1]) << 8 |
                    std::uint32_t(row[3 * x + 2]) << 16;
      break;
    case 16:
      for (int x = 0; x < width; ++x) {
        const unsigned v = unsigned(row[2 * x]) | unsigned(row[2 * x + 1]) << 8;
        const unsigned r = (v >> 10) & 0x1F, g = (v >> 5) & 0x1F, b = v & 0x1F;
        // Repeats the top three bits below the five, so that 31 widens to 255 and 0 stays 0; 16
        // becomes 132.
        pixels[x] = ((r << 3) | (r >> 2)) << 16 | ((g << 3) | (g >> 2)) << 8 | ((b << 3) | (b >> 2));
      }
      break;
    case 8:
      for (int x = 0; x < width; ++x) pixels[x] = lookup(row[x]);
      break;
    case 4:
      for (int x = 0; x < width; ++x) pixels[x] = lookup((x & 1) ? row[x / 2] & 0x0F : row[x / 2] >> 4);
      break;
    case 1:
      // The leftmost pixel is the highest bit: x = 10 reads bit 5 of the second byte.
      for (int x = 0; x < width; ++x) pixels[x] = lookup((row[x / 8] >> (7 - (x & 7))) & 1);
      break;
    default:
      break;
  }
}

}  // namespace vcl
