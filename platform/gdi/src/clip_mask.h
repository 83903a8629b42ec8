// Internal: a clip region as one bit per pixel over its extents, so that a clipped line tests each of its pixels
// in constant time however many rectangles the region has, with a coarse summary of every few rows (which columns
// are in the region on any of them, which on all of them), so that a line passes a stretch wholly outside the
// region, or wholly inside it, without testing each pixel. Built once per clip (kept with the DC's clip cache)
// when a line is drawn through a clip of many rectangles: the paint of a container with many opaque children
// cut out of its clip draws all its connectors through one such clip.
#pragma once

#include <pixman.h>

#include <algorithm>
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
    FRight = e.x2;
    FBottom = e.y2;
    BuildGroups();
    FGeneration = generation;
    FValid = true;
  }
  bool ValidFor(unsigned generation) const { return FValid && FGeneration == generation; }

  // How much of a rectangle (columns x0..x1, at most 64 of them, and rows y0..y1, both inclusive and ascending)
  // the region holds, as far as the summary of row groups tells: None and All are certain, Some means the pixels
  // must be tested. What lies outside the extents counts as outside the region, and is left out of the answer.
  enum class TCover { None, Some, All };
  TCover Cover(std::int64_t x0, std::int64_t x1, std::int64_t y0, std::int64_t y1) const {
    y0 = std::max<std::int64_t>(y0, FTop);
    y1 = std::min<std::int64_t>(y1, FBottom - 1);
    x0 = std::max<std::int64_t>(x0, FLeft);
    x1 = std::min<std::int64_t>(x1, FRight - 1);
    if (y0 > y1 || x0 > x1) return TCover::None;
    const std::size_t c0 = std::size_t(x0 - FLeft), c1 = std::size_t(x1 - FLeft);
    const std::size_t w0 = c0 / 64, w1 = c1 / 64;
    // The columns' bits in word w0 and, when they run on, in word w1 = w0 + 1.
    const std::uint64_t m0 = (~std::uint64_t(0) << (c0 % 64)) & (w0 == w1 ? ~std::uint64_t(0) >> (63 - c1 % 64)
                                                                          : ~std::uint64_t(0));
    const std::uint64_t m1 = w0 == w1 ? 0 : ~std::uint64_t(0) >> (63 - c1 % 64);
    std::uint64_t any = 0;
    bool all = true;
    const std::size_t g1 = std::size_t(y1 - FTop) / kGroup;
    for (std::size_t g = std::size_t(y0 - FTop) / kGroup; g <= g1; ++g) {
      const std::uint64_t* anyRow = FAny.data() + g * FWords;
      const std::uint64_t* allRow = FAll.data() + g * FWords;
      any |= (anyRow[w0] & m0) | (m1 ? anyRow[w1] & m1 : 0);
      all = all && (allRow[w0] & m0) == m0 && (!m1 || (allRow[w1] & m1) == m1);
    }
    return any == 0 ? TCover::None : all ? TCover::All : TCover::Some;
  }

  // Whether (x, y), inside the region's extents, lies in the region.
  bool Contains(std::int64_t x, std::int64_t y) const {
    const std::size_t col = std::size_t(x - FLeft);
    return (FBits[std::size_t(y - FTop) * FWords + col / 64] >> (col % 64)) & 1u;
  }

 private:
  static constexpr int kMinRects = 64;
  static constexpr std::size_t kGroup = 8;  // rows summed up together

  // For each group of kGroup rows: the columns in the region on any of its rows, and those on all of them.
  void BuildGroups() {
    const std::size_t rows = std::size_t(FBottom - FTop), groups = (rows + kGroup - 1) / kGroup;
    FAny.assign(groups * FWords, 0);
    FAll.assign(groups * FWords, ~std::uint64_t(0));
    for (std::size_t y = 0; y < rows; ++y) {
      const std::uint64_t* row = FBits.data() + y * FWords;
      std::uint64_t* any = FAny.data() + (y / kGroup) * FWords;
      std::uint64_t* all = FAll.data() + (y / kGroup) * FWords;
      for (std::size_t w = 0; w < FWords; ++w) {
        any[w] |= row[w];
        all[w] &= row[w];
      }
    }
  }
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
  int FLeft = 0, FTop = 0, FRight = 0, FBottom = 0;
  std::size_t FWords = 0;
  std::vector<std::uint64_t> FBits;
  std::vector<std::uint64_t> FAny, FAll;  // per row group, FWords each
};

}  // namespace vcl
