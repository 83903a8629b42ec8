// velmorin-chart without a display: a 100,000-row CSV written whole to a PDF and to a PNG by the real program
// (from its start to its exit, the file written), beside reading the same CSV alone (the chart's CSV reader and
// row checks, in this process). Also the program's peak memory per member: its peak on the 100,000 rows less its
// peak on one row, over the rows.
//
// The chart is 400 trees of 250 members each, boxes of 24 x 12 given in the file: a PNG at scale 1 must stay
// within the raster surface limit (MaxSurfacePixels), which 100,000 boxes sized to their captions would pass.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "chart_rows.h"
#include "csv_reader.h"
#include "goal_reporter.h"
#include "source_text.h"

extern char** environ;

namespace {

constexpr int kTrees = 400;
constexpr int kDepth = 250;
constexpr int kRows = kTrees * kDepth;

// The folder of the run's files, removed at the end.
class TBenchFolder {
 public:
  TBenchFolder() {
    char pattern[] = "/tmp/velmorin-chart-bench.XXXXXX";
    FPath = mkdtemp(pattern) ? pattern : "";
  }
  ~TBenchFolder() {
    std::error_code ignored;
    if (!FPath.empty()) std::filesystem::remove_all(FPath, ignored);
  }
  TBenchFolder(const TBenchFolder&) = delete;
  TBenchFolder& operator=(const TBenchFolder&) = delete;
  std::string File(const char* Name) const { return FPath + "/" + Name; }

 private:
  std::string FPath;
};

TBenchFolder& Folder() {
  static TBenchFolder folder;
  return folder;
}

// Writes the chart once: rows in breadth order (a level of every tree, then the next), ids r<tree>_<level>.
const std::string& ChartCsv(int Rows) {
  static std::string big, small;
  std::string& path = Rows == 1 ? small : big;
  if (!path.empty()) return path;
  path = Folder().File(Rows == 1 ? "one.csv" : "chart.csv");
  std::ofstream out(path);
  out << "id,parent,caption,width,height,team\n";
  if (Rows == 1) {
    out << "r0_0,,M,24,12,Team 0\n";
    return path;
  }
  for (int level = 0; level < kDepth; ++level) {
    for (int tree = 0; tree < kTrees; ++tree) {
      out << 'r' << tree << '_' << level << ',';
      if (level > 0) out << 'r' << tree << '_' << (level - 1);
      out << ',' << (tree * kDepth + level) % 1000 << ",24,12,\"Team " << tree << ", level " << level << "\"\n";
    }
  }
  return path;
}

struct TRunResult {
  double Seconds = 0;
  long PeakKiB = 0;
  bool Ok = false;
};

// The program run once, from exec to exit, as a user runs it; the result is good only when it exits 0 and the
// file it was to write exists; or, with Refused, when it exits 1 and writes nothing (an export format it refuses,
// which it finds out only after the chart is read, built and arranged).
TRunResult RunChart(const std::string& Csv, const std::string& Out, bool Refused) {
  std::filesystem::remove(Out);
  std::vector<std::string> args = {VELMORIN_CHART_PROGRAM, Csv, "--export", Out};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  TRunResult result;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, VELMORIN_CHART_PROGRAM, nullptr, nullptr, argv.data(), environ) != 0) return result;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return result;
  result.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.PeakKiB = usage.ru_maxrss;
  result.Ok = WIFEXITED(status) && WEXITSTATUS(status) == (Refused ? 1 : 0) && std::filesystem::exists(Out) != Refused;
  return result;
}

void MeasureProgram(benchmark::State& state, int Rows, const char* OutName, bool Refused = false) {
  const std::string& csv = ChartCsv(Rows);
  const std::string out = Folder().File(OutName);
  long peak = 0;
  double bytes = 0;
  for (auto _ : state) {
    const TRunResult r = RunChart(csv, out, Refused);
    if (!r.Ok) {
      state.SkipWithError("velmorin-chart did not write the file (run it by hand to see why)");
      return;
    }
    state.SetIterationTime(r.Seconds);
    peak = std::max(peak, r.PeakKiB);
    std::error_code none;
    bytes = Refused ? 0 : double(std::filesystem::file_size(out, none));
  }
  state.counters["peak_KiB"] = double(peak);
  state.counters["file_KiB"] = bytes / 1024;
}

