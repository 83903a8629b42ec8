// Which reader a chart file takes: by its extension (.csv, .json, .dfm), else by what it starts with ('[' is
// JSON, `object` a form description, anything else CSV); standard input always by content.
#pragma once

#include <string>

#include "source_text.h"

namespace Chart {

enum class TChartFormat : unsigned char { Csv, Json, Form };

TChartFormat DetectFormat(const TSourceText& Source);

}  // namespace Chart
