// The report of every benchmark program: Google Benchmark's console report, then the program's summary, tables of
// rows {measured, reference, goal} worked out from the runs of the same process. The reporter keeps, for every
// benchmark by name, the reductions the programs compare (medians of real and CPU time, the best repetition, a
// counter's median), all in one unit, and writes every table row in one shape.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TGoalReporter : public benchmark::ConsoleReporter {
 public:
  // Writes the program's tables once every benchmark has run (the scenes the benchmarks used still exist).
  using TSummary = std::function<void(const TGoalReporter&)>;
  explicit TGoalReporter(TSummary Summary) : FSummary(std::move(Summary)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      TKept& kept = FKept[run.run_name.function_name];
      const double toNs = 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
      const double real = run.GetAdjustedRealTime() * toNs, cpu = run.GetAdjustedCPUTime() * toNs;
      const bool single = run.run_type == Run::RT_Iteration;
      if (single || run.aggregate_name == "min") kept.Best = kept.Best ? std::min(*kept.Best, real) : real;
      if (single || run.aggregate_name == "median") {
        // A median over repetitions outranks a lone run; without repetitions the lone run is the median.
        if (!single) kept.FromRepetitions = true;
        else if (kept.FromRepetitions) continue;
        kept.Median = real;
        kept.MedianCpu = cpu;
        for (const auto& [name, counter] : run.counters) kept.Counters[name] = counter.value;
      }
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (FSummary) FSummary(*this);
  }

  // The median over the repetitions of the benchmark registered under Name (its one run when it has no
  // repetitions), in ns of real or CPU time; not a number (kNotRun) when it did not run.
  double Median(const std::string& Name) const { return Get(Name, &TKept::Median); }
  double MedianCpu(const std::string& Name) const { return Get(Name, &TKept::MedianCpu); }
  // Its fastest repetition (from the runs, or from a "min" statistic when only aggregates are reported), in ns.
  double Best(const std::string& Name) const {
    const auto it = FKept.find(Name);
    return it == FKept.end() ? kNotRun : it->second.Best.value_or(kNotRun);
  }
  // The median of one of its counters; kNotRun when it did not run or has no such counter.
  double Counter(const std::string& Name, const std::string& CounterName) const {
    const auto it = FKept.find(Name);
    if (it == FKept.end()) return kNotRun;
    const auto counter = it->second.Counters.find(CounterName);
    return counter == it->second.Counters.end() ? kNotRun : counter->second;
  }
  static constexpr double kNotRun = NAN;

  // ---- Writing the tables
  // One row: Measured set against Reference (measured in the same run), the goal a limit on their ratio; or, with
  // no Reference, the goal a limit on Measured itself. No Limit: the row is for information. Both values are in
  // Unit. A row with a value that did not come out (kNotRun, or anything worked out from it) says so.
  struct TRow {
    std::string What;
    double Measured = 0;
    std::optional<double> Reference;
    std::optional<double> Limit;
    const char* Unit = "ns";
  };
  // The head of a table: its title in the first column, then the columns every row fills.
  static void Head(const char* Title) {
    std::printf("\n%-48s %14s %14s %10s  %s\n", Title, "measured", "reference", "ratio", "goal");
  }
  static void Row(const TRow& Row) {
    const bool ratio = Row.Reference.has_value();
    if (std::isnan(Row.Measured) || (ratio && std::isnan(*Row.Reference))) {
      std::printf("%-48s %14s\n", Row.What.c_str(), "not run");
      return;
    }
    const double judged = ratio ? Row.Measured / *Row.Reference : Row.Measured;
    char goal[48] = "(for information)";
    if (Row.Limit)
      std::snprintf(goal, sizeof goal, "<= %g%s%s: %s", *Row.Limit, ratio || !*Row.Unit ? "" : " ", ratio ? "" : Row.Unit,
                    judged <= *Row.Limit ? "met" : "MISSED");
    std::printf("%-48s %14s %14s %10s  %s\n", Row.What.c_str(), Value(Row.Measured, Row.Unit).c_str(),
                ratio ? Value(*Row.Reference, Row.Unit).c_str() : "",
                ratio ? Value(judged, "").c_str() : "", goal);
  }

 private:
  struct TKept {
    double Median = kNotRun, MedianCpu = kNotRun;
    std::optional<double> Best;
    std::map<std::string, double> Counters;
    bool FromRepetitions = false;
  };
  double Get(const std::string& Name, double TKept::*Field) const {
    const auto it = FKept.find(Name);
    return it == FKept.end() ? kNotRun : it->second.*Field;
  }
  // Four significant digits at most (a whole number as it is), so that a table of ns and one of ms read alike.
  static std::string Value(double V, const char* Unit) {
    const int decimals = V >= 1000 || V == std::floor(V) ? 0 : V >= 100 ? 1 : V >= 10 ? 2 : V >= 1 ? 3 : 4;
    char text[48];
    std::snprintf(text, sizeof text, "%.*f%s%s", decimals, V, *Unit ? " " : "", Unit);
    return text;
  }

  TSummary FSummary;
  std::map<std::string, TKept> FKept;
};

// The main function of a benchmark program: registers what `RegisterAll` registers (nothing for a program that
// registers with BENCHMARK), runs the benchmarks the command line selects through a TGoalReporter with `Summary`,
// then `FreeScenes` (frees what the benchmarks kept, before the program's services end). Refuses arguments it
// does not know.
inline int RunBenchmarks(int argc, char** argv, TGoalReporter::TSummary Summary,
                         const std::function<void()>& RegisterAll = {}, const std::function<void()>& FreeScenes = {}) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (RegisterAll) RegisterAll();
  TGoalReporter reporter(std::move(Summary));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (FreeScenes) FreeScenes();
  benchmark::Shutdown();
  return 0;
}
