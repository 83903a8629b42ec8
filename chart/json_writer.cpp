/*
 * Builds JSON text from a table by appending to one string. WriteJson walks the records and sends
 * each key and text value through AppendJsonString for quoting and escaping. Other kinds of value
 * are copied as they stand, so they must already be valid JSON.
 */
#include "json_writer.h"

#include <cstdio>

namespace Chart {

void AppendJsonString(std::string& Out, const std::string& Value) {
  Out += '"';
  for (const char c : Value) {
    switch (c) {
      case '"': Out += "\\\""; break;
      case '\\': Out += "\\\\"; break;
      case '\n': Out += "\\n"; break;
      case '\r': Out += "\\r"; break;
      case '\t': Out += "\\t"; break;
      case '\b': Out += "\\b"; break;
      case '\f': Out += "\\f"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char code[8];
          std::snprintf(code, sizeof code, "\\u%04x", unsigned(c));
          Out += code;
        } else {
          Out += c;
        }
    }
  }
  Out += '"';
}

std::string WriteJson(const TChartTable& Table) {
  std::string out = "[";
  std::vector<bool> written(Table.Columns.size());
  bool firstRecord = true;
  for (const TChartRecord& record : Table.Records) {
    out += firstRecord ? "\n  {" : ",\n  {";
    firstRecord = false;
    written.assign(Table.Columns.size(), false);
    bool firstKey = true;
    const auto writeKey = [&](int column) {
      const TChartCell& cell = record.Cells[std::size_t(column)];
      if (cell.Kind == TCellKind::Absent || written[std::size_t(column)]) return;
      written[std::size_t(column)] = true;
      if (!firstKey) out += ", ";
      firstKey = false;
      AppendJsonString(out, Table.Columns[std::size_t(column)]);
      out += ": ";
      if (cell.Kind == TCellKind::Text) {
        AppendJsonString(out, cell.Value);
      } else {
        out += cell.Value;
      }
    };
    // Keys in Order go first, the rest by column; the written flags stop repeats, so three present
    // cells with Order {2, 0} come out as 2, 0, 1.
    for (const int column : record.Order) writeKey(column);
    for (std::size_t column = 0; column < record.Cells.size(); ++column) writeKey(int(column));
    out += "}";
  }
  out += firstRecord ? "]\n" : "\n]\n";
  return out;
}

}  // namespace Chart
