/*
 * Passes arranging, exporting and printing on to the place of the document.
 */
#include "chart_output.h"

namespace Chart {

// The order matters: ArrangeMembers places the members anew, so the stored positions must go back
// after it or they would be overwritten.
void ArrangeChart(TChartDocument& Document) {
  Document.Place()->ArrangeMembers();
  Document.RestoreStoredPositions();
}

void ExportChart(TChartDocument& Document, const std::string& FileName) {
  Document.Place()->SaveContentToFile(FileName);
}

namespace {

Velmorin::TContentPrintMode PrintModeOf(TPageMode Pages) {
  return Pages == TPageMode::Fit ? Velmorin::cpFitToPage : Velmorin::cpActualSize;
}

}  // namespace

void ExportChart(TChartDocument& Document, const std::string& FileName, TPageMode Pages) {
  Document.Place()->SaveContentToFile(FileName, PrintModeOf(Pages));
}

void PrintChart(TChartDocument& Document, TPageMode Pages) { Document.Place()->PrintContent(PrintModeOf(Pages)); }

}  // namespace Chart
