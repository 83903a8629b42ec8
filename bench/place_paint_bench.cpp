// A paint of the hierarchy place (what one WM_PAINT does: background, connectors with the boxes clipped out, the
// members on top) on the headless display, beside cairo drawing the same scene on an image surface and beside a
// plain fill of the same pixels, in the same run. Scenes: the demo's place, and random trees of 1,000 and 10,000
// members over 8000 x 6000 in a 1920 x 1080 viewport. Also the cost of a member that lies outside the viewport.
//
// Prints a summary table of the ratios with the targets: the demo place no slower than cairo and within 2x a fill;
// 10,000 members within 0.1x cairo and 4x a fill; time linear in the members; an off-screen member <= 50 ns.
#include <benchmark/benchmark.h>
#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Velmorin.h"
#include "median_reporter.h"
#include "controls/application.h"
#include "controls/forms.h"
#include "gdi/gdi.h"
#include "window/headless.h"
#include "window/winapi.h"
#include "window/window_system.h"

namespace {

using namespace vcl;
using Velmorin::THierarchyMember;
using Velmorin::THierarchyPlace;

constexpr int kEm = 11;
constexpr TColor kCream = 0x00DEFFFF;

// One box of a scene: bounds in the place's client coordinates, face and text colours, caption, parent index.
struct TBox {
  int Left, Top, Width, Height;
  TColor Face = kCream;
  TColor Text = clBlack;
  bool Simple = true;
  std::string Caption;
  int Parent = -1;
};

struct TLayout {
  int ViewWidth, ViewHeight;  // the place's client area with both scroll bars shown
  std::vector<TBox> Boxes;
};

// The demo's place as its form description has it.
TLayout DemoScene() {
  TLayout s{477, 253, {}};
  const TColor yellow = clYellow, red = clRed;
  s.Boxes = {
      {320, 264, 100, 24, yellow, clBlack, true, "HierarchyMember1", -1},
      {216, 312, 100, 24, yellow, clBlack, true, "HierarchyMember2", 0},
      {424, 312, 100, 24, yellow, clBlack, true, "HierarchyMember3", 0},
      {255, 384, 100, 24, red, clWhite, true, "HierarchyMember4", 1},
      {255, 414, 100, 24, red, clWhite, true, "HierarchyMember5", 3},
      {384, 400, 100, 41, yellow, clBlack, false, "HierarchyMember6 has got some text to show off...", 2},
      {152, 56, 100, 24, kCream, clBlack, true, "TPersistent", 12},
      {152, 96, 100, 24, kCream, clBlack, true, "TComponent", 6},
      {152, 136, 100, 24, kCream, clBlack, true, "TControl", 7},
      {320, 136, 100, 24, kCream, clBlack, true, "TGraphicControl", 8},
      {320, 200, 100, 24, kCream, clBlack, true, "THierarchyMember", 9},
      {16, 192, 100, 57, kCream, clBlack, false, "TWinControl class and all the windowed controls derived from it.", 8},
      {152, 16, 100, 24, kCream, clBlack, true, "TObject", -1},
  };
  return s;
}

// A random tree: each member's parent a random earlier member, positions random over 8000 x 6000.
TLayout RandomScene(int count) {
  TLayout s{1920, 1080, {}};
  std::mt19937 random(20240601u + unsigned(count));
  std::uniform_int_distribution<int> x(0, 8000 - 100), y(0, 6000 - 24);
  for (int i = 0; i < count; ++i) {
    TBox b{x(random), y(random), 100, 24, kCream, clBlack, true, "M" + std::to_string(i), -1};
    b.Parent = i == 0 ? -1 : std::uniform_int_distribution<int>(0, i - 1)(random);
    s.Boxes.push_back(b);
  }
  return s;
}

// The demo scene plus COUNT members that lie wholly outside the viewport, each naming the previous extra member
// as its parent when WithLines, so their connectors lie outside too.
TLayout OffScreenScene(int count, bool withLines) {
  TLayout s = DemoScene();
  std::mt19937 random(7u);
  std::uniform_int_distribution<int> x(600, 8000), y(0, 6000);
  const int first = int(s.Boxes.size());
  for (int i = 0; i < count; ++i) {
    TBox b{x(random), y(random), 100, 24, kCream, clBlack, true, "M" + std::to_string(i), -1};
    if (withLines && i > 0) b.Parent = first + i - 1;
    s.Boxes.push_back(b);
  }
  return s;
}

// A shown form holding one place with the scene's members; the place's client area is the scene's viewport.
class TPlaceScene {
 public:
  explicit TPlaceScene(const TLayout& Layout) {
    FForm = new TForm(nullptr);
    FForm->SetBorderStyle(bsNone);
    FForm->SetBounds(0, 0, Layout.ViewWidth + 4 + 16, Layout.ViewHeight + 4 + 16);
    FPlace = new THierarchyPlace(FForm);
    FPlace->SetParent(FForm);
    FPlace->SetBounds(0, 0, Layout.ViewWidth + 4 + 16, Layout.ViewHeight + 4 + 16);
    FPlace->Font()->SetName("Tahoma");
    FPlace->Font()->SetHeight(-kEm);
    std::vector<THierarchyMember*> members;
    FPlace->DisableAlign();
    for (const TBox& b : Layout.Boxes) {
      auto* m = new THierarchyMember(FForm);
      m->SetParent(FPlace);
      m->SetBounds(b.Left, b.Top, b.Width, b.Height);
      m->SetCaption(b.Caption);
      m->SetColor(b.Face);
      m->Font()->SetColor(b.Text);
      m->SetSimpleCaption(b.Simple);
      members.push_back(m);
    }
    for (std::size_t i = 0; i < Layout.Boxes.size(); ++i)
      if (Layout.Boxes[i].Parent >= 0) members[i]->SetParentMember(members[std::size_t(Layout.Boxes[i].Parent)]);
    FPlace->EnableAlign();
    FForm->Show();
    Application->ProcessMessages();
    if (FPlace->ClientWidth() != Layout.ViewWidth || FPlace->ClientHeight() != Layout.ViewHeight)
      std::fprintf(stderr, "place_paint_bench: the place's client area is %d x %d, expected %d x %d\n",
                   FPlace->ClientWidth(), FPlace->ClientHeight(), Layout.ViewWidth, Layout.ViewHeight);
  }
  ~TPlaceScene() {
    delete FForm;
    Application->ProcessMessages();
  }
  TPlaceScene(const TPlaceScene&) = delete;
  TPlaceScene& operator=(const TPlaceScene&) = delete;

