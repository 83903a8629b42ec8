#include "text/blend_rows.h"

#include <cstring>

#include "text/text_painter.h"

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vcl {

namespace {

// One row of coverage: dst[k] blended towards pixel by cov[k] / 255, with BlendPixel's rounding. Blocks with no
// coverage are skipped and fully covered ones stored; every pixel comes out the same whichever width of block
// handles it, so a row may be cut into blocks anywhere.
void BlendRowNarrow(std::uint32_t* dst, const std::uint8_t* cov, int w, std::uint32_t pixel) {
  int k = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(255);
  const __m128i half = _mm_set1_epi16(128);
  const __m128i src = _mm_unpacklo_epi8(_mm_set1_epi32(int(pixel)), zero);  // two pixels, 16 bits a channel
  const __m128i solid = _mm_set1_epi32(int(pixel));
  for (; k + 4 <= w; k += 4) {
    std::uint32_t block;
    std::memcpy(&block, cov + k, 4);
    if (block == 0) continue;
    if (block == 0xFFFFFFFFu) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k), solid);
      continue;
    }
    // Each coverage byte spread over the four channels of its pixel, as 16-bit lanes.
    __m128i a = _mm_cvtsi32_si128(int(block));
    a = _mm_unpacklo_epi8(a, a);        // a0 a0 a1 a1 a2 a2 a3 a3
    a = _mm_unpacklo_epi16(a, a);       // a0 x4, a1 x4, a2 x4, a3 x4 (bytes)
    const __m128i aLo = _mm_unpacklo_epi8(a, zero);
    const __m128i aHi = _mm_unpackhi_epi8(a, zero);
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + k));
    auto blend = [&](__m128i d16, __m128i a16) {
      __m128i t = _mm_add_epi16(_mm_mullo_epi16(src, a16), _mm_mullo_epi16(d16, _mm_sub_epi16(full, a16)));
      t = _mm_add_epi16(t, half);
      return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    const __m128i lo = blend(_mm_unpacklo_epi8(d, zero), aLo);
    const __m128i hi = blend(_mm_unpackhi_epi8(d, zero), aHi);
    // The unused top byte comes out as the blend of the two top bytes; keep the surface's zero there.
    __m128i out = _mm_packus_epi16(lo, hi);
    out = _mm_and_si128(out, _mm_set1_epi32(0x00FFFFFF));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k), out);
  }
#endif
  for (; k < w; ++k) {
    const unsigned a = cov[k];
    if (a != 0) dst[k] = a == 255 ? pixel : BlendPixel(dst[k], pixel, a);
  }
}

#if defined(__x86_64__)
// Channels of d16 blended towards src16 by a16 / 255 (16-bit lanes), as BlendPixel rounds.
__attribute__((target("avx2"), always_inline)) inline __m256i Blend16Avx2(__m256i src16, __m256i d16, __m256i a16) {
  const __m256i full = _mm256_set1_epi16(255);
  __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(src16, a16), _mm256_mullo_epi16(d16, _mm256_sub_epi16(full, a16)));
  t = _mm256_add_epi16(t, _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

// Eight pixels at a time (a composed line's rows are wide), the rest narrow; the arithmetic is BlendRowNarrow's.
__attribute__((target("avx2"))) void BlendRowsAvx2(std::uint32_t* dst, std::ptrdiff_t stride,
                                                   const std::uint8_t* cov, std::ptrdiff_t covStride, int w,
                                                   int rows, std::uint32_t pixel) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i src = _mm256_unpacklo_epi8(_mm256_set1_epi32(int(pixel)), zero);
  const __m256i solid = _mm256_set1_epi32(int(pixel));
  const __m256i low24 = _mm256_set1_epi32(0x00FFFFFF);
  // Unpacking works within each 128-bit half: the low unpack holds pixels 0, 1 (first half) and 4, 5 (second),
  // the high one 2, 3 and 6, 7; each coverage byte goes to the four 16-bit lanes of its pixel there.
  const __m256i spreadLo = _mm256_setr_epi8(0, -1, 0, -1, 0, -1, 0, -1, 1, -1, 1, -1, 1, -1, 1, -1,  //
                                            4, -1, 4, -1, 4, -1, 4, -1, 5, -1, 5, -1, 5, -1, 5, -1);
  const __m256i spreadHi = _mm256_setr_epi8(2, -1, 2, -1, 2, -1, 2, -1, 3, -1, 3, -1, 3, -1, 3, -1,  //
                                            6, -1, 6, -1, 6, -1, 6, -1, 7, -1, 7, -1, 7, -1, 7, -1);
  for (int row = 0; row < rows; ++row, dst += stride, cov += covStride) {
    int k = 0;
    for (; k + 8 <= w; k += 8) {
      std::uint64_t block;
      std::memcpy(&block, cov + k, 8);
      if (block == 0) continue;
      if (block == ~std::uint64_t(0)) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + k), solid);
        continue;
      }
      const __m256i a = _mm256_set1_epi64x((long long)block);
      const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + k));
      const __m256i lo = Blend16Avx2(src, _mm256_unpacklo_epi8(d, zero), _mm256_shuffle_epi8(a, spreadLo));
      const __m256i hi = Blend16Avx2(src, _mm256_unpackhi_epi8(d, zero), _mm256_shuffle_epi8(a, spreadHi));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + k), _mm256_and_si256(_mm256_packus_epi16(lo, hi), low24));
    }
    if (k < w) BlendRowNarrow(dst + k, cov + k, w - k, pixel);
  }
}
#endif

}  // namespace

