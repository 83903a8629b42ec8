// Reading JSON (RFC 8259) chart files: an array of objects, one per row, with the same keys as the CSV columns.
// Each key becomes a column (first seen first); each value keeps its kind and, unless it is a string, its text
// as written, so a value the chart does not use is written back exactly.
#pragma once

#include "chart_table.h"
#include "source_text.h"

namespace Chart {

// The deepest nesting of arrays and objects a value may have.
inline constexpr int MaxJsonNesting = 256;

// Raises EChartInput at the first fault, at its exact line and column.
TChartTable ReadJson(const TSourceText& Source);

}  // namespace Chart
