// Internal: a clip region as one bit per pixel over its extents, so that a clipped line tests each of its pixels
// in constant time however many rectangles the region has. Built once per clip (kept with the DC's clip cache)
// when a line is drawn through a clip of many rectangles: the paint of a container with many opaque children
// cut out of its clip draws all its connectors through one such clip.
#pragma once

#include <pixman.h>

#include <cstdint>
#include <vector>

namespace vcl {

class TClipMask {
 public:
  // Worth building: regions of fewer rectangles are walked faster by the band cursor, and a mask of a huge area
  // would cost more memory than it saves.
  static bool WorthBuilding(const pixman_region32_t* region) {
    const pixman_box32_t& e = region->extents;
    const std::int64_t area = std::int64_t(e.x2 - e.x1) * (e.y2 - e.y1);
    return pixman_region32_n_rects(const_cast<pixman_region32_t*>(region)) >= kMinRects && area <= kMaxArea;
  }

  void Build(const pixman_region32_t* region, unsigned generation) {
    const pixman_box32_t& e = region->extents;
    FLeft = e.x1;
    FTop = e.y1;
    FWords = std::size_t((e.x2 - e.x1 + 63) / 64);
    FBits.assign(FWords * std::size_t(e.y2 - e.y1), 0);
    int count = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(region), &count);
    for (int i = 0; i < count; ++i) {
      const pixman_box32_t& b = boxes[i];
      const int x1 = b.x1 - FLeft, x2 = b.x2 - FLeft;
      for (int y = b.y1; y < b.y2; ++y) SetSpan(FBits.data() + std::size_t(y - FTop) * FWords, x1, x2);
    }
    FGeneration = generation;
    FValid = true;
  }
  bool ValidFor(unsigned generation) const { return FValid && FGeneration == generation; }

  // Whether (x, y), inside the region's extents, lies in the region.
  bool Contains(std::int64_t x, std::int64_t y) const {
    const std::size_t col = std::size_t(x - FLeft);
    return (FBits[std::size_t(y - FTop) * FWords + col / 64] >> (col % 64)) & 1u;
  }

 private:
  static constexpr int kMinRects = 64;
  static constexpr std::int64_t kMaxArea = std::int64_t(1) << 24;

  static void SetSpan(std::uint64_t* row, int x1, int x2) {
    const int w1 = x1 / 64, w2 = (x2 - 1) / 64;
    const std::uint64_t first = ~std::uint64_t(0) << (x1 % 64);
    const std::uint64_t last = ~std::uint64_t(0) >> (63 - (x2 - 1) % 64);
    if (w1 == w2) {
      row[w1] |= first & last;
      return;
    }
    row[w1] |= first;
    for (int w = w1 + 1; w < w2; ++w) row[w] = ~std::uint64_t(0);
    row[w2] |= last;
  }

  bool FValid = false;
  unsigned FGeneration = 0;
  int FLeft = 0, FTop = 0;
  std::size_t FWords = 0;
  std::vector<std::uint64_t> FBits;
};

}  // namespace vcl
