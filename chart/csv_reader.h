// Reading CSV as RFC 4180 writes it: a header row of column names, then one record per line; fields separated by
// commas, quoted with '"' when they hold commas, quotes ("" inside) or line breaks; records ended by CRLF, LF or
// CR. A UTF-8 byte-order mark is skipped, blank lines are ignored, the text must be UTF-8.
#pragma once

#include "chart_table.h"
#include "source_text.h"

namespace Chart {

// Raises EChartInput at the first fault: a quoted field not closed, text after a closing quote, a quote inside an
// unquoted field, a record with another number of fields than the header, no header row.
TChartTable ReadCsv(const TSourceText& Source);

}  // namespace Chart
