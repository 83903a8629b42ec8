// Shared by the chart program's tests: reading a text as a named file through the readers and the row checks,
// giving the rows or the exact message of the fault.
#pragma once

#include <string>
#include <vector>

#include "chart_rows.h"
#include "chart_table.h"
#include "csv_reader.h"
#include "json_reader.h"
#include "source_text.h"

namespace Chart::test {

struct TReadResult {
  std::string Message;  // empty when the text was read
  TChartTable Table;
  std::vector<TChartRow> Rows;
  std::vector<std::string> Loops;
};

// Reads Text as the file Name (CSV or JSON by its extension) and checks its rows, as the program does.
inline TReadResult ReadChartText(const std::string& Name, const std::string& Text) {
  TReadResult result;
  const TSourceText source(Name, Text);
  const bool csv = Name.ends_with(".csv");
  try {
    result.Table = csv ? ReadCsv(source) : ReadJson(source);
    const TChartColumns columns = FindColumns(source, result.Table, csv);
    result.Rows = ReadRows(source, result.Table, columns);
    for (const std::vector<int>& loop : FindParentLoops(result.Rows)) {
      result.Loops.push_back(DescribeLoop(source, result.Table, columns, result.Rows, loop));
    }
  } catch (const EChartInput& e) {
    result.Message = e.Message();
  }
  return result;
}

}  // namespace Chart::test
