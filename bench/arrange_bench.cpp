// Arranging 100,000 members of a shown place as tidy trees, beside the floor of any arrangement in the same run:
// setting every member's bounds once, to the same positions, in one update of the place (as a careful program
// does it: the update held, the ranges worked out once, the connectors worked out again at the one repaint).
//   forest: random trees of varied box sizes (40..160 x 18..60), a root now and then;
//   chain:  every member the child of the one before.
// Each iteration moves every member: the spacings alternate between two values, and the floor alternates between
// the two arrangements they give, worked out beforehand.
//
// Prints a table of the goals with the measured value and met or missed.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "controls/scrolling_scope.h"
#include "headless_bench_main.h"
#include "place_scenes.h"
#include "place_scope.h"
#include "tidy_tree.h"

namespace {

using namespace velmorin_bench;
using Velmorin::ArrangeTidyTree;
using Velmorin::TPlaceUpdate;
using Velmorin::TTidyBox;
using Velmorin::TTidyPosition;

constexpr int kCount = 100000;

TLayout ForestLayout(int count) {
  TLayout s{1920, 1080, {}};
  std::mt19937 random(22u + unsigned(count));
  const auto rand = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int i = 0; i < count; ++i) {
    TBox b{rand(0, 8000), rand(0, 6000), rand(40, 160), rand(18, 60), kCream, clBlack, true, Format("M%d", i), -1};
    if (i > 0 && rand(0, 199) != 0) b.Parent = rand(std::max(0, i - 2000), i - 1);
    s.Boxes.push_back(b);
  }
  return s;
}

TLayout ChainLayout(int count) {
  TLayout s{1920, 1080, {}};
  for (int i = 0; i < count; ++i)
    s.Boxes.push_back({i % 1000, i % 700, 100, 24, kCream, clBlack, true, Format("M%d", i), i - 1});
  return s;
}

// A shown place with the layout's members, and the two arrangements the alternating spacings give.
struct TArrangeScene {
  explicit TArrangeScene(const TLayout& Layout) : Scene(Layout) {
    std::vector<TTidyBox> boxes;
    for (const TBox& b : Layout.Boxes) boxes.push_back({b.Parent, b.Width, b.Height});
    for (int k = 0; k < 2; ++k) Arranged[k] = ArrangeTidyTree(boxes, kHorz[k], kVert[k]);
  }
  static constexpr int kHorz[2] = {16, 17}, kVert[2] = {24, 25};
  TPlaceScene Scene;
  std::vector<TTidyPosition> Arranged[2];
  int Next = 0;
};

std::unique_ptr<TArrangeScene>& Slot(int Which) {
  static std::unique_ptr<TArrangeScene> scenes[2];
  return scenes[Which];
}
TArrangeScene& SceneOf(int Which) {
  if (!Slot(Which)) Slot(Which) = std::make_unique<TArrangeScene>(Which == 0 ? ForestLayout(kCount) : ChainLayout(kCount));
  return *Slot(Which);
}

[[gnu::noinline]] void Arrange(TArrangeScene& s) {
  THierarchyPlace& place = s.Scene.Place();
  place.SetHorzSpacing(TArrangeScene::kHorz[s.Next]);
  place.SetVertSpacing(TArrangeScene::kVert[s.Next]);
  place.ArrangeMembers();
  Application->ProcessMessages();
}

// The floor: the same moves to positions known beforehand, in one update with one repaint.
[[gnu::noinline]] void SetEveryBoundsOnce(TArrangeScene& s) {
  THierarchyPlace& place = s.Scene.Place();
  const std::vector<TTidyPosition>& at = s.Arranged[s.Next];
  const std::vector<THierarchyMember*>& members = s.Scene.Members();
  {
    TPlaceUpdate update(place);
    place.ConnectorsChanged();
    {
      TAutoRangeHeld ranges(place);
      for (std::size_t i = 0; i < members.size(); ++i)
        members[i]->SetBounds(at[i].Left, at[i].Top, members[i]->Width(), members[i]->Height());
    }
    place.MemberRefresh();
  }
  Application->ProcessMessages();
}

