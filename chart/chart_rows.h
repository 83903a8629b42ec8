// The meaning of a chart table: one row per member with its id, parent, caption and the optional colour, size and
// position, checked (types, duplicate ids, parents that name no row) with the place of each fault in the file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/types.h"
#include "chart_table.h"
#include "source_text.h"

namespace Chart {

// The columns the chart reads, by index into the table's columns; -1 for one the table does not have.
struct TChartColumns {
  int Id = -1, Parent = -1, Caption = -1, Color = -1, Width = -1, Height = -1, X = -1, Y = -1;
  // JSON: numbers must be written as numbers (CSV has only text).
  bool TypedValues = false;
};

struct TChartRow {
  std::string Id;
  std::string Parent;  // empty: a root
  std::string Caption;
  std::optional<vcl::TColor> Color;
  std::optional<int> Width, Height, X, Y;
  int ParentIndex = -1;  // the row Parent names, -1 for a root
};

// The largest box side and the farthest position a row may give.
inline constexpr int MaxBoxSide = 100000;
inline constexpr int MaxPosition = 1000000000;

// The known columns of Table. CSV (RequireHeader): the header must name id, parent and caption; JSON names
// them in its keys, only id being required in every row. A known column named twice is a fault.
TChartColumns FindColumns(const TSourceText& Source, const TChartTable& Table, bool RequireHeader);

// Every record as a row, parents resolved; raises EChartInput at the first fault.
std::vector<TChartRow> ReadRows(const TSourceText& Source, const TChartTable& Table, const TChartColumns& Columns);

// Each loop of parents once, as row indexes from the row that comes first (the one an arrangement takes as a
// root) along the parent links. A row that is its own parent is a loop of one.
std::vector<std::vector<int>> FindParentLoops(const std::vector<TChartRow>& Rows);

// The message for one loop: `FILE:LINE:COLUMN: the parents form a loop: a -> b -> a; "a" is taken as a root`, at
// the parent cell of the loop's first row.
std::string DescribeLoop(const TSourceText& Source, const TChartTable& Table, const TChartColumns& Columns,
                         const std::vector<TChartRow>& Rows, const std::vector<int>& Loop);

// A colour as a row may give it: #RRGGBB, or a colour name (red, navy, clBtnFace; any case). None otherwise.
std::optional<vcl::TColor> ParseColor(const std::string& Text);

}  // namespace Chart
