// How the costs of a hierarchy place follow what is in view rather than how many members it holds, on the headless
// display, each beside a reference of the same run:
//   paint:    one WM_PAINT of the whole place, for random trees (positions random over 8000 x 6000) and tree layouts
//             of 1,000, 10,000, 100,000 and 1,000,000 members in a 1920 x 1080 viewport, beside the pixel floor of
//             the same picture (pixel_floor.h), and per element in view against the 1,000-member scene;
//   tracking: one step of a running drag over a tree layout (the target found under the cursor, asked, the cursor
//             set), and a member in view moved by a pixel with its paint, against the 1,000-member layout;
//   drop:     the place's DragDrop with 50, 500, 5,000 and 20,000 members in view, beside a full repaint of the same
//             place, and per member in view against the 50-member view;
//   memory:   the resident memory a 1,000,000-member tree layout adds, per member;
//   load:     reading a form description of 100,000 and 1,000,000 members, building as many in code into a shown
//             place (in an update) and deleting that form.
// One place is kept at a time (a million members take a few hundred MB); the table of goals follows the runs.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "classes/reader.h"
#include "headless_bench_main.h"
#include "pixel_floor.h"
#include "place_scenes.h"
#include "window/headless.h"
#include "window/window_system.h"

namespace {

using namespace velmorin_bench;

enum class TFamily { Random, Tree, InView };
constexpr int kSizes[] = {1000, 10000, 100000, 1000000};
constexpr int kInView[] = {50, 500, 5000, 20000};

std::string SceneName(TFamily f, int n) {
  return (f == TFamily::Random ? "random" : f == TFamily::Tree ? "tree" : "inview") + std::to_string(n);
}
TLayout MakeLayout(TFamily f, int n) {
  return f == TFamily::Random ? RandomScene(n) : f == TFamily::Tree ? TreeScene(n) : InViewScene(n);
}

// The layout and the place of one scene at a time: asking for another frees the one kept.
struct TKept {
  std::string Name;
  std::unique_ptr<TLayout> Layout;
  std::unique_ptr<TPlaceScene> Scene;
};
TKept& Kept() {
  static TKept kept;
  return kept;
}
const TLayout& LayoutOf(TFamily f, int n) {
  TKept& k = Kept();
  if (k.Name != SceneName(f, n)) {
    k.Scene.reset();
    Application->ProcessMessages();
    k.Layout = std::make_unique<TLayout>(MakeLayout(f, n));
    k.Name = SceneName(f, n);
  }
  return *k.Layout;
}
TPlaceScene& SceneOf(TFamily f, int n) {
  const TLayout& layout = LayoutOf(f, n);
  TKept& k = Kept();
  if (!k.Scene) k.Scene = std::make_unique<TPlaceScene>(layout);
  return *k.Scene;
}
void FreeKept() {
  Kept().Scene.reset();
  Kept().Layout.reset();
}

// The elements each scene shows, noted when it ran, for the table.
std::map<std::string, int>& InViewCounts() {
  static std::map<std::string, int> counts;
  return counts;
}

[[gnu::noinline]] void PaintPlace(TPlaceScene& scene) { scene.Paint(); }

void BM_Paint(benchmark::State& state, TFamily f, int n) {
  TPlaceScene& scene = SceneOf(f, n);
  for (auto _ : state) PaintPlace(scene);
  InViewCounts()[SceneName(f, n)] = InView(LayoutOf(f, n));
}

void BM_Floor(benchmark::State& state, TFamily f, int n) {
  TPixelFloor floor(LayoutOf(f, n));
  for (auto _ : state) floor.Paint();
  state.counters["line_pixels"] = double(floor.LinePixels());
}

void BM_Move(benchmark::State& state, TFamily f, int n) {
  TPlaceScene& scene = SceneOf(f, n);
  MoveBackAndForth(state, MemberInView(scene.Members()));
}

// A point of the client area with no box, from (X, Y) rightwards.
TPoint FreePoint(THierarchyPlace& place, int X, int Y) {
  while (X < place.ClientWidth() && place.ControlAtPos({X, Y}, false)) X += 7;
  return {X, Y};
}

// A running drag of a member in view between two free points: each step finds the place under the cursor, asks
// it, and sets crDrag.
void BM_Track(benchmark::State& state, TFamily f, int n) {
  TPlaceScene& scene = SceneOf(f, n);
  THierarchyPlace& place = scene.Place();
  THierarchyMember* member = MemberInView(scene.Members());
  THeadlessDisplay& display = *HeadlessDisplay();
  if (!member) {
    state.SkipWithError("no member in view");
    return;
  }
  const TPoint at{member->Left() + 5, member->Top() + 5};
  member = dynamic_cast<THierarchyMember*>(place.ControlAtPos(at, false));
  const TPoint press = place.ClientToScreen(at);
  display.MouseMove(press.X, press.Y);
  display.MouseDown(press.X, press.Y);
  Application->ProcessMessages();
  if (!member || !member->Dragging()) {
    state.SkipWithError("the press started no drag");
    return;
  }
  const HWND wnd = place.Handle();
  const TPoint a = FreePoint(place, 100, 1000), b = FreePoint(place, 900, 1040);
  const LPARAM la = MakeLParam(a.X, a.Y), lb = MakeLParam(b.X, b.Y);
  SendMessageA(wnd, WM_MOUSEMOVE, MK_LBUTTON, la);
  bool toA = false;
  for (auto _ : state) {
    SendMessageA(wnd, WM_MOUSEMOVE, MK_LBUTTON, toA ? la : lb);
    toA = !toA;
  }
  if (GetCursor() != LoadCursorA(nullptr, IDC_DRAG)) state.SkipWithError("the place did not accept the member");
  display.KeyPress(VK_ESCAPE);
  display.MouseUp(press.X, press.Y);
  Application->ProcessMessages();
}

// The place's DragDrop as the drag manager makes it, back and forth between two points, then what the message
// loop does after the message (the place's canvas gives back its window DC).
void BM_Drop(benchmark::State& state, TFamily f, int n) {
  TPlaceScene& scene = SceneOf(f, n);
  THierarchyPlace& place = scene.Place();
  THierarchyMember* member = scene.Members().front();
  bool toA = true;
  for (auto _ : state) {
    place.DragDrop(member, toA ? 300 : 1500, toA ? 300 : 700);
    toA = !toA;
    FreeDeviceContexts();
  }
  Application->ProcessMessages();
  InViewCounts()[SceneName(f, n)] = InView(LayoutOf(f, n));
}

// Resident memory in bytes, after the allocator gave back what it could.
double Resident() {
  malloc_trim(0);
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE));
}

