// The physical limit of a scene's picture, clipped as the place clips it: the erase of the viewport, each visible
// box's rows, and the connector pixels that show (outside every box, each once), as plain stores worked out
// beforehand. No connector pixel is stored under a box or twice, so a paint with the boxes cut out of its
// connectors' clip cannot store less.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "place_scenes.h"

namespace velmorin_bench {

class TPixelFloor {
 public:
  explicit TPixelFloor(const TLayout& s) : FWidth(s.ViewWidth), FHeight(s.ViewHeight), FStride(s.ViewWidth + 20) {
    FPixels.resize(std::size_t(FStride) * std::size_t(FHeight + 20));
    // What each pixel ends up as: 0 background, 1 a box, 2 a connector outside the boxes.
    std::vector<std::uint8_t> kind(std::size_t(FWidth) * std::size_t(FHeight), 0);
    for (const TBox& b : s.Boxes) {
      if (!BoxInView(s, b)) continue;
      const int l = std::max(b.Left, 0), r = std::min(b.Left + b.Width, FWidth);
      for (int y = std::max(b.Top, 0); y < std::min(b.Top + b.Height, FHeight); ++y) {
        std::memset(&kind[std::size_t(y) * std::size_t(FWidth) + std::size_t(l)], 1, std::size_t(r - l));
        FRuns.push_back({std::size_t(y) * std::size_t(FStride) + std::size_t(l), std::size_t(r - l)});
      }
    }
    for (const TConnector& c : Connectors(s))
      if (ConnectorInView(s, c)) AddLine(kind, c.From, c.To);
    for (int y = 0; y < FHeight; ++y)
      for (int x = 0; x < FWidth; ++x)
        if (kind[std::size_t(y) * std::size_t(FWidth) + std::size_t(x)] == 2)
          FLinePixels.push_back(std::size_t(y) * std::size_t(FStride) + std::size_t(x));
  }
  [[gnu::noinline]] void Paint() {
    std::uint32_t* p = FPixels.data();
    for (int y = 0; y < FHeight; ++y)
      std::memset(p + std::size_t(y) * std::size_t(FStride), 0xFF, std::size_t(FWidth) * 4);
    for (const std::size_t at : FLinePixels) p[at] = 0;
    for (const auto& [at, n] : FRuns) std::memset(p + at, 0xDE, n * 4);
    benchmark::ClobberMemory();
  }
  // The connector pixels that show (outside every box), each counted once.
  std::size_t LinePixels() const { return FLinePixels.size(); }

 private:
  // Marks the pixels of one line inside the viewport that no box covers: the part of the segment in the viewport
  // (parametric clipping), stepped one pixel per major-axis step.
  void AddLine(std::vector<std::uint8_t>& kind, TPoint a, TPoint b) const {
    double t0 = 0, t1 = 1;
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    auto clip = [&](double p, double q) {
      if (p == 0) return q >= 0;
      const double t = q / p;
      if (p < 0) t0 = std::max(t0, t);
      else t1 = std::min(t1, t);
      return t0 <= t1;
    };
    if (!clip(-dx, a.X) || !clip(dx, FWidth - 1 - a.X) || !clip(-dy, a.Y) || !clip(dy, FHeight - 1 - a.Y)) return;
    const double x0 = a.X + t0 * dx, y0 = a.Y + t0 * dy, x1 = a.X + t1 * dx, y1 = a.Y + t1 * dy;
    const int steps = int(std::max(std::abs(x1 - x0), std::abs(y1 - y0)));
    for (int i = 0; i < steps; ++i) {
      const int x = int(std::lround(x0 + (x1 - x0) * i / steps)), y = int(std::lround(y0 + (y1 - y0) * i / steps));
      if (x < 0 || x >= FWidth || y < 0 || y >= FHeight) continue;
      std::uint8_t& k = kind[std::size_t(y) * std::size_t(FWidth) + std::size_t(x)];
      if (k == 0) k = 2;
    }
  }

  int FWidth, FHeight, FStride;
  std::vector<std::uint32_t> FPixels;
  std::vector<std::pair<std::size_t, std::size_t>> FRuns;  // each visible box's rows: start, length
  std::vector<std::size_t> FLinePixels;
};

}  // namespace velmorin_bench
