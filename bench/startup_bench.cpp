// Whole-process start-up of the demo, from exec to its first presented frame, and its peak memory, beside a bare
// SDL program that opens one software-framebuffer window of the same size. Needs an X display (DISPLAY).
//
// The demo is run with VELMORIN_QUIT_AFTER_FIRST_PRESENT=1, which makes the application end its Run as soon as the
// first complete frame has reached the screen. Prints the demo/bare ratios of the median time and of the peak memory
// (targets: time <= 1.3, memory <= 2).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "goal_reporter.h"

extern char** environ;

namespace {

struct TRunResult {
  double Seconds = 0;
  long PeakKiB = 0;
  bool Ok = false;
};

TRunResult RunOnce(const char* program, bool quitAfterFirstFrame) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  if (quitAfterFirstFrame) env.emplace_back("VELMORIN_QUIT_AFTER_FIRST_PRESENT=1");
  env.emplace_back("SDL_FRAMEBUFFER_ACCELERATION=0");
  std::vector<char*> envp;
  for (auto& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(program), nullptr};

  TRunResult result;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, program, nullptr, nullptr, argv, envp.data()) != 0) return result;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return result;
  result.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.PeakKiB = usage.ru_maxrss;
  result.Ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}

void Measure(benchmark::State& state, const char* program, bool quitAfterFirstFrame) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("needs an X display (DISPLAY)");
    return;
  }
  long peak = 0;
  for (auto _ : state) {
    const TRunResult r = RunOnce(program, quitAfterFirstFrame);
    if (!r.Ok) {
      state.SkipWithError("the program did not exit cleanly");
      return;
    }
    state.SetIterationTime(r.Seconds);
    peak = std::max(peak, r.PeakKiB);
  }
  state.counters["peak_MiB"] = double(peak) / 1024.0;
}

void BM_BareSdlWindow(benchmark::State& state) { Measure(state, VELMORIN_BARE_SDL_PROGRAM, false); }
void BM_DemoFirstFrame(benchmark::State& state) { Measure(state, VELMORIN_DEMO_PROGRAM, true); }

// Each repetition is one start; the median of the repetitions is compared, so one slow start does not decide.
BENCHMARK(BM_BareSdlWindow)->UseManualTime()->Iterations(1)->Repetitions(20)->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemoFirstFrame)->UseManualTime()->Iterations(1)->Repetitions(20)->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

// The demo against the bare SDL program: the medians of the start time and of the peak memory.
void Summary(const TGoalReporter& report) {
  const char* bare = "BM_BareSdlWindow";
  const char* demo = "BM_DemoFirstFrame";
  TGoalReporter::Head("demo / bare SDL (medians)");
  TGoalReporter::Row({"start-up time", report.Median(demo) / 1e6, report.Median(bare) / 1e6, 1.3, "ms"});
  TGoalReporter::Row({"peak memory", report.Counter(demo, "peak_MiB"), report.Counter(bare, "peak_MiB"), 2.0, "MiB"});
}

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv, Summary); }
