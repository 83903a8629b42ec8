// Drag and drop on the headless display, each beside one full repaint of the same place in the same run: a drop
// (the place's DragDrop: connectors erased, member moved, connectors drawn, every member repainted) in the demo's
// place and in a place of 10,000 members, and one tracking step of a running drag over the 10,000-member place
// (what a mouse move does: the target found under the cursor, asked, the cursor set), with its heap allocations.
//
// Targets: a drop costs at most one full repaint; a tracking step at most 1 % of one, with no allocation.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <string>

#include "Unit1.h"
#include "base/sysutils.h"
#include "controls/application.h"
#include "headless_bench_main.h"
#include "graphics/control_canvas.h"
#include "window/headless.h"
#include "window/winapi.h"
#include "window/window_system.h"

// Every heap allocation of the program is counted, so a loop can tell how many it made.
namespace {
std::atomic<long> gAllocations{0};
}
void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace vcl;
using Velmorin::THierarchyMember;
using Velmorin::THierarchyPlace;

// What one WM_PAINT of the whole place does, at once.
void FullRepaint(THierarchyPlace& Place) {
  RedrawWindow(Place.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// The two drop points a member goes back and forth between, so that every drop moves it.
struct TDropCase {
  THierarchyPlace* Place;
  THierarchyMember* Member;
  TPoint A, B;
};

// The demo's form as its description makes it; HierarchyMember11 goes between two free spots.
class TDemoScene {
 public:
  TDemoScene() : FForm(new TForm1(nullptr)) {
    FForm->Show();
    Application->ProcessMessages();
  }
  ~TDemoScene() {
    delete FForm;
    Application->ProcessMessages();
  }
  TDropCase Drop() { return {FForm->HierarchyPlace1, FForm->HierarchyMember11, {60, 60}, {370, 212}}; }

 private:
  TForm1* FForm;
};

// 10,000 members of 100 x 24 in random trees over 8000 x 6000, seen through a 1920 x 1080 client area.
class TLargeScene {
 public:
  static constexpr int kMembers = 10000;
  TLargeScene() {
    FForm = new TForm(nullptr);
    FForm->SetBorderStyle(bsNone);
    FForm->SetBounds(0, 0, 1920 + 20, 1080 + 20);
    FPlace = new THierarchyPlace(FForm);
    FPlace->SetParent(FForm);
    FPlace->SetBounds(0, 0, 1920 + 20, 1080 + 20);
    std::mt19937 random(20261222u);
    std::uniform_int_distribution<int> x(0, 8000 - 100), y(0, 6000 - 24);
    FPlace->DisableAlign();
    for (int i = 0; i < kMembers; ++i) {
      auto* m = new THierarchyMember(FForm);
      m->SetParent(FPlace);
      m->SetBounds(x(random), y(random), 100, 24);
      m->SetCaption(Format("M%d", i));
      if (i > 0) m->SetParentMember(FMembers[std::uniform_int_distribution<int>(0, i - 1)(random)]);
      FMembers.push_back(m);
    }
    FPlace->EnableAlign();
    FForm->Show();
    Application->ProcessMessages();
  }
  ~TLargeScene() {
    delete FForm;
    Application->ProcessMessages();
  }
  THierarchyPlace& Place() { return *FPlace; }
  // Two free points of the client area (no box there) and a member in view.
  TDropCase Drop() {
    TDropCase c{FPlace, nullptr, FreePoint(100, 100), FreePoint(900, 500)};
    for (THierarchyMember* m : FMembers)
      if (m->Left() >= 0 && m->Top() >= 0 && m->Left() + m->Width() < 1920 && m->Top() + m->Height() < 1080) {
        c.Member = m;
        break;
      }
    return c;
  }
  TPoint FreePoint(int X, int Y) {
    while (FPlace->ControlAtPos({X, Y}, false)) X += 7;
    return {X, Y};
  }

 private:
  TForm* FForm;
  THierarchyPlace* FPlace;
  std::vector<THierarchyMember*> FMembers;
};

// Built once and kept: building 10,000 members is not what is measured; freed before the platform goes at exit.
std::unique_ptr<TDemoScene> gDemo;
std::unique_ptr<TLargeScene> gLarge;
TDemoScene* Demo() {
  if (!gDemo) gDemo = std::make_unique<TDemoScene>();
  return gDemo.get();
}
TLargeScene* Large() {
  if (!gLarge) gLarge = std::make_unique<TLargeScene>();
  return gLarge.get();
}

// The drop as the drag manager makes it, then what the message loop does after the message: the place's canvas
// gives back its window DC. With Settle, the paint of what the drop left invalid follows too.
void DropLoop(benchmark::State& state, TDropCase c, bool Settle) {
  bool toA = true;
  for (auto _ : state) {
    const TPoint p = toA ? c.A : c.B;
    toA = !toA;
    c.Place->DragDrop(c.Member, p.X, p.Y);
    FreeDeviceContexts();
    if (Settle) UpdateWindow(c.Place->Handle());
  }
  Application->ProcessMessages();
}

void BM_DemoDrop(benchmark::State& state) { DropLoop(state, Demo()->Drop(), false); }
void BM_DemoDropAndPaint(benchmark::State& state) { DropLoop(state, Demo()->Drop(), true); }
void BM_DemoRepaint(benchmark::State& state) {
  THierarchyPlace& place = *Demo()->Drop().Place;
  for (auto _ : state) FullRepaint(place);
}
void BM_LargeDrop(benchmark::State& state) { DropLoop(state, Large()->Drop(), false); }
void BM_LargeDropAndPaint(benchmark::State& state) { DropLoop(state, Large()->Drop(), true); }
void BM_LargeRepaint(benchmark::State& state) {
  for (auto _ : state) FullRepaint(Large()->Place());
}

long gStepAllocations = -1;

// A running drag of a member in view, moved back and forth between two free points of the place: each step finds
// the place under the cursor among 10,000 members, asks it, and sets crDrag.
void BM_LargeTrackingStep(benchmark::State& state) {
  TDropCase c = Large()->Drop();
  THeadlessDisplay& display = *HeadlessDisplay();
  // The member on top at the press point is the one dragged.
  const TPoint at{c.Member->Left() + 5, c.Member->Top() + 5};
  c.Member = dynamic_cast<THierarchyMember*>(c.Place->ControlAtPos(at, false));
  const TPoint press = c.Place->ClientToScreen(at);
  display.MouseMove(press.X, press.Y);
  display.MouseDown(press.X, press.Y);
  Application->ProcessMessages();
  if (!c.Member->Dragging()) {
    state.SkipWithError("the press started no drag");
    return;
  }
  const HWND wnd = c.Place->Handle();
  const LPARAM a = MakeLParam(c.A.X, c.A.Y), b = MakeLParam(c.B.X, c.B.Y);
  SendMessageA(wnd, WM_MOUSEMOVE, MK_LBUTTON, a);  // the place is the target from here on
  bool toA = false;
  const long before = gAllocations.load();
  long steps = 0;
  for (auto _ : state) {
    SendMessageA(wnd, WM_MOUSEMOVE, MK_LBUTTON, toA ? a : b);
    toA = !toA;
    ++steps;
  }
  const long allocations = gAllocations.load() - before;
  state.counters["allocations_per_step"] = double(allocations) / double(std::max(1L, steps));
  gStepAllocations = std::max(gStepAllocations, allocations);
  if (GetCursor() != LoadCursorA(nullptr, IDC_DRAG)) state.SkipWithError("the place did not accept the member");
  display.KeyPress(VK_ESCAPE);
  display.MouseUp(press.X, press.Y);
  Application->ProcessMessages();
}

// The drops and the tracking step against the full repaints of the same run (medians).
void Summary(const TGoalReporter& report) {
  TGoalReporter::Head("against a full repaint (medians)");
  for (auto [what, fn, reference, limit] :
       {std::tuple<const char*, const char*, const char*, std::optional<double>>{
            "drop, demo place", "BM_DemoDrop", "BM_DemoRepaint", 1.0},
        {"drop + its paint, demo place", "BM_DemoDropAndPaint", "BM_DemoRepaint", std::nullopt},
        {"drop, 10,000 members", "BM_LargeDrop", "BM_LargeRepaint", 1.0},
        {"drop + its paint, 10,000 members", "BM_LargeDropAndPaint", "BM_LargeRepaint", std::nullopt},
        {"tracking step, 10,000 members", "BM_LargeTrackingStep", "BM_LargeRepaint", 0.01}})
    TGoalReporter::Row({what, report.Median(fn), report.Median(reference), limit});
  TGoalReporter::Row({"allocations in the tracking steps", gStepAllocations < 0 ? TGoalReporter::kNotRun : double(gStepAllocations), std::nullopt, 0.0, ""});
}

}  // namespace

void RegisterAll() {
  for (auto* b : {benchmark::RegisterBenchmark("BM_DemoDrop", BM_DemoDrop),
                  benchmark::RegisterBenchmark("BM_DemoDropAndPaint", BM_DemoDropAndPaint),
                  benchmark::RegisterBenchmark("BM_DemoRepaint", BM_DemoRepaint)})
    b->Repetitions(5)->ReportAggregatesOnly();
  for (auto* b : {benchmark::RegisterBenchmark("BM_LargeDrop", BM_LargeDrop),
                  benchmark::RegisterBenchmark("BM_LargeDropAndPaint", BM_LargeDropAndPaint),
                  benchmark::RegisterBenchmark("BM_LargeRepaint", BM_LargeRepaint)})
    b->Repetitions(3)->ReportAggregatesOnly()->MinTime(0.2);
  benchmark::RegisterBenchmark("BM_LargeTrackingStep", BM_LargeTrackingStep)->Repetitions(5)->ReportAggregatesOnly();
}

int main(int argc, char** argv) {
  return RunOnHeadlessDisplay(argc, argv, Summary, RegisterAll, [] {
    gDemo.reset();
    gLarge.reset();
  });
}
