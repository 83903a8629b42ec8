// The program's run from its command line to its exit status: the options, reading the chart, then the window or
// the batch work.
#pragma once

#include <string>
#include <vector>

namespace Chart {

// 0: done; 1: the display, the printer or an output file failed; 2: bad options or bad input (nothing written).
int RunChart(const std::vector<std::string>& Arguments);

}  // namespace Chart
