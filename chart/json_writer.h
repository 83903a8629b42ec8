// Writing a table as the JSON that ReadJson reads back to the same keys and values: an array with one object per
// line, each object's keys in the order read, keys the record did not have (x, y filled in) after them.
#pragma once

#include <string>

#include "chart_table.h"

namespace Chart {

std::string WriteJson(const TChartTable& Table);

// Value as a JSON string, quotes included.
void AppendJsonString(std::string& Out, const std::string& Value);

}  // namespace Chart
