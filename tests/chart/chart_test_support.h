// Shared by the chart program's tests: reading a text as a named file through the readers and the row checks,
// giving the rows or the exact message of the fault.
#pragma once

#include <gtest/gtest.h>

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

// A well-formed input and the captions of its rows, in order; a malformed one and its exact message.
struct TGoodCase {
  const char* Name;
  std::string Text;
  std::vector<std::string> Captions;
};
struct TBadCase {
  const char* Name;
  std::string Text;
  std::string Message;
};

// Reads a good case as FileName: read without a fault, the rows' captions as listed.
inline void ExpectCaptions(const std::string& FileName, const TGoodCase& Case) {
  const TReadResult r = ReadChartText(FileName, Case.Text);
  ASSERT_EQ(r.Message, "");
  std::vector<std::string> captions;
  for (const TChartRow& row : r.Rows) captions.push_back(row.Caption);
  EXPECT_EQ(captions, Case.Captions);
}

// The test names of a table: each case's own name.
template <class T>
std::string CaseName(const testing::TestParamInfo<T>& Info) {
  return Info.param.Name;
}

}  // namespace Chart::test
