/*
 * Runs the chart program from parsed options to exit status. Options are settled first, then the
 * platform is started, then the chart is read. A batch run exports or prints and returns, while
 * any other run hands the document to a window and stays in the event loop.
 */
#include "chart_run.h"

#include <cstdlib>
#include <iostream>
#include <memory>

#include "Velmorin.h"
#include "chart_document.h"
#include "chart_options.h"
#include "chart_output.h"
#include "chart_window.h"
#include "controls/application.h"

namespace Chart {

namespace {

// --export and --print: nothing is shown, so the windows live on the in-memory display and no X server is needed.
int RunBatch(const TChartOptions& Options, TChartDocument& Document) {
  try {
    // Members need places before they are drawn, so arranging comes ahead of both outputs. An
    // export that raises also ends the run before printing starts.
    if (Document.NeedsArrangement()) ArrangeChart(Document);
    if (!Options.ExportFile.empty()) {
      if (Options.PagesGiven) {
        ExportChart(Document, Options.ExportFile, Options.Pages);
      } else {
        ExportChart(Document, Options.ExportFile);
      }
    }
    if (Options.Print) PrintChart(Document, Options.Pages);
  } catch (const vcl::Exception& e) {
    std::cerr << "velmorin-chart: " << (Options.Print ? "printing" : Options.ExportFile) << ": " << e.Message()
              << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int RunChart(const std::vector<std::string>& Arguments) {
  const TParsedOptions parsed = ParseOptions(Arguments);
  // Help is tested before the parse error, so a command line with both prints the help and returns
  // 0.
  if (parsed.Options.Help) {
    std::cout << HelpText();
    return 0;
  }
  if (!parsed.Error.empty()) {
    std::cerr << "velmorin-chart: " << parsed.Error << "\nTry 'velmorin-chart --help'.\n";
    return 2;
  }
  const TChartOptions& options = parsed.Options;
  // Set ahead of Register and Initialize so it is in the environment when the platform starts; the
  // last argument replaces a value the user had set.
  if (options.Batch()) setenv("VELMORIN_DISPLAY", "headless", 1);
  Velmorin::Register();
  vcl::Application->Initialize();
  std::unique_ptr<TChartDocument> document;
  try {
    document = std::make_unique<TChartDocument>(ReadSourceText(options.File), options.Arrange);
  } catch (const EChartInput& e) {
    std::cerr << e.Message() << "\n";
    return 2;
  }
  for (const std::string& warning : document->Warnings()) std::cerr << warning << "\n";
  if (options.Batch()) return RunBatch(options, *document);
  TChartWindow* window = nullptr;
  vcl::Application->CreateForm(window);
  // The window owns the document from here on, and the local pointer is null afterwards.
  window->Open(std::move(document));
  vcl::Application->Run();
  return 0;
}

}  // namespace Chart
