/*
 * Turns CSV text into a table in one forward pass. ReadCsv asks the scanner for a record at a
 * time, takes the first one that is not blank as the header and holds the later ones to its field
 * count. The scanner keeps the position and raises at the byte where a fault lies, so nothing is
 * returned from a faulty text.
 */
#include "csv_reader.h"

#include <cstring>

namespace Chart {

namespace {

// One pass over the text, a record at a time; fields are sliced with find_first_of/memchr, so a line of
// megabytes costs one scan.
class TCsvScanner {
 public:
  // Source is held by reference and has to outlive the scanner.
  explicit TCsvScanner(const TSourceText& Source)
      : FSource(Source), FText(Source.Text()), FPos(Source.Start()) {}

  bool AtEnd() const { return FPos >= FText.size(); }
  std::size_t Pos() const { return FPos; }
  bool SawCrLf() const { return FCrLf; }

  // The next record's fields; false at the end of the text. A blank line gives one empty unquoted field.
  bool NextRecord(std::vector<TChartCell>& Fields, bool& Blank) {
    Fields.clear();
    if (AtEnd()) return false;
    bool quoted = false;
    for (;;) {
      TChartCell& cell = Fields.emplace_back();
      cell.Kind = TCellKind::Text;
      cell.Offset = FPos;
      // A quote opens a quoted field only as its very first character; after a leading space it is
      // a fault in a plain field.
      quoted = FPos < FText.size() && FText[FPos] == '"';
      if (quoted) {
        ReadQuoted(cell.Value);
      } else {
        ReadPlain(cell.Value);
      }
      if (FPos >= FText.size()) break;
      const char c = FText[FPos];
      if (c == ',') {
        ++FPos;
        // Another field always follows a comma, even at the end of the text: "a,b," gives three
        // fields, the last one empty.
        continue;
      }
      EndLine();
      break;
    }
    // A line holding just "" is not blank: it is a record with one empty field.
    Blank = Fields.size() == 1 && !quoted && Fields[0].Value.empty();
    return true;
  }

 private:
  void ReadQuoted(std::string& Value) {
    // Kept for the message, since an unclosed field would otherwise be noticed only at the end of
    // the text.
    const std::size_t open = FPos++;
    for (;;) {
      const std::size_t quote = FText.find('"', FPos);
      if (quote == std::string::npos) throw FSource.ErrorAt(open, "a quoted field is not closed");
      Value.append(FText, FPos, quote - FPos);
      FPos = quote + 1;
      // Two quotes stand for one and the field goes on: "a""b" is read in two slices as a"b.
      if (FPos < FText.size() && FText[FPos] == '"') {
        Value += '"';
        ++FPos;
        continue;
      }
      break;
    }
    if (FPos < FText.size() && std::strchr(",\r\n", FText[FPos]) == nullptr) {
      throw FSource.ErrorAt(FPos, "text after the closing quote of a field (a quote inside it is written \"\")");
    }
  }

  void ReadPlain(std::string& Value) {
    const std::size_t end = FText.find_first_of(",\r\n\"", FPos);
    const std::size_t stop = end == std::string::npos ? FText.size() : end;
    if (stop < FText.size() && FText[stop] == '"') {
      throw FSource.ErrorAt(stop, "a quote inside an unquoted field (quote the whole field)");
    }
    Value.assign(FText, FPos, stop - FPos);
    FPos = stop;
  }

  void EndLine() {
    if (FText[FPos] == '\r' && FPos + 1 < FText.size() && FText[FPos + 1] == '\n') {
      // The first line end decides for the whole table, so a file with mixed ends is written back
      // with one kind.
      if (!FSeenLineEnd) FCrLf = true;
      FPos += 2;
    } else {
      ++FPos;
    }
    FSeenLineEnd = true;
  }

  const TSourceText& FSource;
  const std::string& FText;
  std::size_t FPos;
  bool FCrLf = false;
  bool FSeenLineEnd = false;
};

std::string FieldCount(std::size_t N) { return std::to_string(N) + (N == 1 ? " field" : " fields"); }

}  // namespace

TChartTable ReadCsv(const TSourceText& Source) {
  Source.CheckUtf8();
  TCsvScanner scanner(Source);
  TChartTable table;
  std::vector<TChartCell> fields;
  bool blank = false;
  bool header = true;
  for (;;) {
    // Taken before the scan moves on, as the offset of the record.
    const std::size_t start = scanner.Pos();
    if (!scanner.NextRecord(fields, blank)) break;
    if (blank) continue;
    if (header) {
      for (TChartCell& cell : fields) {
        table.Columns.push_back(std::move(cell.Value));
        table.ColumnOffsets.push_back(cell.Offset);
      }
      header = false;
      continue;
    }
    if (fields.size() != table.Columns.size()) {
      // With too many fields the message points at the first surplus one, with too few at the
      // start of the record.
      const std::size_t at = fields.size() > table.Columns.size() ? fields[table.Columns.size()].Offset : start;
      throw Source.ErrorAt(at, FieldCount(fields.size()) + " where the header row names " +
                                   std::to_string(table.Columns.size()));
    }
    TChartRecord& record = table.Records.emplace_back();
    record.Offset = start;
    record.Cells = std::move(fields);
    // Gives the next record a fresh vector after the move.
    fields = {};
  }
  if (header) throw Source.ErrorAt(Source.Start(), "no header row (the file holds no text)");
  table.CrLf = scanner.SawCrLf();
  return table;
}

}  // namespace Chart
