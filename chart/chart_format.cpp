/*
 * Chooses the reader for a source: a known extension settles it, and only without one is the first
 * non-blank text looked at.
 */
#include "chart_format.h"

#include <strings.h>

namespace Chart {

namespace {

bool HasExtension(const std::string& Name, const char* Extension) {
  // The last dot must lie in the last path part: in "charts.csv/org" a slash follows it, so there
  // is no extension.
  const std::size_t dot = Name.rfind('.');
  return dot != std::string::npos && Name.find('/', dot) == std::string::npos &&
         strcasecmp(Name.c_str() + dot, Extension) == 0;
}

}  // namespace

TChartFormat DetectFormat(const TSourceText& Source) {
  if (HasExtension(Source.Name(), ".csv")) return TChartFormat::Csv;
  if (HasExtension(Source.Name(), ".json")) return TChartFormat::Json;
  if (HasExtension(Source.Name(), ".dfm")) return TChartFormat::Form;
  const std::string& text = Source.Text();
  const std::size_t first = text.find_first_not_of(" \t\r\n", Source.Start());
  if (first == std::string::npos) return TChartFormat::Csv;
  if (text[first] == '[') return TChartFormat::Json;
  if (strncasecmp(text.c_str() + first, "object ", 7) == 0) return TChartFormat::Form;
  return TChartFormat::Csv;
}

}  // namespace Chart