double gBytesPerMember = TGoalReporter::kNotRun;

// First of all, on a fresh heap: what a tree layout of a million members adds (its layout made beforehand).
void BM_Memory1M(benchmark::State& state) {
  FreeKept();
  const TLayout layout = TreeScene(1000000);
  for (auto _ : state) {
    const double before = Resident();
    auto scene = std::make_unique<TPlaceScene>(layout);
    const double after = Resident();
    gBytesPerMember = (after - before) / double(layout.Boxes.size());
    state.counters["bytes_per_member"] = gBytesPerMember;
    scene.reset();
    Application->ProcessMessages();
  }
}

void BM_Load(benchmark::State& state, int n) {
  FreeKept();
  const std::string text = FormText(TreeScene(n));
  for (auto _ : state) {
    auto* form = new TForm(nullptr);
    ReadRootComponent(text, form);
    state.PauseTiming();
    if (form->ComponentCount() != 1 + n) state.SkipWithError("the form did not read all members");
    delete form;
    state.ResumeTiming();
  }
}

// An empty shown place of the viewport's size, on a form of its own.
std::unique_ptr<TPlaceScene> EmptyShownPlace() { return std::make_unique<TPlaceScene>(TLayout{1920, 1080, {}}); }

void BuildInto(TPlaceScene& scene, const TLayout& layout) {
  scene.Place().BeginUpdate();
  AddMembers(scene.Form(), scene.Place(), layout);
  scene.Place().EndUpdate();
  Application->ProcessMessages();
}

void BM_Build(benchmark::State& state, int n) {
  FreeKept();
  const TLayout layout = TreeScene(n);
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = EmptyShownPlace();
    state.ResumeTiming();
    BuildInto(*scene, layout);
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
}

void BM_Delete(benchmark::State& state, int n) {
  FreeKept();
  const TLayout layout = TreeScene(n);
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = EmptyShownPlace();
    BuildInto(*scene, layout);
    state.ResumeTiming();
    scene.reset();
  }
}

std::string Name(const char* fn, TFamily f, int n) { return std::string(fn) + "/" + SceneName(f, n); }
std::string Name(const char* fn, int n) { return std::string(fn) + "/" + std::to_string(n); }

