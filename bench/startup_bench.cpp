// Whole-process start-up of the demo, from exec to its first presented frame, and its peak memory, beside a bare
// SDL program that opens one software-framebuffer window of the same size. Needs an X display (DISPLAY).
//
// The demo is run with VELMORIN_QUIT_AFTER_FIRST_PRESENT=1, which makes the application end its Run as soon as the
// first complete frame has reached the screen. Prints the demo/bare ratios of the median time and of the peak memory
// (targets: time <= 1.3, memory <= 2). The same at 192 dpi (VELMORIN_DPI=192: a window twice as wide and tall),
// against the bare program with a window of that size, and the demo's start at 192 dpi beside its start at 96.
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

// One start of a program; Dpi 0 leaves the demo's resolution to the display, Args follow the program's name.
TRunResult RunOnce(const char* program, bool quitAfterFirstFrame, int Dpi, std::vector<std::string> Args) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("VELMORIN_DPI=", 0) != 0) env.emplace_back(*e);
  if (quitAfterFirstFrame) env.emplace_back("VELMORIN_QUIT_AFTER_FIRST_PRESENT=1");
  if (Dpi) env.emplace_back("VELMORIN_DPI=" + std::to_string(Dpi));
  env.emplace_back("SDL_FRAMEBUFFER_ACCELERATION=0");
  std::vector<char*> envp;
  for (auto& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<char*> argv{const_cast<char*>(program)};
  for (auto& a : Args) argv.push_back(a.data());
  argv.push_back(nullptr);

  TRunResult result;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, program, nullptr, nullptr, argv.data(), envp.data()) != 0) return result;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return result;
  result.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.PeakKiB = usage.ru_maxrss;
  result.Ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}

void Measure(benchmark::State& state, const char* program, bool quitAfterFirstFrame, int Dpi = 0,
             std::vector<std::string> Args = {}) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("needs an X display (DISPLAY)");
    return;
  }
  long peak = 0;
  for (auto _ : state) {
    const TRunResult r = RunOnce(program, quitAfterFirstFrame, Dpi, Args);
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
// The demo's window at 192 dpi is 1076 x 758.
void BM_BareSdlWindow192(benchmark::State& state) {
  Measure(state, VELMORIN_BARE_SDL_PROGRAM, false, 0, {"1076", "758"});
}
void BM_DemoFirstFrame192dpi(benchmark::State& state) { Measure(state, VELMORIN_DEMO_PROGRAM, true, 192); }

// Each repetition is one start; the median of the repetitions is compared, so one slow start does not decide.
BENCHMARK(BM_BareSdlWindow)->UseManualTime()->Iterations(1)->Repetitions(20)->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemoFirstFrame)->UseManualTime()->Iterations(1)->Repetitions(20)->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSdlWindow192)->UseManualTime()->Iterations(1)->Repetitions(20)->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemoFirstFrame192dpi)->UseManualTime()->Iterations(1)->Repetitions(20)->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

// The demo against the bare SDL program: the medians of the start time and of the peak memory.
void Summary(const TGoalReporter& report) {
  const char* bare = "BM_BareSdlWindow";
  const char* demo = "BM_DemoFirstFrame";
  TGoalReporter::Head("demo / bare SDL (medians)");
  TGoalReporter::Row({"start-up time", report.Median(demo) / 1e6, report.Median(bare) / 1e6, 1.3, "ms"});
  TGoalReporter::Row({"peak memory", report.Counter(demo, "peak_MiB"), report.Counter(bare, "peak_MiB"), 2.0, "MiB"});
  const char* bare192 = "BM_BareSdlWindow192";
  const char* demo192 = "BM_DemoFirstFrame192dpi";
  TGoalReporter::Head("at 192 dpi: demo / bare SDL of its size (medians)");
  TGoalReporter::Row({"start-up time", report.Median(demo192) / 1e6, report.Median(bare192) / 1e6, 1.3, "ms"});
  TGoalReporter::Row(
      {"peak memory", report.Counter(demo192, "peak_MiB"), report.Counter(bare192, "peak_MiB"), 2.0, "MiB"});
  TGoalReporter::Head("demo at 192 dpi / at 96 dpi (medians)");
  TGoalReporter::Row({"start-up time", report.Median(demo192) / 1e6, report.Median(demo) / 1e6, {}, "ms"});
  TGoalReporter::Row({"peak memory", report.Counter(demo192, "peak_MiB"), report.Counter(demo, "peak_MiB"), {}, "MiB"});
}

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv, Summary); }
