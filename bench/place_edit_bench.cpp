// Editing a large hierarchy place on the headless display, each beside the full repaint of the same place in the
// same run where the goal is a ratio:
//   move:    one visible member of a 10,000-member random tree moved by a pixel, with the repaint that follows;
//   refresh: RefreshMembers on that place;
//   load:    reading a form description of one place with 10,000 members (parents named) into a new form, and
//            deleting that form;
//   add:     100,000 members added one by one (bounds, caption, parent member) to a shown place inside
//            BeginUpdate/EndUpdate, with the paint that follows, and deleting that form.
//
// Prints a table of the goals with the measured value and met or missed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "classes/reader.h"
#include "window/window_system.h"
#include "window/headless.h"
#include "headless_bench_main.h"
#include "place_scenes.h"

namespace {

using namespace velmorin_bench;

// Built once and freed before the platform's own teardown at exit.
std::unique_ptr<TPlaceScene>& Random10kScene() {
  static std::unique_ptr<TPlaceScene> scene;
  return scene;
}
TPlaceScene& Random10k() {
  if (!Random10kScene()) Random10kScene() = std::make_unique<TPlaceScene>(RandomScene(10000));
  return *Random10kScene();
}

[[gnu::noinline]] void FullRepaint(TPlaceScene& scene) { scene.Paint(); }

void BM_FullRepaint10k(benchmark::State& state) {
  TPlaceScene& scene = Random10k();
  for (auto _ : state) FullRepaint(scene);
}

// A member in view, moved right and back by one pixel on alternate iterations; each move is painted at once.
void BM_MoveOne10k(benchmark::State& state) { MoveBackAndForth(state, MemberInView(Random10k().Members())); }

[[gnu::noinline]] void RefreshAll(THierarchyPlace& place) { place.RefreshMembers(); }

void BM_RefreshMembers10k(benchmark::State& state) {
  TPlaceScene& scene = Random10k();
  for (auto _ : state) RefreshAll(scene.Place());
}

void BM_LoadForm10k(benchmark::State& state) {
  const std::string text = FormText(RandomScene(10000));
  for (auto _ : state) {
    auto* form = new TForm(nullptr);
    ReadRootComponent(text, form);
    state.PauseTiming();
    if (form->ComponentCount() != 10001) state.SkipWithError("the form did not read all members");
    delete form;
    state.ResumeTiming();
  }
}

void BM_DeleteForm10k(benchmark::State& state) {
  const std::string text = FormText(RandomScene(10000));
  for (auto _ : state) {
    state.PauseTiming();
    auto* form = new TForm(nullptr);
    ReadRootComponent(text, form);
    state.ResumeTiming();
    delete form;
  }
}

// An empty shown place of the paint benchmarks' size, on a form of its own.
TPlaceScene* EmptyShownPlace() { return new TPlaceScene(TLayout{1920, 1080, {}}); }

void BM_AddShown100k(benchmark::State& state) {
  const TLayout layout = TreeScene(100000);
  for (auto _ : state) {
    state.PauseTiming();
    TPlaceScene* scene = EmptyShownPlace();
    state.ResumeTiming();
    scene->Place().BeginUpdate();
    AddMembers(scene->Form(), scene->Place(), layout);
    scene->Place().EndUpdate();
    Application->ProcessMessages();
    state.PauseTiming();
    delete scene;
    state.ResumeTiming();
  }
}

void BM_DeleteForm100k(benchmark::State& state) {
  const TLayout layout = TreeScene(100000);
  for (auto _ : state) {
    state.PauseTiming();
    TPlaceScene* scene = EmptyShownPlace();
    scene->Place().BeginUpdate();
    AddMembers(scene->Form(), scene->Place(), layout);
    scene->Place().EndUpdate();
    Application->ProcessMessages();
    state.ResumeTiming();
    delete scene;
  }
}

void RegisterAll() {
  benchmark::RegisterBenchmark("BM_FullRepaint10k", BM_FullRepaint10k)->Repetitions(7)->ReportAggregatesOnly();
  benchmark::RegisterBenchmark("BM_MoveOne10k", BM_MoveOne10k)->Repetitions(7)->ReportAggregatesOnly();
  benchmark::RegisterBenchmark("BM_RefreshMembers10k", BM_RefreshMembers10k)->Repetitions(7)->ReportAggregatesOnly();
  using TFn = void (*)(benchmark::State&);
  for (auto [name, fn] : {std::pair<const char*, TFn>{"BM_LoadForm10k", BM_LoadForm10k},
                          {"BM_DeleteForm10k", BM_DeleteForm10k}})
    benchmark::RegisterBenchmark(name, fn)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly()->Unit(
        benchmark::kMillisecond);
  for (auto [name, fn] : {std::pair<const char*, TFn>{"BM_AddShown100k", BM_AddShown100k},
                          {"BM_DeleteForm100k", BM_DeleteForm100k}})
    benchmark::RegisterBenchmark(name, fn)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly()->Unit(
        benchmark::kMillisecond);
}

// The goals, in CPU time (medians): the machine may be shared.
void Summary(const TGoalReporter& report) {
  const auto ms = [&](const char* fn) { return report.MedianCpu(fn) / 1e6; };
  const double full = ms("BM_FullRepaint10k"), move = ms("BM_MoveOne10k");
  TGoalReporter::Head("goals (medians of CPU time)");
  for (const TGoalReporter::TRow& row : std::initializer_list<TGoalReporter::TRow>{
           {"full repaint of the 10,000-member place", full, std::nullopt, std::nullopt, "ms"},
           {"move one member + repaint, 10,000", move, std::nullopt, 0.25, "ms"},
           {"move one member + repaint / full repaint", move, full, 0.02, "ms"},
           {"RefreshMembers / full repaint, 10,000", ms("BM_RefreshMembers10k"), full, 1, "ms"},
           {"load a 10,000-member form", ms("BM_LoadForm10k"), std::nullopt, 50, "ms"},
           {"delete a 10,000-member form", ms("BM_DeleteForm10k"), std::nullopt, 50, "ms"},
           {"add 100,000 to a shown place in an update", ms("BM_AddShown100k"), std::nullopt, 1000, "ms"},
           {"delete a 100,000-member form", ms("BM_DeleteForm100k"), std::nullopt, 1000, "ms"}})
    TGoalReporter::Row(row);
}

}  // namespace

int main(int argc, char** argv) {
  return RunOnHeadlessDisplay(argc, argv, Summary, RegisterAll, [] { Random10kScene().reset(); });
}
