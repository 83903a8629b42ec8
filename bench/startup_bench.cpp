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
#include <map>
#include <string>
#include <vector>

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

// The console report, plus the demo/bare ratios of the medians of the start time and of the peak memory.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string name = run.run_name.function_name;
      if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
      FMedian[name] = run.GetAdjustedRealTime();
      const auto peak = run.counters.find("peak_MiB");
      if (peak != run.counters.end()) FPeak[name] = peak->second;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const char* bare = "BM_BareSdlWindow";
    const char* demo = "BM_DemoFirstFrame";
    if (FMedian.count(bare) && FMedian.count(demo) && FMedian[bare] > 0)
      std::printf("start-up time, demo / bare SDL (medians %.1f / %.1f ms): %.2f (target <= 1.3)\n", FMedian[demo],
                  FMedian[bare], FMedian[demo] / FMedian[bare]);
    if (FPeak.count(bare) && FPeak.count(demo) && FPeak[bare] > 0)
      std::printf("peak memory, demo / bare SDL (medians %.1f / %.1f MiB): %.2f (target <= 2)\n", FPeak[demo], FPeak[bare],
                  FPeak[demo] / FPeak[bare]);
  }

 private:
  std::map<std::string, double> FMedian, FPeak;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
