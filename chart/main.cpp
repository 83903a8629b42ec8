// velmorin-chart: a hierarchy file (CSV, JSON or a form description) as a chart to arrange, adjust, save, print
// and export; see --help.
#include "chart_run.h"

int main(int argc, char** argv) { return Chart::RunChart(std::vector<std::string>(argv + 1, argv + argc)); }
