// What the chart does with its place through the components: arranging it as tidy trees, writing its whole
// content to a file, printing it whole. Shared by the window's buttons and the batch options.
#pragma once

#include <string>

#include "chart_document.h"
#include "chart_options.h"

namespace Chart {

// Arranges every member, then puts the members whose rows give x and y back there (unless positions are ignored).
void ArrangeChart(TChartDocument& Document);

// Writes the whole chart to FileName, the format by its extension (.pdf, .svg, .ps, .png). The file's page is the
// chart's own size, so it holds the chart whole at a screen pixel per pixel. Raises the platform's error.
void ExportChart(TChartDocument& Document, const std::string& FileName);
// The same on A4 pages laid out as PrintChart lays them out (.pdf and .ps only; the platform refuses the others).
void ExportChart(TChartDocument& Document, const std::string& FileName, TPageMode Pages);

// Prints the whole chart on the default printer: on one page, or at actual size over several.
void PrintChart(TChartDocument& Document, TPageMode Pages);

}  // namespace Chart
