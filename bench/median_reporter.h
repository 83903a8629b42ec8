// The console report of a benchmark program that also keeps the median real time of every repeated run by name,
// so that its summary can set one run against another measured in the same process.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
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
  // The median of the run registered under Name, in ns; 0 when it did not run.
  double Median(const std::string& Name) const {
    const auto it = FMedians.find(Name);
    return it == FMedians.end() ? 0.0 : it->second;
  }

 private:
  std::map<std::string, double> FMedians;
};

// One row of a goal table: what, the target, the measured value and whether it met the target (not above it); a
// value of 0 or less is a run that did not happen. Width is that of the first column.
inline void PrintGoal(const char* what, double measured, double limit, int width) {
  if (!(measured > 0)) {
    std::printf("%-*s %10g %10s\n", width, what, limit, "not run");
    return;
  }
  std::printf("%-*s %10g %10.3f  %s\n", width, what, limit, measured, measured <= limit ? "met" : "MISSED");
}
