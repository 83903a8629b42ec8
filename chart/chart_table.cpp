/*
 * Looks columns up by name and appends a missing one, giving the names, the offsets and the
 * records one more entry together so that their indexes keep matching.
 */
#include "chart_table.h"

#include <strings.h>

namespace Chart {

int TChartTable::Find(const std::string& Name) const {
  for (std::size_t i = 0; i < Columns.size(); ++i) {
    // The sizes are compared too because strcasecmp stops at a NUL byte.
    if (Columns[i].size() == Name.size() && strcasecmp(Columns[i].c_str(), Name.c_str()) == 0) return int(i);
  }
  return -1;
}

int TChartTable::Ensure(const std::string& Name) {
  const int found = Find(Name);
  if (found >= 0) return found;
  Columns.push_back(Name);
  ColumnOffsets.push_back(0);
  for (TChartRecord& record : Records) record.Cells.emplace_back();
  return int(Columns.size()) - 1;
}

}  // namespace Chart