  // What a WM_PAINT of the whole place does, at once.
  void Paint() { RedrawWindow(FPlace->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); }
  THierarchyPlace& Place() { return *FPlace; }

 private:
  TForm* FForm;
  THierarchyPlace* FPlace;
};

// The same scene through cairo on an image surface of the viewport: background, connectors, then every box (face,
// raised frame, centred caption) over them, without culling; pixel-exact rectangles and lines.
class TCairoScene {
 public:
  explicit TCairoScene(const TLayout& Layout) : FLayout(Layout) {
    LOGFONTA lf;
    lf.lfHeight = -kEm;
    lf.lfCharSet = ANSI_CHARSET;
    std::strncpy(lf.lfFaceName, "Tahoma", sizeof lf.lfFaceName - 1);
    HFONT font = CreateFontIndirectA(&lf);
    const std::string file = FontFilePath(font);
    DeleteObject(font);
    FT_Init_FreeType(&FLibrary);
    if (FT_New_Face(FLibrary, file.c_str(), 0, &FFace) != 0) FFace = nullptr;
    FSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Layout.ViewWidth, Layout.ViewHeight);
    FCr = cairo_create(FSurface);
    if (FFace) {
      FFontFace = cairo_ft_font_face_create_for_ft_face(FFace, 0);
      cairo_set_font_face(FCr, FFontFace);
    }
    cairo_set_font_size(FCr, kEm);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(FCr, options);
    cairo_font_options_destroy(options);
    cairo_set_antialias(FCr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(FCr, 1);
    cairo_font_extents(FCr, &FExtents);
  }
  ~TCairoScene() {
    cairo_destroy(FCr);
    cairo_surface_destroy(FSurface);
    if (FFontFace) cairo_font_face_destroy(FFontFace);
    if (FFace) FT_Done_Face(FFace);
    FT_Done_FreeType(FLibrary);
  }
  TCairoScene(const TCairoScene&) = delete;
  TCairoScene& operator=(const TCairoScene&) = delete;
  bool Ok() const { return FFace != nullptr; }

