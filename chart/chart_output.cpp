#include "chart_output.h"

namespace Chart {

void ArrangeChart(TChartDocument& Document) {
  Document.Place()->ArrangeMembers();
  Document.RestoreStoredPositions();
}

void ExportChart(TChartDocument& Document, const std::string& FileName) {
  Document.Place()->SaveContentToFile(FileName);
}

void PrintChart(TChartDocument& Document, TPageMode Pages) {
  Document.Place()->PrintContent(Pages == TPageMode::Fit ? Velmorin::cpFitToPage : Velmorin::cpActualSize);
}

}  // namespace Chart
