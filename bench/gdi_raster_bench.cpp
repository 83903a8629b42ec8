// The raster part of the drawing service against references measured in the same run:
//   fill: FillRect of 497 x 273 on a surface DC vs std::fill_n of as many pixels, and vs memset of as many bytes
//         (the memory limit); target <= 1.2
//   lines: 10,000 random one-pixel lines on 1920 x 1080 via MoveToEx/LineTo vs cairo stroking the same lines
//          without antialiasing, line width 1, on an image surface; target <= 0.2
//   clipped lines: 1,000 random lines on 1920 x 1080 through a clip with 2,000 random 100 x 24 boxes excluded
//          (about 4,000 rectangles, a paint that left out many opaque boxes) vs the same lines through the plain
//          surface clip; target <= 2. Also the cost of one line lying wholly off the surface with that clip.
//   scale: StretchDIBits of a 530 x 352 snapshot to a 300-per-inch page vs pixman's nearest-filter scaling of
//          the same pixels; target <= 1.5
// The ratios of the best repetitions are printed after the runs.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "goal_reporter.h"
#include "gdi/gdi.h"
#include "gdi/gdi_internal.h"
#include "gdi/surface.h"

namespace {

using namespace vcl;

constexpr int kFillW = 497, kFillH = 273;
constexpr int kScreenW = 1920, kScreenH = 1080;
constexpr int kLines = 10000;

struct TSegment {
  int X0, Y0, X1, Y1;
};

const std::vector<TSegment>& Segments() {
  static const std::vector<TSegment> segments = [] {
    std::mt19937 rng(20240601);
    std::uniform_int_distribution<int> x(0, kScreenW - 1), y(0, kScreenH - 1);
    std::vector<TSegment> out(kLines);
    for (TSegment& s : out) s = {x(rng), y(rng), x(rng), y(rng)};
    return out;
  }();
  return segments;
}

// The best of the repetitions, also when only aggregates are reported.
double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

void BM_FillRect_SurfaceDC(benchmark::State& state) {
  // A surface the size of the area, so that both sides fill the same number of contiguous bytes.
  TSurface surface(kFillW, kFillH);
  HDC dc = CreateSurfaceDC(&surface, {0, 0}, nullptr);
  HBRUSH brush = CreateSolidBrush(0x336699);
  const TRect r = Bounds(0, 0, kFillW, kFillH);
  for (auto _ : state) {
    FillRect(dc, &r, brush);
    benchmark::ClobberMemory();
  }
  surface.TakeDrawnRects();
  state.SetItemsProcessed(state.iterations() * kFillW * kFillH);
  DeleteObject(brush);
  DeleteDC(dc);
}
BENCHMARK(BM_FillRect_SurfaceDC)->Repetitions(5)->ComputeStatistics("min", Min);

void BM_Fill_PlainMemory(benchmark::State& state) {
  std::vector<std::uint32_t> buffer(std::size_t(kFillW) * kFillH);
  for (auto _ : state) {
    std::fill_n(buffer.data(), buffer.size(), 0x00663399u);
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kFillW * kFillH);
}
BENCHMARK(BM_Fill_PlainMemory)->Repetitions(5)->ComputeStatistics("min", Min);

// memset of the same bytes: what the C library's tuned store loop reaches, the tighter physical limit.
void BM_Fill_Memset(benchmark::State& state) {
  std::vector<std::uint32_t> buffer(std::size_t(kFillW) * kFillH);
  for (auto _ : state) {
    std::memset(buffer.data(), 0x33, buffer.size() * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kFillW * kFillH);
}
BENCHMARK(BM_Fill_Memset)->Repetitions(5)->ComputeStatistics("min", Min);

void BM_Lines_LineTo(benchmark::State& state) {
  TSurface surface(kScreenW, kScreenH);
  HDC dc = CreateSurfaceDC(&surface, {0, 0}, nullptr);
  for (auto _ : state) {
    for (const TSegment& s : Segments()) {
      MoveToEx(dc, s.X0, s.Y0, nullptr);
      LineTo(dc, s.X1, s.Y1);
    }
    benchmark::ClobberMemory();
  }
  surface.TakeDrawnRects();
  state.SetItemsProcessed(state.iterations() * kLines);
  DeleteDC(dc);
}
BENCHMARK(BM_Lines_LineTo)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", Min);

void BM_Lines_Cairo(benchmark::State& state) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kScreenW, kScreenH);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cr, 1.0);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (auto _ : state) {
    for (const TSegment& s : Segments()) {
      // Pixel centres, so a one-wide stroke covers one pixel across.
      cairo_move_to(cr, s.X0 + 0.5, s.Y0 + 0.5);
      cairo_line_to(cr, s.X1 + 0.5, s.Y1 + 0.5);
      cairo_stroke(cr);
    }
    cairo_surface_flush(surface);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kLines);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_Lines_Cairo)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", Min);

