/*
 * Turns a table of cells into checked rows and finds loops among their parents. FindColumns maps
 * the known names to column indexes, ReadRows reads each record with them and resolves parent ids
 * to row indexes, and FindParentLoops follows those indexes, which must lie within the rows. Bad
 * input is raised at its place in the source, while a loop is only described, so the chart can
 * still be built.
 */
#include "chart_rows.h"

#include <strings.h>

#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "classes/typinfo.h"

namespace Chart {

namespace {

std::string Quoted(const std::string& Text) { return "\"" + Text + "\""; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads the cells of one record, raising at a cell's own place.
class TRowReader {
 public:
  TRowReader(const TSourceText& Source, const TChartColumns& Columns) : FSource(Source), FColumns(Columns) {}

  TChartRow Read(const TChartRecord& Record) {
    TChartRow row;
    const TChartCell* id = Cell(Record, FColumns.Id);
    // The column may be missing from the table or the value only from this record; both give null.
    // With no cell to point at, the error takes the offset of the record.
    if (!id) throw FSource.ErrorAt(Record.Offset, "the row has no \"id\"");
    row.Id = Key(*id, "id");
    // Key lets empty text through, because an empty parent means a root, so an empty id has to be
    // refused here.
    if (row.Id.empty()) throw FSource.ErrorAt(id->Offset, "an empty id");
    if (const TChartCell* parent = Cell(Record, FColumns.Parent); parent && parent->Kind != TCellKind::Null) {
      row.Parent = Key(*parent, "parent");
    }
    if (const TChartCell* caption = Cell(Record, FColumns.Caption); caption && caption->Kind != TCellKind::Null) {
      if (caption->Kind != TCellKind::Text) throw TypeError(*caption, "\"caption\" must be a string");
      row.Caption = caption->Value;
    }
    if (const TChartCell* color = Text(Record, FColumns.Color, "color")) {
      row.Color = ParseColor(color->Value);
      if (!row.Color) {
        throw FSource.ErrorAt(color->Offset,
                              "\"color\" must be #RRGGBB or a colour name, not " + Quoted(color->Value));
      }
    }
    row.Width = Whole(Record, FColumns.Width, "width", 1, MaxBoxSide);
    row.Height = Whole(Record, FColumns.Height, "height", 1, MaxBoxSide);
    row.X = Whole(Record, FColumns.X, "x", -MaxPosition, MaxPosition);
    row.Y = Whole(Record, FColumns.Y, "y", -MaxPosition, MaxPosition);
    return row;
  }

 private:
  // A negative Column is one FindColumns did not find. An absent cell gives null too, but a JSON
  // null comes back as a cell, so callers test for that themselves.
  static const TChartCell* Cell(const TChartRecord& Record, int Column) {
    if (Column < 0) return nullptr;
    const TChartCell& cell = Record.Cells[std::size_t(Column)];
    return cell.Kind == TCellKind::Absent ? nullptr : &cell;
  }

  // A cell's value as a message shows it: text in quotes, anything else as written.
  static std::string Shown(const TChartCell& Cell) {
    return Cell.Kind == TCellKind::Text ? Quoted(Cell.Value) : Cell.Value;
  }

  EChartInput TypeError(const TChartCell& Cell, const std::string& What) const {
    return FSource.ErrorAt(Cell.Offset, What + ", not " + Shown(Cell));
  }

  // An id or a parent: a string, or a number taken as its text.
  std::string Key(const TChartCell& Cell, const char* Name) const {
    if (Cell.Kind != TCellKind::Text && Cell.Kind != TCellKind::Number) {
      throw TypeError(Cell, Quoted(Name) + " must be a string or a number");
    }
    // The kind is dropped here, so a JSON parent given as the number 7 matches an id given as the
    // string "7".
    return Cell.Value;
  }

  // A cell read as text that may be left empty: null when absent, empty or JSON null.
  const TChartCell* Text(const TChartRecord& Record, int Column, const char* Name) const {
    const TChartCell* cell = Cell(Record, Column);
    if (!cell || cell->Kind == TCellKind::Null || (cell->Kind == TCellKind::Text && cell->Value.empty())) {
      return nullptr;
    }
    if (cell->Kind != TCellKind::Text) throw TypeError(*cell, Quoted(Name) + " must be a string");
    return cell;
  }

  // A whole number in [Low, High]: CSV text or a JSON number; none when empty or null.
  std::optional<int> Whole(const TChartRecord& Record, int Column, const char* Name, int Low, int High) const {
    const TChartCell* cell = Cell(Record, Column);
    if (!cell || cell->Kind == TCellKind::Null || (cell->Kind == TCellKind::Text && cell->Value.empty())) {
      return std::nullopt;
    }
    const std::string range = Low == 1 ? " from 1 to " + std::to_string(High) : "";
    const std::string what = Quoted(Name) + " must be a whole number" + range;
    // CSV holds its numbers as text. With TypedValues set, text such as "120" is refused and only
    // a Number cell passes.
    const bool textAllowed = cell->Kind == TCellKind::Text && !FColumns.TypedValues;
    if (!textAllowed && cell->Kind != TCellKind::Number) {
      throw FSource.ErrorAt(cell->Offset, what + ", not " + Shown(*cell));
    }
    const std::string& text = cell->Value;
    // Wider than int, so that a value too large for int meets the range test before it is cast.
    long long value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole text must be used up: "12.5" stops at the dot and "12 " at the space, so end
    // differs from last. Digits beyond even long long set error.
    if (error != std::errc() || end != last || value < Low || value > High) {
      throw FSource.ErrorAt(cell->Offset, what + ", not " + Shown(*cell));
    }
    return int(value);
  }

  const TSourceText& FSource;
  const TChartColumns& FColumns;
};

}  // namespace

std::optional<vcl::TColor> ParseColor(const std::string& Text) {
  if (Text.size() == 7 && Text[0] == '#') {
    int v[6];
    for (int k = 0; k < 6; ++k) {
      v[k] = HexDigit(Text[std::size_t(k) + 1]);
      if (v[k] < 0) return std::nullopt;
    }
    // For "#FF8000" the digits are 15, 15, 8, 0, 0, 0: red is 15 * 16 + 15 = 255, green 8 * 16 + 0
    // = 128 and blue 0.
    return vcl::RGB(std::uint8_t(v[0] * 16 + v[1]), std::uint8_t(v[2] * 16 + v[3]), std::uint8_t(v[4] * 16 + v[5]));
  }
  vcl::TColor color = 0;
  // The text is tried as given first, for names such as clBtnFace, and then with the prefix, so
  // "red" is looked up as "clred".
  if (vcl::IdentToColor(Text, color) || vcl::IdentToColor("cl" + Text, color)) return color;
  return std::nullopt;
}

TChartColumns FindColumns(const TSourceText& Source, const TChartTable& Table, bool RequireHeader) {
  TChartColumns columns;
  columns.TypedValues = !RequireHeader;
  const struct {
    const char* Name;
    int TChartColumns::*Index;
    bool Required;
  } known[] = {{"id", &TChartColumns::Id, true},         {"parent", &TChartColumns::Parent, RequireHeader},
               {"caption", &TChartColumns::Caption, RequireHeader}, {"color", &TChartColumns::Color, false},
               {"width", &TChartColumns::Width, false},  {"height", &TChartColumns::Height, false},
               {"x", &TChartColumns::X, false},          {"y", &TChartColumns::Y, false}};
  for (const auto& k : known) {
    int found = -1;
    for (std::size_t c = 0; c < Table.Columns.size(); ++c) {
      if (strcasecmp(Table.Columns[c].c_str(), k.Name) != 0) continue;
      // Names match in any case, so "ID" after "id" counts as a second id column, and the error
      // points at that second one.
      if (found >= 0) throw Source.ErrorAt(Table.ColumnOffsets[c], "the column " + Quoted(k.Name) + " is named twice");
      found = int(c);
    }
    // Without a required header, a missing column just keeps -1. A missing id is then raised by
    // TRowReader for the record that lacks it, so a table with no records passes.
    if (found < 0 && k.Required && RequireHeader) {
      throw Source.ErrorAt(Source.Start(), "the header row names no " + Quoted(k.Name) +
                                               " column (it must name id, parent and caption)");
    }
    columns.*k.Index = found;
  }
  return columns;
}

std::vector<TChartRow> ReadRows(const TSourceText& Source, const TChartTable& Table, const TChartColumns& Columns) {
  TRowReader reader(Source, Columns);
  std::vector<TChartRow> rows;
  rows.reserve(Table.Records.size());
  std::unordered_map<std::string, int> byId;
  byId.reserve(Table.Records.size());
  for (const TChartRecord& record : Table.Records) {
    TChartRow& row = rows.emplace_back(reader.Read(record));
    // The map holds row indexes. emplace leaves an existing entry alone, so for a duplicate, at
    // points to the first row with that id.
    const auto [at, added] = byId.emplace(row.Id, int(rows.size()) - 1);
    if (!added) {
      const TSourcePos first = Source.PosOf(Table.Records[std::size_t(at->second)].Cells[std::size_t(Columns.Id)].Offset);
      throw Source.ErrorAt(record.Cells[std::size_t(Columns.Id)].Offset,
                           "duplicate id " + Quoted(row.Id) + " (first on line " + std::to_string(first.Line) + ")");
    }
  }
  // Runs once all ids are known, so a row may name a parent below it.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    TChartRow& row = rows[i];
    if (row.Parent.empty()) continue;
    const auto found = byId.find(row.Parent);
    if (found == byId.end()) {
      throw Source.ErrorAt(Table.Records[i].Cells[std::size_t(Columns.Parent)].Offset,
                           "parent " + Quoted(row.Parent) + " names no row");
    }
    row.ParentIndex = found->second;
  }
  return rows;
}

std::vector<std::vector<int>> FindParentLoops(const std::vector<TChartRow>& Rows) {
  // 0: not seen; 1: on the walk now; 2: done. Each row is walked once, so this is linear and needs no recursion.
  std::vector<unsigned char> state(Rows.size(), 0);
  std::vector<std::vector<int>> loops;
  std::vector<int> walk;
  for (std::size_t start = 0; start < Rows.size(); ++start) {
    walk.clear();
    int i = int(start);
    while (i >= 0 && state[std::size_t(i)] == 0) {
      state[std::size_t(i)] = 1;
      walk.push_back(i);
      i = Rows[std::size_t(i)].ParentIndex;
    }
    // Say row 0 has parent 3, row 3 has parent 1 and row 1 has parent 3. The walk from 0 takes 0,
    // 3, 1 and meets 3 again, still in state 1. The loop is cut from 3 on, giving 3, 1, and turned
    // to start at its lowest row: 1, 3. Row 0 only leads into the loop and is left out.
    if (i >= 0 && state[std::size_t(i)] == 1) {
      std::vector<int> loop(std::find(walk.begin(), walk.end(), i), walk.end());
      std::rotate(loop.begin(), std::min_element(loop.begin(), loop.end()), loop.end());
      loops.push_back(std::move(loop));
    }
    // Marked done, so a later walk that runs into these rows stops without reporting their loop
    // again.
    for (const int w : walk) state[std::size_t(w)] = 2;
  }
  // A row has one parent and so is in one loop at most; sorting therefore orders the loops by
  // their lowest rows.
  std::sort(loops.begin(), loops.end());
  return loops;
}

std::string DescribeLoop(const TSourceText& Source, const TChartTable& Table, const TChartColumns& Columns,
                         const std::vector<TChartRow>& Rows, const std::vector<int>& Loop) {
  std::string path;
  for (const int i : Loop) path += Rows[std::size_t(i)].Id + " -> ";
  path += Rows[std::size_t(Loop.front())].Id;
  const TChartRecord& first = Table.Records[std::size_t(Loop.front())];
  // The error is made only for its message, which carries the position, and is not thrown. A row
  // in a loop has a parent, so the cell is there.
  return Source.ErrorAt(first.Cells[std::size_t(Columns.Parent)].Offset,
                        "the parents form a loop: " + path + "; " + Quoted(Rows[std::size_t(Loop.front())].Id) +
                            " is taken as a root")
      .Message();
}

}  // namespace Chart
