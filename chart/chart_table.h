// A chart file as its reader found it, before any meaning is given to it: named columns and records of cells,
// each cell with its byte offset for messages. The CSV and JSON readers both give one, the writers write one back,
// so whatever the file held and the chart does not use is kept as it was.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Chart {

// What a cell holds. A CSV cell is always text; JSON values keep their kind so they are written back as read.
enum class TCellKind : unsigned char { Absent, Text, Number, Boolean, Null, Composite };

struct TChartCell {
  TCellKind Kind = TCellKind::Absent;
  // Text: the decoded string. Every other kind: the value's JSON text exactly as read.
  std::string Value;
  std::size_t Offset = 0;
};

struct TChartRecord {
  std::size_t Offset = 0;           // where the record starts
  std::vector<TChartCell> Cells;    // one per column of the table, Absent where the record has none
  std::vector<int> Order;           // JSON: the record's keys as column indexes, in the order written
};

struct TChartTable {
  std::vector<std::string> Columns;  // as written in the header row or as the JSON keys, first seen first
  std::vector<std::size_t> ColumnOffsets;
  std::vector<TChartRecord> Records;
  bool CrLf = false;                 // CSV: the records were ended by CRLF (written back the same way)

  // The index of the column named Name, compared as ASCII without case; -1 when there is none.
  int Find(const std::string& Name) const;
  // The index of the column Name, added (empty in every record) when the table has none.
  int Ensure(const std::string& Name);
};

}  // namespace Chart
