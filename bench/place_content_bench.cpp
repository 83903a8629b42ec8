// The whole content of a place of 10,000 members saved as a PDF (SaveContentToFile: the place's own paint code
// through the vector device), beside a plain cairo program drawing the same boxes, captions and connectors onto a
// PDF surface of the same page in the same run: all connectors as one path, then each box (face, centred caption
// in the same font file, raised frame). Both write to a file in the same folder; the file sizes are compared too.
//
// Prints a table of the medians with the goals: at most 1.5x cairo's time and 1.5x its file size. The same content
// saved as a PNG (the raster device, at scale 1) is set beside cairo drawing the same scene onto an image surface
// of the same size and writing it with cairo_surface_write_to_png, as a plain cairo program does.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "cairo_scene.h"
#include "controls/screen_mouse.h"
#include "headless_bench_main.h"
#include "place_scenes.h"

namespace {

using namespace vcl;
using namespace velmorin_bench;

constexpr int kMembers = 10000, kColumns = 100;

const TLayout& Layout() {
  static const TLayout layout = GridScene(kMembers, kColumns);
  return layout;
}

TPlaceScene*& KeptScene() {
  static TPlaceScene* scene = nullptr;
  return scene;
}
TPlaceScene& Scene() {
  if (!KeptScene()) KeptScene() = new TPlaceScene(Layout());
  return *KeptScene();
}

// Where both write: a folder of this run's own.
const std::string& Folder() {
  static const std::string folder = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/velmorin-content-bench-XXXXXX";
    return std::string(mkdtemp(pattern.data()) ? pattern : std::string("/tmp"));
  }();
  return folder;
}

double FileSize(const std::string& Name) {
  struct stat st {};
  return stat(Name.c_str(), &st) == 0 ? double(st.st_size) : 0;
}

// SaveContentToFile to the file Name of the run's folder.
void SaveContent(benchmark::State& state, const char* Name) {
  TPlaceScene& scene = Scene();
  const std::string file = Folder() + "/" + Name;
  try {
    for (auto _ : state) scene.Place().SaveContentToFile(file);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  state.counters["bytes"] = FileSize(file);
  state.counters["members"] = double(Layout().Boxes.size());
}

void BM_ContentPdf(benchmark::State& state) { SaveContent(state, "content.pdf"); }
void BM_ContentPng(benchmark::State& state) { SaveContent(state, "content.png"); }

// The members' box: the page of the export.
TRect MembersBox(const TLayout& Layout) {
  TRect box = Rect(Layout.Boxes[0].Left, Layout.Boxes[0].Top, 0, 0);
  for (const TBox& b : Layout.Boxes) {
    box.Left = std::min(box.Left, b.Left);
    box.Top = std::min(box.Top, b.Top);
    box.Right = std::max(box.Right, b.Left + b.Width);
    box.Bottom = std::max(box.Bottom, b.Top + b.Height);
  }
  return box;
}

// cairo drawing the same scene: onto a PDF surface of the export's page (the members' box at a screen pixel of
// 1/PixelsPerInch inch), or onto a white image surface of the members' box written as a PNG.
void MeasureCairo(benchmark::State& state, bool Png) {
  const TLayout& layout = Layout();
  const std::vector<TConnector> lines = Connectors(layout);
  const TRect box = MembersBox(layout);
  const double point = Png ? 1.0 : 72.0 / Screen->PixelsPerInch();
  const TCairoSceneFont font;
  if (!font.Ok()) {
    state.SkipWithError("cannot open the font file");
    return;
  }
  const std::string file = Folder() + (Png ? "/cairo.png" : "/cairo.pdf");
  for (auto _ : state) {
    cairo_surface_t* surface =
        Png ? cairo_image_surface_create(CAIRO_FORMAT_RGB24, box.Width(), box.Height())
            : cairo_pdf_surface_create(file.c_str(), box.Width() * point, box.Height() * point);
    cairo_t* cr = cairo_create(surface);
    if (Png) {
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_paint(cr);
    }
    cairo_scale(cr, point, point);
    cairo_translate(cr, -box.Left, -box.Top);
    const cairo_font_extents_t extents = font.Select(cr);
    DrawCairoScene(cr, layout, lines, extents, {false, true});
    cairo_destroy(cr);
    if (!Png) {
      cairo_surface_finish(surface);
    } else if (cairo_surface_write_to_png(surface, file.c_str()) != CAIRO_STATUS_SUCCESS) {
      state.SkipWithError("cairo wrote no PNG");
    }
    cairo_surface_destroy(surface);
  }
  state.counters["bytes"] = FileSize(file);
}

void BM_CairoPdf(benchmark::State& state) { MeasureCairo(state, false); }
void BM_CairoPng(benchmark::State& state) { MeasureCairo(state, true); }

void Summary(const TGoalReporter& r) {
  TGoalReporter::Head("10,000 members' content to PDF");
  TGoalReporter::Row({"time: SaveContentToFile / cairo", r.Median("BM_ContentPdf") / 1e6,
                      r.Median("BM_CairoPdf") / 1e6, 1.5, "ms"});
  TGoalReporter::Row({"file size: SaveContentToFile / cairo", r.Counter("BM_ContentPdf", "bytes"),
                      r.Counter("BM_CairoPdf", "bytes"), 1.5, "bytes"});
  TGoalReporter::Head("10,000 members' content to PNG");
  TGoalReporter::Row({"time: SaveContentToFile / cairo", r.Median("BM_ContentPng") / 1e6,
                      r.Median("BM_CairoPng") / 1e6, {}, "ms"});
  TGoalReporter::Row({"file size: SaveContentToFile / cairo", r.Counter("BM_ContentPng", "bytes"),
                      r.Counter("BM_CairoPng", "bytes"), {}, "bytes"});
}

void RegisterAll() {
  constexpr int kRepetitions = 5;
  const std::pair<const char*, void (*)(benchmark::State&)> benchmarks[] = {
      {"BM_ContentPdf", BM_ContentPdf}, {"BM_CairoPdf", BM_CairoPdf},
      {"BM_ContentPng", BM_ContentPng}, {"BM_CairoPng", BM_CairoPng}};
  for (const auto& [name, function] : benchmarks)
    benchmark::RegisterBenchmark(name, function)
        ->Repetitions(kRepetitions)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

void FreeScenes() {
  delete KeptScene();
  KeptScene() = nullptr;
  std::remove((Folder() + "/content.pdf").c_str());
  std::remove((Folder() + "/cairo.pdf").c_str());
  std::remove((Folder() + "/content.png").c_str());
  std::remove((Folder() + "/cairo.png").c_str());
  rmdir(Folder().c_str());
}

}  // namespace

int main(int argc, char** argv) { return RunOnHeadlessDisplay(argc, argv, Summary, RegisterAll, FreeScenes); }
