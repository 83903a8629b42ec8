// Taking members away again, on the headless display, each beside a reference measured in the same run:
//   rollback: a form description of one place with 40,000 members whose last line names a property that does not
//             exist, read into a new form (the read fails and frees all it made), beside the accepted read of the
//             same description without that line;
//   delete:   members of a 100,000-member place deleted one after another, each with the paint that follows, the
//             form shown and hidden, beside the same deletions in a 1,000-member place. The members go from the
//             right-hand edge inward, so every deletion takes the member that reaches furthest right: the worst
//             case for keeping the scroll ranges. And the same a hundred at a time inside BeginUpdate/EndUpdate.
//
// Prints a table of the goals with the measured value and met or missed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/sysutils.h"
#include "classes/reader.h"
#include "headless_bench_main.h"
#include "median_reporter.h"
#include "place_scenes.h"

namespace {

using namespace velmorin_bench;

constexpr int kReadMembers = 40000;

void BM_AcceptedRead40k(benchmark::State& state) {
  const std::string text = FormText(RandomScene(kReadMembers));
  for (auto _ : state) {
    auto* form = new TForm(nullptr);
    ReadRootComponent(text, form);
    state.PauseTiming();
    if (form->ComponentCount() != kReadMembers + 1) state.SkipWithError("the form did not read all members");
    delete form;
    state.ResumeTiming();
  }
}

void BM_FailedRead40k(benchmark::State& state) {
  const std::string text = FormText(RandomScene(kReadMembers), "      NoSuchProperty = 1\n");
  for (auto _ : state) {
    auto* form = new TForm(nullptr);
    bool failed = false;
    try {
      ReadRootComponent(text, form);
    } catch (const EReadError&) {
      failed = true;
    }
    state.PauseTiming();
    if (!failed || form->ComponentCount() != 0) state.SkipWithError("the read did not fail and free all");
    delete form;
    state.ResumeTiming();
  }
}

// The place's client area the deletions are seen through: the demo's.
constexpr int kViewWidth = 477, kViewHeight = 253;
constexpr int kDeletions = 200;

// A place of Count members in a random tree, shown or hidden after it was shown, and the members in the order they
// are deleted: the one reaching furthest right first.
struct TDeleteScene {
  std::unique_ptr<TPlaceScene> Scene;
  std::vector<THierarchyMember*> Order;
};

TDeleteScene MakeDeleteScene(int Count, bool Shown) {
  TLayout layout = RandomScene(Count);
  layout.ViewWidth = kViewWidth;
  layout.ViewHeight = kViewHeight;
  TDeleteScene s{std::make_unique<TPlaceScene>(layout), {}};
  if (!Shown) {
    s.Scene->Form().Hide();
    Application->ProcessMessages();
  }
  s.Order = s.Scene->Members();
  std::stable_sort(s.Order.begin(), s.Order.end(), [](THierarchyMember* a, THierarchyMember* b) {
    return a->Left() + a->Width() > b->Left() + b->Width();
  });
  return s;
}

[[gnu::noinline]] void DeleteOne(THierarchyMember* Member) {
  delete Member;
  Application->ProcessMessages();
}

void DeleteLoop(benchmark::State& state, int Count, bool Shown) {
  TDeleteScene s = MakeDeleteScene(Count, Shown);
  std::size_t next = 0;
  for (auto _ : state) DeleteOne(s.Order[next++]);
  const int expected = Count - int(next);
  if (s.Scene->Place().ControlCount() != expected) state.SkipWithError("the place did not lose the members");
  // The range still follows the members that are left: what reaches furthest right now.
  int right = 0;
  for (std::size_t i = next; i < s.Order.size(); ++i)
    right = std::max(right, s.Order[i]->Left() + s.Order[i]->Width());
  if (s.Scene->Place().HorzScrollBar()->Range() != right + s.Scene->Place().HorzScrollBar()->Position())
    state.SkipWithError("the scroll range does not follow the members left");
}

// What a program deleting many members does: a hundred at a time between BeginUpdate and EndUpdate, which holds
// the refreshes the deletions ask for, then the one refresh and the paint of what they left; each iteration is a
// hundred deletions.
constexpr int kBatch = 100;
void DeleteInUpdates(benchmark::State& state, int Count) {
  TDeleteScene s = MakeDeleteScene(Count, true);
  std::size_t next = 0;
  for (auto _ : state) {
    s.Scene->Place().BeginUpdate();
    for (int i = 0; i < kBatch; ++i) delete s.Order[next++];
    s.Scene->Place().EndUpdate();
    Application->ProcessMessages();
  }
  if (s.Scene->Place().ControlCount() != Count - int(next)) state.SkipWithError("the place did not lose the members");
}

void BM_DeleteShown100k(benchmark::State& state) { DeleteLoop(state, 100000, true); }
void BM_DeleteInUpdates100k(benchmark::State& state) { DeleteInUpdates(state, 100000); }
void BM_DeleteInUpdates1k(benchmark::State& state) { DeleteInUpdates(state, 1000); }
void BM_DeleteShown1k(benchmark::State& state) { DeleteLoop(state, 1000, true); }
// What a shown deletion is held to: the member's destruction and the place's removal notice each refresh the whole
// place at once. So each is set beside one full repaint of the same place.
void RepaintLoop(benchmark::State& state, int Count) {
  TDeleteScene s = MakeDeleteScene(Count, true);
  for (auto _ : state) s.Scene->Paint();
}
void BM_Repaint100k(benchmark::State& state) { RepaintLoop(state, 100000); }
void BM_Repaint1k(benchmark::State& state) { RepaintLoop(state, 1000); }

void BM_DeleteHidden100k(benchmark::State& state) { DeleteLoop(state, 100000, false); }
void BM_DeleteHidden1k(benchmark::State& state) { DeleteLoop(state, 1000, false); }

void RegisterAll() {
  using TFn = void (*)(benchmark::State&);
  for (auto [name, fn] : {std::pair<const char*, TFn>{"BM_AcceptedRead40k", BM_AcceptedRead40k},
                          {"BM_FailedRead40k", BM_FailedRead40k}})
    benchmark::RegisterBenchmark(name, fn)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly()->Unit(
        benchmark::kMicrosecond);
  for (auto [name, fn] : {std::pair<const char*, TFn>{"BM_DeleteHidden100k", BM_DeleteHidden100k},
                          {"BM_DeleteHidden1k", BM_DeleteHidden1k},
                          {"BM_DeleteShown100k", BM_DeleteShown100k},
                          {"BM_DeleteShown1k", BM_DeleteShown1k},
                          {"BM_Repaint100k", BM_Repaint100k},
                          {"BM_Repaint1k", BM_Repaint1k}})
    benchmark::RegisterBenchmark(name, fn)->Iterations(kDeletions)->Repetitions(5)->ReportAggregatesOnly()->Unit(
        benchmark::kMicrosecond);
  for (auto [name, fn] : {std::pair<const char*, TFn>{"BM_DeleteInUpdates100k", BM_DeleteInUpdates100k},
                          {"BM_DeleteInUpdates1k", BM_DeleteInUpdates1k}})
    benchmark::RegisterBenchmark(name, fn)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly()
        ->Unit(benchmark::kMicrosecond);
}

// Every run is reported in microseconds, so the medians compare as they are.
class TGoalReporter : public TMedianReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double accepted = Median("BM_AcceptedRead40k"), failed = Median("BM_FailedRead40k");
    std::printf("\n%-52s %10s %10s  %s\n", "goal", "target", "measured", "");
    Goal("failed read / accepted read, 40,000 members", accepted > 0 ? failed / accepted : 0, 2);
    for (const char* look : {"Hidden", "Shown"}) {
      const double large = Median(std::string("BM_Delete") + look + "100k");
      const double small = Median(std::string("BM_Delete") + look + "1k");
      const std::string what = std::string("delete one of 100,000, ") + (look[0] == 'H' ? "hidden" : "shown");
      Goal((what + " (ms)").c_str(), large / 1e3, 0.1);
      std::printf("%-52s %10s %10.3f\n", (what + " / the same of 1,000").c_str(), "", small > 0 ? large / small : 0);
    }
    for (const char* n : {"100k", "1k"}) {
      const double repaint = Median(std::string("BM_Repaint") + n);
      std::printf("%-52s %10s %10.3f\n", (std::string("shown deletion / full repaint, ") + n).c_str(), "",
                  repaint > 0 ? Median(std::string("BM_DeleteShown") + n) / repaint : 0);
    }
    const double large = Median("BM_DeleteInUpdates100k") / kBatch, small = Median("BM_DeleteInUpdates1k") / kBatch;
    Goal("delete one of 100,000, shown, 100 in an update (ms)", large / 1e3, 0.1);
    std::printf("%-52s %10s %10.3f\n", "the same / of 1,000", "", small > 0 ? large / small : 0);
  }

 private:
  static void Goal(const char* what, double measured, double limit) { PrintGoal(what, measured, limit, 52); }
};

}  // namespace

int main(int argc, char** argv) { return RunOnHeadlessDisplay<TGoalReporter>(argc, argv, RegisterAll, nullptr); }
