// The command line of velmorin-chart and its manual page (--help).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Chart {

enum class TPageMode : unsigned char { Fit, ActualSize };

struct TChartOptions {
  std::string File;             // a path, or "-" for standard input
  std::string ExportFile;       // --export OUT: written without a window
  bool Print = false;           // --print: printed without a window on the default printer
  TPageMode Pages = TPageMode::Fit;
  bool PagesGiven = false;      // --fit or --actual-size given: an export goes on A4 pages too
  bool Arrange = false;         // --arrange: stored positions ignored
  bool Help = false;

  bool Batch() const { return !ExportFile.empty() || Print; }
};

// The options, or a message saying what is wrong with them (for standard error, exit status 2).
struct TParsedOptions {
  TChartOptions Options;
  std::string Error;
};
TParsedOptions ParseOptions(const std::vector<std::string>& Arguments);

// Where the window's Export button writes: FILE with its extension replaced by .pdf (chart.pdf for standard input).
std::string ExportFileFor(const std::string& Name);

// The manual page that --help prints.
const char* HelpText();

}  // namespace Chart
