/*
 * Writes the header and the records through one quoting rule, so a cell with a comma, quote or
 * line break stays a single field when read back. Cell kinds play no part: the stored text is
 * written.
 */
#include "csv_writer.h"

namespace Chart {

namespace {

void AppendField(std::string& Out, const std::string& Value) {
  if (Value.find_first_of(",\"\r\n") == std::string::npos) {
    Out += Value;
    return;
  }
  Out += '"';
  for (const char c : Value) {
    // Doubles a quote, so a"b becomes "a""b".
    if (c == '"') Out += '"';
    Out += c;
  }
  Out += '"';
}

}  // namespace

std::string WriteCsv(const TChartTable& Table, bool ByteOrderMark) {
  const char* const lineEnd = Table.CrLf ? "\r\n" : "\n";
  std::string out;
  if (ByteOrderMark) out += "\xEF\xBB\xBF";
  for (std::size_t c = 0; c < Table.Columns.size(); ++c) {
    if (c > 0) out += ',';
    AppendField(out, Table.Columns[c]);
  }
  out += lineEnd;
  for (const TChartRecord& record : Table.Records) {
    for (std::size_t c = 0; c < record.Cells.size(); ++c) {
      if (c > 0) out += ',';
      AppendField(out, record.Cells[c].Value);
    }
    out += lineEnd;
  }
  return out;
}

}  // namespace Chart