void BlendRows(std::uint32_t* dst, std::ptrdiff_t stride, const std::uint8_t* cov, std::ptrdiff_t covStride, int w,
               int rows, std::uint32_t pixel) {
#if defined(__x86_64__)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2 && w >= 8) {
    BlendRowsAvx2(dst, stride, cov, covStride, w, rows, pixel);
    return;
  }
#endif
  for (int row = 0; row < rows; ++row, dst += stride, cov += covStride) BlendRowNarrow(dst, cov, w, pixel);
}

#if defined(__x86_64__)
namespace {

// Rows at least eight pixels wide: eight at a time, the tail as the last eight (overlapping the ones before).
__attribute__((target("avx2"))) bool AreaIsAvx2(const std::uint32_t* p, std::ptrdiff_t stride, int w, int rows,
                                                std::uint32_t colour) {
  const __m256i c = _mm256_set1_epi32(int(colour));
  for (int row = 0; row < rows; ++row, p += stride) {
    __m256i same = _mm256_cmpeq_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + w - 8)), c);
    for (int k = 0; k + 8 <= w; k += 8)
      same = _mm256_and_si256(same, _mm256_cmpeq_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + k)), c));
    if (_mm256_movemask_epi8(same) != -1) return false;
  }
  return true;
}

__attribute__((target("avx2"))) void CopyRowsAvx2(std::uint32_t* dst, std::ptrdiff_t stride, const std::uint32_t* src,
                                                  std::ptrdiff_t srcStride, int w, int rows) {
  for (int row = 0; row < rows; ++row, dst += stride, src += srcStride) {
    for (int k = 0; k + 8 <= w; k += 8)
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + k),
                          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + k)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + w - 8),
                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + w - 8)));
  }
}

}  // namespace
#endif

bool AreaIs(const std::uint32_t* p, std::ptrdiff_t stride, int w, int rows, std::uint32_t colour) {
#if defined(__x86_64__)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2 && w >= 8) return AreaIsAvx2(p, stride, w, rows, colour);
#endif
  for (int row = 0; row < rows; ++row, p += stride)
    for (int k = 0; k < w; ++k)
      if (p[k] != colour) return false;
  return true;
}

void CopyRows(std::uint32_t* dst, std::ptrdiff_t stride, const std::uint32_t* src, std::ptrdiff_t srcStride, int w,
              int rows) {
#if defined(__x86_64__)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2 && w >= 8) {
    CopyRowsAvx2(dst, stride, src, srcStride, w, rows);
    return;
  }
#endif
  for (int row = 0; row < rows; ++row, dst += stride, src += srcStride)
    std::memcpy(dst, src, std::size_t(w) * sizeof(std::uint32_t));
}

}  // namespace vcl
