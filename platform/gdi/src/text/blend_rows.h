// The text's innermost loops: rows of coverage (0 none, 255 full) blended towards one colour onto rows of pixels,
// each pixel as BlendPixel (text_painter.h) gives it, with the widest blocks the processor has; the test for a
// plain background and the copy of the pixels kept for it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vcl {

// `rows` rows of `w` pixels from dst (rows `stride` pixels apart) blended towards `pixel` by the coverage from
// cov (rows `covStride` bytes apart).
void BlendRows(std::uint32_t* dst, std::ptrdiff_t stride, const std::uint8_t* cov, std::ptrdiff_t covStride, int w,
               int rows, std::uint32_t pixel);

// Whether every pixel of `rows` rows of `w` from p (rows `stride` apart) is `colour`.
bool AreaIs(const std::uint32_t* p, std::ptrdiff_t stride, int w, int rows, std::uint32_t colour);
// `rows` rows of `w` pixels copied from src (rows `srcStride` apart) to dst (rows `stride` apart).
void CopyRows(std::uint32_t* dst, std::ptrdiff_t stride, const std::uint32_t* src, std::ptrdiff_t srcStride, int w,
              int rows);

}  // namespace vcl