// The lines of the clipped-line cases and the boxes their complex clip leaves out.
constexpr int kClipLines = 1000, kExcludedBoxes = 2000, kBoxW = 100, kBoxH = 24;

const std::vector<TSegment>& ClipSegments() {
  static const std::vector<TSegment> segments = [] {
    std::mt19937 rng(7031);
    std::uniform_int_distribution<int> x(0, kScreenW - 1), y(0, kScreenH - 1);
    std::vector<TSegment> out(kClipLines);
    for (TSegment& s : out) s = {x(rng), y(rng), x(rng), y(rng)};
    return out;
  }();
  return segments;
}

// A surface DC on the screen-sized surface, with the boxes excluded from its clip when `excluded`.
HDC ClipLinesDC(TSurface& surface, bool excluded) {
  HDC dc = CreateSurfaceDC(&surface, {0, 0}, nullptr);
  if (excluded) {
    std::mt19937 rng(1717);
    std::uniform_int_distribution<int> x(-kBoxW / 2, kScreenW - kBoxW / 2), y(-kBoxH / 2, kScreenH - kBoxH / 2);
    for (int i = 0; i < kExcludedBoxes; ++i) {
      const int l = x(rng), t = y(rng);
      ExcludeClipRect(dc, l, t, l + kBoxW, t + kBoxH);
    }
  }
  return dc;
}

void DrawClipLines(benchmark::State& state, bool excluded) {
  TSurface surface(kScreenW, kScreenH);
  HDC dc = ClipLinesDC(surface, excluded);
  HRGN clip = CreateRectRgn(0, 0, 0, 0);
  state.counters["rects"] = GetClipRgn(dc, clip) == 1 ? double(GetRegionRects(clip).size()) : 1.0;
  DeleteObject(clip);
  for (auto _ : state) {
    for (const TSegment& s : ClipSegments()) {
      MoveToEx(dc, s.X0, s.Y0, nullptr);
      LineTo(dc, s.X1, s.Y1);
    }
    benchmark::ClobberMemory();
  }
  surface.TakeDrawnRects();
  state.SetItemsProcessed(state.iterations() * kClipLines);
  DeleteDC(dc);
}

void BM_Lines_ComplexClip(benchmark::State& state) { DrawClipLines(state, true); }
BENCHMARK(BM_Lines_ComplexClip)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ComputeStatistics("min", Min);

void BM_Lines_SimpleClip(benchmark::State& state) { DrawClipLines(state, false); }
BENCHMARK(BM_Lines_SimpleClip)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ComputeStatistics("min", Min);

