// Writing a table as CSV that ReadCsv reads back to the same columns and values: the header row, then every
// record; a field quoted only when it holds a comma, a quote or a line break.
#pragma once

#include <string>

#include "chart_table.h"

namespace Chart {

// ByteOrderMark: start with one (as the file read did). Records end with CRLF when the table's did, else LF.
std::string WriteCsv(const TChartTable& Table, bool ByteOrderMark);

}  // namespace Chart
