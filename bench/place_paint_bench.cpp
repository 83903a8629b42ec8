// A paint of the hierarchy place (what one WM_PAINT does: background, connectors with the boxes clipped out, the
// members on top) on the headless display, beside references drawing the same picture in the same run:
//   cairo: a careful cairo program on an image surface of the viewport: boxes and connectors whose bounding box
//          misses the viewport are skipped, every connector is stroked on its own (cairo's fast path for a
//          single unantialiased line), then every visible box (face, caption, raised frame);
//   floor: plain stores of the pixels the picture needs (the erase, each visible box's rows, each connector pixel
//          that shows outside the boxes, once), listed beforehand: the physical limit (pixel_floor.h);
//   fill:  a memset of the client area.
// Scenes: the demo's place; random trees (each member's parent a random earlier one, positions random over
// 8000 x 6000) and tree layouts (children in rows under their parents, short connectors, as hierarchies are
// drawn) at 1,000, 10,000 and 100,000 members in a 1920 x 1080 viewport; the demo with 10,000 members outside the
// viewport, without and with connectors to random other off-screen members.
//
// Prints a table of the medians and of the goals with the measured ratio and met or missed.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cairo_scene.h"
#include "headless_bench_main.h"
#include "pixel_floor.h"
#include "place_scenes.h"
#include "controls/application.h"
#include "controls/forms.h"
#include "gdi/gdi.h"
#include "gdi/gdi_internal.h"
#include "window/headless.h"
#include "window/winapi.h"
#include "window/window_system.h"

namespace {

using namespace vcl;
using Velmorin::THierarchyMember;
using Velmorin::THierarchyPlace;

using namespace velmorin_bench;

// The same scene through cairo on an image surface of the viewport, as a careful cairo program draws it:
// background, each connector that may show stroked on its own, then each box in view (face, centred caption,
// raised frame) over them; pixel-exact rectangles and lines.
class TCairoScene {
 public:
  explicit TCairoScene(const TLayout& Layout) : FLayout(Layout), FConnectors(Connectors(Layout)) {
    FSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Layout.ViewWidth, Layout.ViewHeight);
    FCr = cairo_create(FSurface);
    if (FFont.Ok()) FExtents = FFont.Select(FCr);
    cairo_set_antialias(FCr, CAIRO_ANTIALIAS_NONE);
  }
  ~TCairoScene() {
    cairo_destroy(FCr);
    cairo_surface_destroy(FSurface);
  }
  TCairoScene(const TCairoScene&) = delete;
  TCairoScene& operator=(const TCairoScene&) = delete;
  bool Ok() const { return FFont.Ok(); }

  void Paint() {
    DrawCairoScene(FCr, FLayout, FConnectors, FExtents, {});
    cairo_surface_flush(FSurface);
  }

 private:
  TLayout FLayout;
  std::vector<TConnector> FConnectors;
  TCairoSceneFont FFont;
  cairo_surface_t* FSurface;
  cairo_t* FCr;
  cairo_font_extents_t FExtents{};
};

// A memset of the client area, in a buffer as wide as the window.
void FillViewport(std::vector<std::uint32_t>& pixels, int stride, int width, int height) {
  for (int y = 0; y < height; ++y)
    std::memset(pixels.data() + std::size_t(y) * std::size_t(stride), 0xFF, std::size_t(width) * 4);
  benchmark::ClobberMemory();
}

struct TSceneEntry {
  const char* Name;
  TLayout (*Make)();
  bool References;  // also drawn by cairo, the floor and the fill; the off-screen scenes are compared with the demo
};

const TSceneEntry kScenes[] = {
    {"demo", DemoScene, true},
    {"random1000", [] { return RandomScene(1000); }, true},
    {"random10000", [] { return RandomScene(10000); }, true},
    {"random100000", [] { return RandomScene(100000); }, true},
    {"tree1000", [] { return TreeScene(1000); }, true},
    {"tree10000", [] { return TreeScene(10000); }, true},
    {"tree100000", [] { return TreeScene(100000); }, true},
    {"demo+10000offscreen", [] { return OffScreenScene(10000, false); }, false},
    {"demo+10000offscreen_lines", [] { return OffScreenScene(10000, true); }, false},
};
enum : int { kDemo, kRandom1k, kRandom10k, kRandom100k, kTree1k, kTree10k, kTree100k, kOffScreen, kOffScreenLines };
constexpr int kSceneCount = int(sizeof kScenes / sizeof kScenes[0]);
constexpr int kOffScreenCount = 10000;

const TLayout& LayoutOf(int index) {
  static std::map<int, TLayout> layouts;
  auto it = layouts.find(index);
  if (it == layouts.end()) it = layouts.emplace(index, kScenes[index].Make()).first;
  return it->second;
}

// Scenes are built once and kept: building the members is not what is measured here. Freed before the platform's
// own teardown at exit (FreePlaceScenes).
std::map<int, std::unique_ptr<TPlaceScene>>& PlaceScenes() {
  static std::map<int, std::unique_ptr<TPlaceScene>> scenes;
  return scenes;
}
TPlaceScene& PlaceScene(int index) {
  auto& s = PlaceScenes()[index];
  if (!s) s = std::make_unique<TPlaceScene>(LayoutOf(index));
  return *s;
}
void FreePlaceScenes() { PlaceScenes().clear(); }