  void Paint() {
    cairo_t* cr = FCr;
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (const TBox& b : FLayout.Boxes) {
      if (b.Parent < 0) continue;
      const TBox& p = FLayout.Boxes[std::size_t(b.Parent)];
      // Pixel centres, so the 1-px line covers whole pixels.
      cairo_move_to(cr, p.Left + p.Width / 2 + 0.5, p.Top + p.Height / 2 + 0.5);
      cairo_line_to(cr, b.Left + b.Width / 2 + 0.5, b.Top + b.Height / 2 + 0.5);
    }
    cairo_stroke(cr);
    for (const TBox& b : FLayout.Boxes) {
      SetSource(b.Face);
      cairo_rectangle(cr, b.Left, b.Top, b.Width, b.Height);
      cairo_fill(cr);
      cairo_save(cr);
      cairo_rectangle(cr, b.Left + 1, b.Top + 1, b.Width - 2, b.Height - 2);
      cairo_clip(cr);
      SetSource(b.Text);
      cairo_text_extents_t te;
      cairo_text_extents(cr, b.Caption.c_str(), &te);
      const int x = b.Left + (b.Width - int(te.x_advance)) / 2;
      const int top = b.Top + (b.Simple ? (b.Height - int(FExtents.ascent + FExtents.descent)) / 2 : 0);
      cairo_move_to(cr, x, top + int(FExtents.ascent));
      cairo_show_text(cr, b.Caption.c_str());
      cairo_restore(cr);
      // The raised frame: light top and left, shadow bottom and right.
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_rectangle(cr, b.Left, b.Top, b.Width - 1, 1);
      cairo_rectangle(cr, b.Left, b.Top, 1, b.Height - 1);
      cairo_fill(cr);
      cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
      cairo_rectangle(cr, b.Left, b.Top + b.Height - 1, b.Width, 1);
      cairo_rectangle(cr, b.Left + b.Width - 1, b.Top, 1, b.Height);
      cairo_fill(cr);
    }
    cairo_surface_flush(FSurface);
  }

