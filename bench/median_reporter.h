// The benchmarks' console report, keeping the median of every benchmark's repetitions by function name, for the
// tables of ratios that the programs print at the end.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class TMedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (!run.error_occurred && run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        FMedians[run.run_name.function_name] = run.GetAdjustedRealTime();
  }

 protected:
  // The median in the benchmark's time unit; 0 when it did not run.
  double Median(const std::string& name) const {
    const auto it = FMedians.find(name);
    return it == FMedians.end() ? 0.0 : it->second;
  }

 private:
  std::map<std::string, double> FMedians;
};