template <void (*Work)(TArrangeScene&)>
void Run(benchmark::State& state, int Which) {
  TArrangeScene& s = SceneOf(Which);
  for (auto _ : state) {
    Work(s);
    s.Next ^= 1;
  }
  // Both ways end at one of the two arrangements: check the last one is exactly what the rules give.
  const std::vector<TTidyPosition>& expected = s.Arranged[s.Next ^ 1];
  for (std::size_t i = 0; i < expected.size(); i += 97)
    if (s.Scene.Members()[i]->Left() != expected[i].Left || s.Scene.Members()[i]->Top() != expected[i].Top) {
      state.SkipWithError("a member is not where the arrangement puts it");
      return;
    }
}

// The arrangement of the same boxes alone, without a place: what the tidy-tree algorithm takes of the whole.
void BoxesOnly(benchmark::State& state, int Which) {
  const TLayout layout = Which == 0 ? ForestLayout(kCount) : ChainLayout(kCount);
  std::vector<TTidyBox> boxes;
  for (const TBox& b : layout.Boxes) boxes.push_back({b.Parent, b.Width, b.Height});
  for (auto _ : state) benchmark::DoNotOptimize(ArrangeTidyTree(boxes, 16, 24));
}

void RegisterAll() {
  struct TCase {
    const char* Name;
    void (*Fn)(benchmark::State&, int);
    int Which;
  };
  for (const TCase& c : {TCase{"BM_ArrangeForest100k", Run<Arrange>, 0}, TCase{"BM_SetBoundsForest100k", Run<SetEveryBoundsOnce>, 0},
                         TCase{"BM_ArrangeChain100k", Run<Arrange>, 1}, TCase{"BM_SetBoundsChain100k", Run<SetEveryBoundsOnce>, 1}})
    benchmark::RegisterBenchmark(c.Name, c.Fn, c.Which)->Iterations(4)->Repetitions(7)->ReportAggregatesOnly()->Unit(
        benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_TidyTreeForest100k", BoxesOnly, 0)->Repetitions(7)->ReportAggregatesOnly()->Unit(
      benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_TidyTreeChain100k", BoxesOnly, 1)->Repetitions(7)->ReportAggregatesOnly()->Unit(
      benchmark::kMillisecond);
}

// The goals, in CPU time (medians): the machine may be shared.
void Summary(const TGoalReporter& report) {
  const auto ms = [&](const char* fn) { return report.MedianCpu(fn) / 1e6; };
  TGoalReporter::Head("goals (medians of CPU time)");
  for (const TGoalReporter::TRow& row : std::initializer_list<TGoalReporter::TRow>{
           {"arrange 100,000 (random forest)", ms("BM_ArrangeForest100k"), std::nullopt, 50, "ms"},
           {"arrange / set every bounds once, forest", ms("BM_ArrangeForest100k"), ms("BM_SetBoundsForest100k"), 3, "ms"},
           {"  of which the boxes alone (tidy_tree), forest", ms("BM_TidyTreeForest100k"), std::nullopt, std::nullopt, "ms"},
           {"arrange 100,000 (one chain)", ms("BM_ArrangeChain100k"), std::nullopt, 50, "ms"},
           {"arrange / set every bounds once, chain", ms("BM_ArrangeChain100k"), ms("BM_SetBoundsChain100k"), 3, "ms"},
           {"  of which the boxes alone (tidy_tree), chain", ms("BM_TidyTreeChain100k"), std::nullopt, std::nullopt, "ms"},
           {"set every bounds once, forest (the floor)", ms("BM_SetBoundsForest100k"), std::nullopt, std::nullopt, "ms"},
           {"set every bounds once, chain (the floor)", ms("BM_SetBoundsChain100k"), std::nullopt, std::nullopt, "ms"}})
    TGoalReporter::Row(row);
}

}  // namespace

int main(int argc, char** argv) {
  return RunOnHeadlessDisplay(argc, argv, Summary, RegisterAll, [] {
    Slot(0).reset();
    Slot(1).reset();
  });
}