void RegisterAll() {
  using TSceneFn = void (*)(benchmark::State&, TFamily, int);
  benchmark::RegisterBenchmark("BM_Memory1M", BM_Memory1M)->Iterations(1)->Unit(benchmark::kMillisecond);
  for (const TFamily f : {TFamily::Tree, TFamily::Random}) {
    for (const int n : kSizes) {
      // Fewer repetitions where one paint of a million random members takes long.
      const int reps = n >= 1000000 ? 3 : 7;
      std::vector<std::pair<const char*, TSceneFn>> fns{{"BM_Paint", BM_Paint}, {"BM_Floor", BM_Floor}};
      if (f == TFamily::Tree) fns.insert(fns.end(), {{"BM_Track", BM_Track}, {"BM_Move", BM_Move}});
      for (auto [fn, body] : fns)
        benchmark::RegisterBenchmark(Name(fn, f, n).c_str(), body, f, n)->Repetitions(reps)->ReportAggregatesOnly();
    }
  }
  for (const int n : kInView)
    for (auto [fn, body] : {std::pair<const char*, TSceneFn>{"BM_Paint", BM_Paint}, {"BM_Drop", BM_Drop}})
      benchmark::RegisterBenchmark(Name(fn, TFamily::InView, n).c_str(), body, TFamily::InView, n)
          ->Repetitions(5)
          ->ReportAggregatesOnly();
  using TSizeFn = void (*)(benchmark::State&, int);
  for (const int n : {100000, 1000000})
    for (auto [fn, body] :
         {std::pair<const char*, TSizeFn>{"BM_Load", BM_Load}, {"BM_Build", BM_Build}, {"BM_Delete", BM_Delete}})
      benchmark::RegisterBenchmark(Name(fn, n).c_str(), body, n)
          ->Iterations(1)
          ->Repetitions(n >= 1000000 ? 2 : 3)
          ->ReportAggregatesOnly()
          ->Unit(benchmark::kMillisecond);
}

void Summary(const TGoalReporter& report) {
  const auto median = [&](const std::string& name) { return report.Median(name); };
  const auto perElement = [&](TFamily f, int n) {
    const auto it = InViewCounts().find(SceneName(f, n));
    return it == InViewCounts().end() ? TGoalReporter::kNotRun : median(Name("BM_Paint", f, n)) / it->second;
  };
  TGoalReporter::Head("paint: place against the pixel floor (medians)");
  for (const auto& [f, limit] : {std::pair{TFamily::Tree, 1.5}, {TFamily::Random, 2.0}})
    for (const int n : kSizes)
      TGoalReporter::Row({SceneName(f, n) + ": place / clip-aware floor", median(Name("BM_Paint", f, n)),
                          median(Name("BM_Floor", f, n)), limit});
  TGoalReporter::Head("per element in view, against 1,000 members");
  for (const TFamily f : {TFamily::Tree, TFamily::Random})
    for (const int n : kSizes) {
      const auto it = InViewCounts().find(SceneName(f, n));
      TGoalReporter::Row({SceneName(f, n) + " (" + (it == InViewCounts().end() ? "?" : std::to_string(it->second)) +
                              " in view)",
                          perElement(f, n), perElement(f, 1000), n == 1000 ? std::nullopt : std::optional(1.5)});
    }
  TGoalReporter::Head("tracking step and move, tree layouts, against 1,000");
  for (const char* fn : {"BM_Track", "BM_Move"})
    for (const int n : kSizes)
      TGoalReporter::Row({Name(fn, TFamily::Tree, n), median(Name(fn, TFamily::Tree, n)),
                          median(Name(fn, TFamily::Tree, 1000)), n == 1000 ? std::nullopt : std::optional(1.5)});
  TGoalReporter::Head("drop against a full repaint, and per member in view against 50");
  for (const int n : kInView)
    TGoalReporter::Row({"drop / full repaint, " + std::to_string(n) + " in view",
                        median(Name("BM_Drop", TFamily::InView, n)), median(Name("BM_Paint", TFamily::InView, n)),
                        1.5});
  for (const int n : kInView)
    TGoalReporter::Row({"drop per member in view, " + std::to_string(n) + " / 50",
                        median(Name("BM_Drop", TFamily::InView, n)) / n,
                        median(Name("BM_Drop", TFamily::InView, 50)) / 50, n == 50 ? std::nullopt : std::optional(1.5)});
  TGoalReporter::Head("members: memory, load, build, delete");
  TGoalReporter::Row({"resident memory per member, 1,000,000", gBytesPerMember, std::nullopt, 1024, "B"});
  const auto ms = [&](const char* fn, int n) { return median(Name(fn, n)) / 1e6; };
  TGoalReporter::Row({"load a 1,000,000-member description", ms("BM_Load", 1000000), std::nullopt, 2000, "ms"});
  for (const char* fn : {"BM_Load", "BM_Build", "BM_Delete"})
    TGoalReporter::Row({std::string(fn) + ": 1,000,000 / 100,000", ms(fn, 1000000), ms(fn, 100000), 10, "ms"});
}

}  // namespace

int main(int argc, char** argv) { return RunOnHeadlessDisplay(argc, argv, Summary, RegisterAll, FreeKept); }
