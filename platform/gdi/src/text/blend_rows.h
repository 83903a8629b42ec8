// The text's innermost loops: rows of coverage (0 none, 255 full) blended towards one colour onto rows of pixels,
// each pixel as BlendPixel (text_painter.h) gives it, with the widest blocks the processor has; and the test
// for a plain background.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vcl {

// `rows` rows of `w` pixels from dst (rows `stride` pixels apart) blended towards `pixel` by the coverage from
// cov (rows `covStride` bytes apart).
void BlendRows(std::uint32_t* dst, std::ptrdiff_t stride, const std::uint8_t* cov, std::ptrdiff_t covStride, int w,
               int rows, std::uint32_t pixel);

// Whether the n pixels from p all equal `colour`.
bool AllPixelsAre(const std::uint32_t* p, int n, std::uint32_t colour);

}  // namespace vcl