// One line below the surface, through the complex clip: what a connector scrolled out of view costs.
void BM_Line_OffScreen(benchmark::State& state) {
  TSurface surface(kScreenW, kScreenH);
  HDC dc = ClipLinesDC(surface, true);
  for (auto _ : state) {
    MoveToEx(dc, 100, kScreenH + 40, nullptr);
    LineTo(dc, 900, kScreenH + 300);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  DeleteDC(dc);
}
BENCHMARK(BM_Line_OffScreen)->Unit(benchmark::kNanosecond)->Repetitions(5)->ComputeStatistics("min", Min);

// A place snapshot printed at 300 per inch from a 96-per-inch screen: 530 x 352 -> 1656 x 1100, one
// StretchDIBits from a 32-bit bottom-up DIB, against pixman scaling the same pixels with its nearest filter.
constexpr int kSnapW = 530, kSnapH = 352;
constexpr int kPageW = kSnapW * 300 / 96 + 1, kPageH = kSnapH * 300 / 96 + 1;

std::vector<std::uint32_t> SnapshotPixels() {
  std::vector<std::uint32_t> p(std::size_t(kSnapW) * kSnapH);
  for (int y = 0; y < kSnapH; ++y)
    for (int x = 0; x < kSnapW; ++x) p[std::size_t(y) * kSnapW + x] = std::uint32_t((x * 7) ^ (y * 13)) & 0xFFFFFF;
  return p;
}

void BM_StretchDIBits_Page(benchmark::State& state) {
  const std::vector<std::uint32_t> pixels = SnapshotPixels();
  // Bottom-up rows, as GetDIBits hands them to the printing code.
  std::vector<std::uint32_t> dib(pixels.size());
  for (int y = 0; y < kSnapH; ++y)
    std::copy_n(pixels.data() + std::size_t(kSnapH - 1 - y) * kSnapW, kSnapW, dib.data() + std::size_t(y) * kSnapW);
  BITMAPINFO info{};
  info.bmiHeader.biWidth = kSnapW;
  info.bmiHeader.biHeight = kSnapH;
  info.bmiHeader.biBitCount = 32;
  TSurface page(kPageW, kPageH);
  HDC dc = CreateSurfaceDC(&page, {0, 0}, nullptr);
  for (auto _ : state) {
    StretchDIBits(dc, 0, 0, kPageW, kPageH, 0, 0, kSnapW, kSnapH, dib.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    benchmark::ClobberMemory();
  }
  page.TakeDrawnRects();
  state.SetItemsProcessed(state.iterations() * kPageW * kPageH);
  DeleteDC(dc);
}
BENCHMARK(BM_StretchDIBits_Page)->Repetitions(5)->ComputeStatistics("min", Min);

void BM_Pixman_NearestScale(benchmark::State& state) {
  std::vector<std::uint32_t> pixels = SnapshotPixels();
  std::vector<std::uint32_t> out(std::size_t(kPageW) * kPageH);
  pixman_image_t* src = pixman_image_create_bits(PIXMAN_x8r8g8b8, kSnapW, kSnapH, pixels.data(), kSnapW * 4);
  pixman_image_t* dst = pixman_image_create_bits(PIXMAN_x8r8g8b8, kPageW, kPageH, out.data(), kPageW * 4);
  pixman_transform_t t;
  pixman_transform_init_scale(&t, pixman_double_to_fixed(double(kSnapW) / kPageW),
                              pixman_double_to_fixed(double(kSnapH) / kPageH));
  pixman_image_set_transform(src, &t);
  pixman_image_set_filter(src, PIXMAN_FILTER_NEAREST, nullptr, 0);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, kPageW, kPageH);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPageW * kPageH);
  pixman_image_unref(dst);
  pixman_image_unref(src);
}
BENCHMARK(BM_Pixman_NearestScale)->Repetitions(5)->ComputeStatistics("min", Min);

// The ratios of the best repetitions, so they are not swayed by whatever else the machine was doing during one.
void Summary(const TGoalReporter& report) {
  TGoalReporter::Head("best repetitions");
  for (auto [what, ours, reference, limit] :
       {std::tuple{"fill: FillRect_SurfaceDC / Fill_PlainMemory", "BM_FillRect_SurfaceDC", "BM_Fill_PlainMemory", 1.2},
        {"fill: FillRect_SurfaceDC / Fill_Memset", "BM_FillRect_SurfaceDC", "BM_Fill_Memset", 1.2},
        {"lines: Lines_LineTo / Lines_Cairo", "BM_Lines_LineTo", "BM_Lines_Cairo", 0.2},
        {"clip: Lines_ComplexClip / Lines_SimpleClip", "BM_Lines_ComplexClip", "BM_Lines_SimpleClip", 2.0},
        {"scale: StretchDIBits_Page / Pixman_NearestScale", "BM_StretchDIBits_Page", "BM_Pixman_NearestScale", 1.5}})
    TGoalReporter::Row({what, report.Best(ours), report.Best(reference), limit});
  TGoalReporter::Row({"clip: one off-screen line / a simple-clip line", report.Best("BM_Line_OffScreen"),
                      report.Best("BM_Lines_SimpleClip") / kClipLines, std::nullopt});
}

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv, Summary); }