// Out of line, so a profiler can collect exactly the paints (valgrind --toggle-collect='*PaintPlace*').
[[gnu::noinline]] void PaintPlace(TPlaceScene& place) { place.Paint(); }

void BM_Place(benchmark::State& state, int scene) {
  TPlaceScene& place = PlaceScene(scene);
  for (auto _ : state) PaintPlace(place);
  state.counters["members"] = double(LayoutOf(scene).Boxes.size());
  state.counters["in_view"] = double(InView(LayoutOf(scene)));
}

void BM_Cairo(benchmark::State& state, int scene) {
  TCairoScene cairo(LayoutOf(scene));
  if (!cairo.Ok()) {
    state.SkipWithError("cannot open the font file");
    return;
  }
  for (auto _ : state) cairo.Paint();
}

void BM_Floor(benchmark::State& state, int scene) {
  TPixelFloor floor(LayoutOf(scene));
  for (auto _ : state) floor.Paint();
  state.counters["line_pixels"] = double(floor.LinePixels());
}

void BM_Fill(benchmark::State& state, int scene) {
  const TLayout& layout = LayoutOf(scene);
  const int stride = layout.ViewWidth + 20;
  std::vector<std::uint32_t> pixels(std::size_t(stride) * std::size_t(layout.ViewHeight + 20));
  for (auto _ : state) FillViewport(pixels, stride, layout.ViewWidth, layout.ViewHeight);
}

std::string RunName(const char* function, int scene) { return std::string(function) + "/" + kScenes[scene].Name; }

// Each scene under its own name; medians of seven repetitions are compared.
void RegisterAll() {
  constexpr int kRepetitions = 7;
  for (int i = 0; i < kSceneCount; ++i) {
    benchmark::RegisterBenchmark(RunName("BM_Place", i).c_str(), BM_Place, i)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly();
    if (!kScenes[i].References) continue;
    using TFn = void (*)(benchmark::State&, int);
    for (auto [name, fn] : {std::pair<const char*, TFn>{"BM_Cairo", BM_Cairo}, {"BM_Floor", BM_Floor},
                            {"BM_Fill", BM_Fill}})
      benchmark::RegisterBenchmark(RunName(name, i).c_str(), fn, i)->Repetitions(kRepetitions)->ReportAggregatesOnly();
  }
}

// The scenes' medians beside their references, then the goals against the references of the same run.
void Summary(const TGoalReporter& report) {
  const auto find = [&](const char* fn, int scene) { return report.Median(RunName(fn, scene)); };
  TGoalReporter::Head("scene: place against each reference (medians)");
  for (int i = 0; i < kSceneCount; ++i) {
    if (!kScenes[i].References) continue;
    const double place = find("BM_Place", i);
    const int inView = InView(LayoutOf(i));
    const std::string scene = kScenes[i].Name;
    for (auto [reference, name] : {std::pair{"BM_Cairo", "fair cairo"}, {"BM_Floor", "pixel floor"},
                                   {"BM_Fill", "memset of the client"}})
      TGoalReporter::Row({scene + ": place / " + name, place, find(reference, i), std::nullopt});
    TGoalReporter::Row({scene + ": place per element in view (" + std::to_string(inView) + ")",
                        inView > 0 ? place / inView : TGoalReporter::kNotRun, std::nullopt, std::nullopt});
  }
  TGoalReporter::Head("goals");
  for (auto [what, fn, reference, scene, limit] :
       {std::tuple{"demo place / memset of its client area", "BM_Place", "BM_Fill", kDemo, 3.0},
        {"random 10,000 / fair cairo", "BM_Place", "BM_Cairo", kRandom10k, 0.4},
        {"random 10,000 / pixel floor", "BM_Place", "BM_Floor", kRandom10k, 2.0},
        {"tree 10,000 / fair cairo", "BM_Place", "BM_Cairo", kTree10k, 0.3},
        {"tree 100,000 / fair cairo", "BM_Place", "BM_Cairo", kTree100k, 0.3}})
    TGoalReporter::Row({what, find(fn, scene), find(reference, scene), limit});
  for (auto [name, small, large] : {std::tuple{"per element in view, tree 100k / 1k", kTree1k, kTree100k},
                                    {"per element in view, random 100k / 1k", kRandom1k, kRandom100k}})
    TGoalReporter::Row({name, find("BM_Place", large) / InView(LayoutOf(large)),
                        find("BM_Place", small) / InView(LayoutOf(small)), 1.5});
  // What one member outside the view adds to the demo's paint.
  const double demo = find("BM_Place", kDemo);
  for (int i : {kOffScreen, kOffScreenLines})
    TGoalReporter::Row({i == kOffScreen ? "off-screen member, box only" : "off-screen member + connector",
                        (find("BM_Place", i) - demo) / kOffScreenCount, std::nullopt, 50});
}

}  // namespace

int main(int argc, char** argv) {
  return RunOnHeadlessDisplay(argc, argv, Summary, RegisterAll, FreePlaceScenes);
}
