// The raster device's innermost pixel loops: solid fills with the widest stores the processor has, and ternary
// raster operations on spans.
#include "raster.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace vcl {

#if defined(__x86_64__)
namespace {

// Rows of a surface start anywhere: one unaligned store covers the head, then the stores are aligned so that
// none of them straddles a cache line, and one unaligned store, overlapping, covers the tail.
__attribute__((target("avx2"))) inline void FillRowAvx2(std::uint32_t* d, int n, __m256i v) {
  // Needs n >= 8, which FillPixelRows ensures: the head and tail stores each write eight whole
  // pixels and would overrun a shorter row.
  std::uint32_t* const end = d + n;
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), v);
  // Moves to the first 32-byte boundary past d, at most eight pixels on and so within what the
  // head store wrote. With d at 0x1004 and n = 20, the head fills pixels 0 to 7, d moves seven
  // pixels to 0x1020, one aligned store fills 7 to 14 and the tail fills 12 to 19.
  d = reinterpret_cast<std::uint32_t*>((reinterpret_cast<std::uintptr_t>(d) + 32) & ~std::uintptr_t(31));
  for (; end - d >= 32; d += 32) {
    _mm256_store_si256(reinterpret_cast<__m256i*>(d), v);
    _mm256_store_si256(reinterpret_cast<__m256i*>(d + 8), v);
    _mm256_store_si256(reinterpret_cast<__m256i*>(d + 16), v);
    _mm256_store_si256(reinterpret_cast<__m256i*>(d + 24), v);
  }
  for (; end - d >= 8; d += 8) _mm256_store_si256(reinterpret_cast<__m256i*>(d), v);
  if (d < end) _mm256_storeu_si256(reinterpret_cast<__m256i*>(end - 8), v);
}

// Must run only after the AVX2 check in FillPixelRows: the target attribute permits these
// instructions whatever processor the build is for.
__attribute__((target("avx2"))) void FillRowsAvx2(std::uint32_t* d, std::ptrdiff_t stride, int n, int rows,
                                                   std::uint32_t value) {
  const __m256i v = _mm256_set1_epi32(int(value));
  for (int y = 0; y < rows; ++y, d += stride) FillRowAvx2(d, n, v);
}

// SSE2 is part of x86-64, so no run-time check is needed. A row of 23 goes as a block of 16, one
// store of 4 and 3 single pixels.
void FillRowsSse2(std::uint32_t* d, std::ptrdiff_t stride, int n, int rows, std::uint32_t value) {
  const __m128i v = _mm_set1_epi32(int(value));
  for (int y = 0; y < rows; ++y, d += stride) {
    std::uint32_t* p = d;
    int left = n;
    for (; left >= 16; left -= 16, p += 16) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 4), v);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 8), v);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 12), v);
    }
    for (; left >= 4; left -= 4, p += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
    for (int i = 0; i < left; ++i) p[i] = value;
  }
}

}  // namespace

// The stride counts pixels, not bytes.
void FillPixelRows(std::uint32_t* d, std::ptrdiff_t stride, int n, int rows, std::uint32_t value) {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (n < 8) {
    for (int y = 0; y < rows; ++y, d += stride)
      for (int i = 0; i < n; ++i) d[i] = value;
    return;
  }
  if (avx2) FillRowsAvx2(d, stride, n, rows, value);
  else FillRowsSse2(d, stride, n, rows, value);
}
#else
void FillPixelRows(std::uint32_t* d, std::ptrdiff_t stride, int n, int rows, std::uint32_t value) {
  for (int y = 0; y < rows; ++y, d += stride) std::fill_n(d, n, value);
}
#endif

void FillPixels(std::uint32_t* d, int n, std::uint32_t value) { FillPixelRows(d, 0, n, 1, value); }

// The code is the operation's truth table, with 0xF0 for the pattern, 0xCC for the source and 0xAA
// for the destination: source XOR destination is 0xCC ^ 0xAA = 0x66. s may be null when the code
// does not read the source.
void ApplyRop3Span(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t pattern, unsigned code) {
  switch (code) {
    case 0xCC: std::memmove(d, s, std::size_t(n) * sizeof *d); break;                   // SRCCOPY
    // A complement also sets bits outside the colour, hence the mask.
    case 0x33: for (int i = 0; i < n; ++i) d[i] = ~s[i] & kPixelMask; break;             // NOTSRCCOPY
    case 0xEE: for (int i = 0; i < n; ++i) d[i] |= s[i]; break;                          // SRCPAINT
    case 0x88: for (int i = 0; i < n; ++i) d[i] &= s[i]; break;                          // SRCAND
    case 0x66: for (int i = 0; i < n; ++i) d[i] ^= s[i]; break;                          // SRCINVERT
    case 0xF0: std::fill_n(d, n, pattern); break;                                        // PATCOPY
    case 0x5A: for (int i = 0; i < n; ++i) d[i] ^= pattern; break;                       // PATINVERT
    case 0x55: for (int i = 0; i < n; ++i) d[i] = ~d[i] & kPixelMask; break;             // DSTINVERT
    case 0x00: std::fill_n(d, n, 0u); break;                                             // BLACKNESS
    case 0xFF: std::fill_n(d, n, kPixelMask); break;                                     // WHITENESS
    case 0xAA: break;                                                                    // destination kept
    default:
      for (int i = 0; i < n; ++i) d[i] = Rop3Pixel(code, pattern, s ? s[i] : 0, d[i]);
      break;
  }
}

}  // namespace vcl