// The reference: the same CSV read and its rows checked, as the program does before it builds anything.
void BM_ReadCsvAlone(benchmark::State& state) {
  const std::string& csv = ChartCsv(kRows);
  for (auto _ : state) {
    const Chart::TSourceText source = Chart::ReadSourceText(csv);
    const Chart::TChartTable table = Chart::ReadCsv(source);
    const Chart::TChartColumns columns = Chart::FindColumns(source, table, true);
    const std::vector<Chart::TChartRow> rows = Chart::ReadRows(source, table, columns);
    benchmark::DoNotOptimize(rows.data());
    if (rows.size() != std::size_t(kRows)) state.SkipWithError("the chart did not read whole");
  }
}
void BM_ProgramToPdf(benchmark::State& state) { MeasureProgram(state, kRows, "chart.pdf"); }
void BM_ProgramToPng(benchmark::State& state) { MeasureProgram(state, kRows, "chart.png"); }
void BM_ProgramOneRowToPng(benchmark::State& state) { MeasureProgram(state, 1, "one.png"); }
// Everything but the export: read, sized, built, arranged, the export refused, the members freed at the exit.
void BM_ProgramWithoutExport(benchmark::State& state) { MeasureProgram(state, kRows, "chart.none", true); }

BENCHMARK(BM_ReadCsvAlone)->Repetitions(5)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramToPdf)->UseManualTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramToPng)->UseManualTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramWithoutExport)->UseManualTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramOneRowToPng)->UseManualTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

void Summary(const TGoalReporter& report) {
  const double read = report.Median("BM_ReadCsvAlone") / 1e6;
  const double base = report.Counter("BM_ProgramOneRowToPng", "peak_KiB");
  TGoalReporter::Head("100,000 rows, start to written file (medians)");
  TGoalReporter::Row({"CSV to PDF / reading the CSV alone", report.Median("BM_ProgramToPdf") / 1e6, read, 3.0, "ms"});
  TGoalReporter::Row({"CSV to PNG / reading the CSV alone", report.Median("BM_ProgramToPng") / 1e6, read, 3.0, "ms"});
  TGoalReporter::Row({"the same without the export / reading alone", report.Median("BM_ProgramWithoutExport") / 1e6,
                      read, {}, "ms"});
  TGoalReporter::Head("the files written");
  TGoalReporter::Row({"PDF", report.Counter("BM_ProgramToPdf", "file_KiB"), {}, {}, "KiB"});
  TGoalReporter::Row({"PNG", report.Counter("BM_ProgramToPng", "file_KiB"), {}, {}, "KiB"});
  TGoalReporter::Head("peak memory");
  TGoalReporter::Row({"CSV to PDF, the program's peak", report.Counter("BM_ProgramToPdf", "peak_KiB") / 1024, {}, {}, "MiB"});
  TGoalReporter::Row({"CSV to PNG, the program's peak", report.Counter("BM_ProgramToPng", "peak_KiB") / 1024, {}, {}, "MiB"});
  TGoalReporter::Row({"without the export, the program's peak",
                      report.Counter("BM_ProgramWithoutExport", "peak_KiB") / 1024, {}, {}, "MiB"});
  TGoalReporter::Row({"one row to PNG, the program's peak", base / 1024, {}, {}, "MiB"});
  TGoalReporter::Row({"per member, PDF (less the one-row peak)",
                      (report.Counter("BM_ProgramToPdf", "peak_KiB") - base) * 1024 / kRows, {}, {}, "bytes"});
  TGoalReporter::Row({"per member, PNG (less the one-row peak)",
                      (report.Counter("BM_ProgramToPng", "peak_KiB") - base) * 1024 / kRows, {}, {}, "bytes"});
  TGoalReporter::Row({"per member, without the export",
                      (report.Counter("BM_ProgramWithoutExport", "peak_KiB") - base) * 1024 / kRows, {}, {}, "bytes"});
}

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv, Summary); }