 private:
  void SetSource(TColor c) {
    const std::uint32_t v = std::uint32_t(c);
    cairo_set_source_rgb(FCr, (v & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, ((v >> 16) & 0xFF) / 255.0);
  }

  TLayout FLayout;
  FT_Library FLibrary = nullptr;
  FT_Face FFace = nullptr;
  cairo_font_face_t* FFontFace = nullptr;
  cairo_surface_t* FSurface;
  cairo_t* FCr;
  cairo_font_extents_t FExtents;
};

// The physical limit: every pixel of the viewport set to white once, a memset per row, in a buffer as wide as the
// window.
void FillViewport(std::vector<std::uint32_t>& pixels, int stride, int width, int height) {
  for (int y = 0; y < height; ++y)
    std::memset(pixels.data() + std::size_t(y) * std::size_t(stride), 0xFF, std::size_t(width) * 4);
  benchmark::ClobberMemory();
}

struct TSceneEntry {
  const char* Name;
  TLayout (*Make)();
  bool References;  // also drawn by cairo and filled; the off-screen scenes are compared with the demo place only
};

const TSceneEntry kScenes[] = {
    {"demo", DemoScene, true},
    {"random1000", [] { return RandomScene(1000); }, true},
    {"random3000", [] { return RandomScene(3000); }, false},
    {"random10000", [] { return RandomScene(10000); }, true},
    {"demo+10000offscreen", [] { return OffScreenScene(10000, false); }, false},
    {"demo+10000offscreen_lines", [] { return OffScreenScene(10000, true); }, false},
};
enum : int { kDemo, kRandom1000, kRandom3000, kRandom10000, kOffScreen, kOffScreenLines };
constexpr int kSceneCount = int(sizeof kScenes / sizeof kScenes[0]);
constexpr int kOffScreenCount = 10000;

// How many boxes of a scene meet its viewport.
int InView(const TLayout& s) {
  int n = 0;
  for (const TBox& b : s.Boxes) n += b.Left < s.ViewWidth && b.Top < s.ViewHeight && b.Left + b.Width > 0 &&
                                         b.Top + b.Height > 0;
  return n;
}

const TLayout& LayoutOf(int index) {
  static std::map<int, TLayout> layouts;
  auto it = layouts.find(index);
  if (it == layouts.end()) it = layouts.emplace(index, kScenes[index].Make()).first;
  return it->second;
}

// Scenes are built once and kept: building 10,000 members is not what is measured. Freed before the platform's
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

void BM_Fill(benchmark::State& state, int scene) {
  const TLayout& layout = LayoutOf(scene);
  const int stride = layout.ViewWidth + 20;
  std::vector<std::uint32_t> pixels(std::size_t(stride) * std::size_t(layout.ViewHeight + 20));
  for (auto _ : state) FillViewport(pixels, stride, layout.ViewWidth, layout.ViewHeight);
}

std::string RunName(const char* function, int scene) { return std::string(function) + "/" + kScenes[scene].Name; }

// Each scene under its own name; medians of five repetitions are compared.
void RegisterAll() {
  for (int i = 0; i < kSceneCount; ++i) {
    benchmark::RegisterBenchmark(RunName("BM_Place", i).c_str(), BM_Place, i)->Repetitions(5)->ReportAggregatesOnly();
    if (!kScenes[i].References) continue;
    benchmark::RegisterBenchmark(RunName("BM_Cairo", i).c_str(), BM_Cairo, i)->Repetitions(5)->ReportAggregatesOnly();
    benchmark::RegisterBenchmark(RunName("BM_Fill", i).c_str(), BM_Fill, i)->Repetitions(5)->ReportAggregatesOnly();
  }
}

// The console report, plus a table of the ratios against the references of the same run (medians).
class TRatioReporter : public TMedianReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-28s %12s %12s %12s %11s %10s\n", "scene (median ns)", "place", "cairo", "fill", "place/cairo",
                "place/fill");
    for (int i = 0; i < kSceneCount; ++i) {
      if (!kScenes[i].References) continue;
      const double place = Find("BM_Place", i), cairo = Find("BM_Cairo", i), fill = Find("BM_Fill", i);
      std::printf("%-28s %12.0f %12.0f %12.0f %11.3f %10.2f\n", kScenes[i].Name, place, cairo, fill,
                  cairo > 0 ? place / cairo : 0.0, fill > 0 ? place / fill : 0.0);
    }
    std::printf("\ntargets:\n");
    Target("demo place / cairo", Find("BM_Place", kDemo), Find("BM_Cairo", kDemo), 1);
    Target("demo place / fill", Find("BM_Place", kDemo), Find("BM_Fill", kDemo), 2);
    Target("10,000 members / cairo", Find("BM_Place", kRandom10000), Find("BM_Cairo", kRandom10000), 0.1);
    Target("10,000 members / fill", Find("BM_Place", kRandom10000), Find("BM_Fill", kRandom10000), 4);
    // Linear: over the same area, ten times the members also puts ten times as many in view, so ten times the cost.
    const double k1 = Find("BM_Place", kRandom1000), k3 = Find("BM_Place", kRandom3000),
                 k10 = Find("BM_Place", kRandom10000);
    if (k1 > 0 && k10 > 0) {
      std::printf("  %-34s %8.2f  (10 is linear)  %s\n", "10,000 / 1,000 members", k10 / k1,
                  k10 / k1 <= 10 * 1.25 ? "met" : "MISSED");
      std::printf("  %-34s %8.1f / %.1f / %.1f ns per member at 1,000 / 3,000 / 10,000\n", "", k1 / 1000,
                  k3 / 3000, k10 / 10000);
    }
    const double demo = Find("BM_Place", kDemo);
    for (int i : {kOffScreen, kOffScreenLines}) {
      const double all = Find("BM_Place", i);
      if (all <= 0 || demo <= 0) continue;
      const double per = (all - demo) / kOffScreenCount;
      std::printf("  %-34s %8.1f ns (target <= 50)  %s\n",
                  i == kOffScreen ? "off-screen member, box only" : "off-screen member with its line", per,
                  per <= 50 ? "met" : "MISSED");
    }
  }

 private:
  static void Target(const char* what, double ours, double reference, double limit) {
    if (ours <= 0 || reference <= 0) {
      std::printf("  %-34s not run\n", what);
      return;
    }
    std::printf("  %-34s %8.3f  (target <= %g)  %s\n", what, ours / reference, limit,
                ours <= limit * reference ? "met" : "MISSED");
  }
  double Find(const char* fn, int scene) const { return Median(RunName(fn, scene)); }
};

}  // namespace

int main(int argc, char** argv) {
  // The headless display: the paint is measured without presenting to a screen.
  vcl::TWindowSystem::StartApplication(std::make_unique<vcl::THeadlessDisplay>());
  Velmorin::Register();
  benchmark::Initialize(&argc, argv);
  RegisterAll();
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  FreePlaceScenes();
  benchmark::Shutdown();
  return 0;
}
