#include "text/text_painter.h"

#include <algorithm>
#include <cstring>

#include "text/font_face.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vcl {

namespace {

// One row of a glyph: dst[k] blended towards pixel by cov[k] / 255. Four pixels at a time where the processor
// allows, skipping blocks with no coverage and storing fully covered ones; the rounding is BlendPixel's.
void BlendRow(std::uint32_t* dst, const std::uint8_t* cov, int w, std::uint32_t pixel) {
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

}  // namespace

TTextPainter::TTextPainter(TSurface& surface, const pixman_region32_t* clip, const TRect* bound)
    : FSurface(surface) {
  TRect area{0, 0, surface.Width(), surface.Height()};
  if (bound) IntersectRect(area, area, *bound);
  pixman_region32_init_rect(&FRegion, area.Left, area.Top, unsigned(std::max(0, area.Width())),
                            unsigned(std::max(0, area.Height())));
  if (clip) pixman_region32_intersect(&FRegion, &FRegion, clip);
  FBoxes = pixman_region32_rectangles(&FRegion, &FCount);
  const pixman_box32_t* e = pixman_region32_extents(&FRegion);
  FExtents = {e->x1, e->y1, e->x2, e->y2};
}

TTextPainter::~TTextPainter() {
  if (!FTouched.IsEmpty()) FSurface.MarkDrawn(FTouched);
  pixman_region32_fini(&FRegion);
}

void TTextPainter::Touch(const TRect& r) {
  if (FTouched.IsEmpty()) {
    FTouched = r;
    return;
  }
  FTouched = {std::min(FTouched.Left, r.Left), std::min(FTouched.Top, r.Top), std::max(FTouched.Right, r.Right),
              std::max(FTouched.Bottom, r.Bottom)};
}

void TTextPainter::FillRect(const TRect& r, std::uint32_t pixel) {
  TRect hit;
  if (!IntersectRect(hit, r, FExtents)) return;
  for (int i = 0; i < FCount; ++i) {
    const pixman_box32_t& b = FBoxes[i];
    if (b.y1 >= hit.Bottom) break;  // bands run top to bottom
    TRect part;
    if (!IntersectRect(part, hit, TRect{b.x1, b.y1, b.x2, b.y2})) continue;
    for (int y = part.Top; y < part.Bottom; ++y) std::fill(FSurface.Row(y) + part.Left, FSurface.Row(y) + part.Right, pixel);
    Touch(part);
  }
}

void TTextPainter::DrawGlyph(const TGlyph& glyph, int x, int y, std::uint32_t pixel) {
  const TRect box = Bounds(x + glyph.Left, y - glyph.Top, glyph.Width, glyph.Height);
  TRect hit;
  if (!IntersectRect(hit, box, FExtents)) return;
  for (int i = 0; i < FCount; ++i) {
    const pixman_box32_t& b = FBoxes[i];
    if (b.y1 >= hit.Bottom) break;
    TRect part;
    if (!IntersectRect(part, hit, TRect{b.x1, b.y1, b.x2, b.y2})) continue;
    const int w = part.Width();
    for (int row = part.Top; row < part.Bottom; ++row) {
      const std::uint8_t* cov = glyph.Coverage.data() + std::size_t(row - box.Top) * std::size_t(glyph.Width) +
                                std::size_t(part.Left - box.Left);
      std::uint32_t* dst = FSurface.Row(row) + part.Left;
      BlendRow(dst, cov, w, pixel);
    }
    Touch(part);
  }
}

}  // namespace vcl
