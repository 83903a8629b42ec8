/*
 * Parses a JSON array of flat rows into a table by recursive descent. Parse walks the array,
 * ParseRecord turns an object's keys into columns and its values into cells, and NextInList
 * decides after every element whether the list goes on. All methods share FPos, which moves
 * forward only; each one leaves it just past what it has read. Nested arrays and objects are
 * checked for syntax but kept as raw text. The first fault raises, so no partial table gets out.
 */
#include "json_reader.h"

namespace Chart {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Code has to be a code point, not a surrogate; ParseString sees to that. The ranges give one to
// four bytes: 0x20AC takes the third branch and becomes E2 82 AC.
void AppendUtf8(std::string& Out, unsigned Code) {
  if (Code < 0x80) {
    Out += char(Code);
  } else if (Code < 0x800) {
    Out += char(0xC0 | (Code >> 6));
    Out += char(0x80 | (Code & 0x3F));
  } else if (Code < 0x10000) {
    Out += char(0xE0 | (Code >> 12));
    Out += char(0x80 | ((Code >> 6) & 0x3F));
    Out += char(0x80 | (Code & 0x3F));
  } else {
    Out += char(0xF0 | (Code >> 18));
    Out += char(0x80 | ((Code >> 12) & 0x3F));
    Out += char(0x80 | ((Code >> 6) & 0x3F));
    Out += char(0x80 | (Code & 0x3F));
  }
}

class TJsonParser {
 public:
  explicit TJsonParser(const TSourceText& Source) : FSource(Source), FText(Source.Text()), FPos(Source.Start()) {}

  TChartTable Parse() {
    SkipSpace();
    if (AtEnd()) Fail("no JSON value (the file holds no text)");
    if (Peek() != '[') Fail("the chart must be a JSON array of objects, one per row");
    ++FPos;
    SkipSpace();
    // An empty array is accepted and gives a table with no columns and no records.
    if (!AtEnd() && Peek() == ']') {
      ++FPos;
    } else {
      do {
        SkipSpace();
        ParseRecord();
      } while (NextInList(']', "the array is not closed (expected ',' or ']')", "expected ',' or ']' after a row"));
    }
    SkipSpace();
    if (!AtEnd()) Fail("text after the end of the array");
    // A row is only as long as its highest column so far, and later rows may add columns. Padding
    // at the end gives every record one cell per column, the new ones Absent.
    for (TChartRecord& record : FTable.Records) record.Cells.resize(FTable.Columns.size());
    // Moves the table out, so a parser serves for one Parse.
    return std::move(FTable);
  }

 private:
  bool AtEnd() const { return FPos >= FText.size(); }
  char Peek() const { return FText[FPos]; }
  [[noreturn]] void Fail(const std::string& What) const { throw FSource.ErrorAt(FPos, What); }
  [[noreturn]] void FailAt(std::size_t Offset, const std::string& What) const { throw FSource.ErrorAt(Offset, What); }

  void SkipSpace() {
    while (!AtEnd()) {
      const char c = Peek();
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
      ++FPos;
    }
  }

  void ParseRecord() {
    if (AtEnd()) Fail("expected a row (an object)");
    if (Peek() != '{') Fail("each row must be a JSON object");
    // The reference stays good through this method because nothing else adds to Records before it
    // returns.
    TChartRecord& record = FTable.Records.emplace_back();
    record.Offset = FPos++;
    SkipSpace();
    if (!AtEnd() && Peek() == '}') {
      ++FPos;
      return;
    }
    do {
      SkipSpace();
      const std::size_t keyAt = FPos;
      std::string key;
      ParseKey(key);
      // Find ignores ASCII case, so "ID" and "id" share a column, named as first seen; both in one
      // row count as the same key twice.
      int column = FTable.Find(key);
      if (column < 0) {
        column = int(FTable.Columns.size());
        FTable.Columns.push_back(key);
        FTable.ColumnOffsets.push_back(keyAt);
      }
      // Columns first met in other rows may lie between, and their cells stay Absent here.
      if (record.Cells.size() <= std::size_t(column)) record.Cells.resize(std::size_t(column) + 1);
      TChartCell& cell = record.Cells[std::size_t(column)];
      // ParseValue gives the cell a kind other than Absent whenever it returns, so a kind already
      // set means the key was met before in this row, even if its value was null or empty.
      if (cell.Kind != TCellKind::Absent) FailAt(keyAt, "the key \"" + key + "\" appears twice in this row");
      cell.Offset = FPos;
      // The cell is a reference into record.Cells, which must not be resized while the value is
      // parsed; nested values go into a scratch cell instead.
      ParseValue(cell, 1);
      record.Order.push_back(column);
    } while (NextInList('}', "the row is not closed (expected ',' or '}')", "expected ',' or '}' after a value"));
  }

  // A key and its colon, the space after them passed over.
  void ParseKey(std::string& Key) {
    if (AtEnd() || Peek() != '"') Fail("expected a key (a string in double quotes)");
    ParseString(Key);
    SkipSpace();
    if (AtEnd() || Peek() != ':') Fail("expected ':' after the key");
    ++FPos;
    SkipSpace();
  }

  // After an element of a list that Close ends: true past a ',' (another element follows), false past Close.
  bool NextInList(char Close, const char* NotClosed, const char* Expected) {
    SkipSpace();
    if (AtEnd()) Fail(NotClosed);
    const char c = Peek();
    // A comma promises another element, so in [{},] the caller goes on to ask for a row and fails
    // at the bracket.
    if (c != ',' && c != Close) Fail(Expected);
    ++FPos;
    return c == ',';
  }

  // A value of a row: strings decoded, everything else kept as its text.
  void ParseValue(TChartCell& Cell, int Depth) {
    if (AtEnd()) Fail("expected a value");
    const std::size_t start = FPos;
    const char c = Peek();
    if (c == '"') {
      Cell.Kind = TCellKind::Text;
      // Returns early because Value already holds the decoded string; the slice taken at the end
      // would bring back the quotes and escapes.
      ParseString(Cell.Value);
      return;
    }
    if (c == '{' || c == '[') {
      Cell.Kind = TCellKind::Composite;
      SkipComposite(Depth);
    } else if (c == '-' || IsDigit(c)) {
      Cell.Kind = TCellKind::Number;
      ParseNumber();
    } else if (Word("true") || Word("false")) {
      Cell.Kind = TCellKind::Boolean;
    } else if (Word("null")) {
      Cell.Kind = TCellKind::Null;
    } else {
      Fail("expected a value (a string, number, object, array, true, false or null)");
    }
    // The exact source text is kept, so 1.50 is not shortened to 1.5 and a nested object keeps its
    // spacing.
    Cell.Value.assign(FText, start, FPos - start);
  }

  // Moves on only when the word matches, so the tests can be tried in turn. A longer word such as
  // trueish matches its first four letters and is then refused by NextInList.
  bool Word(std::string_view Name) {
    if (FText.compare(FPos, Name.size(), Name) != 0) return false;
    FPos += Name.size();
    return true;
  }

  // An array or object that no column is read from: checked and passed over, nested at most MaxJsonNesting deep.
  void SkipComposite(int Depth) {
    // A composite directly in a row has depth 1. The limit bounds the recursion, so deep nesting
    // ends in a message and not in an exhausted stack.
    if (Depth > MaxJsonNesting) Fail("arrays and objects nested deeper than " + std::to_string(MaxJsonNesting));
    const bool object = Peek() == '{';
    const char close = object ? '}' : ']';
    ++FPos;
    SkipSpace();
    if (!AtEnd() && Peek() == close) {
      ++FPos;
      return;
    }
    // Takes the decoded strings and scalar texts that the checks produce; its content is dropped.
    TChartCell scratch;
    std::string key;
    do {
      SkipSpace();
      if (object) {
        key.clear();
        ParseKey(key);
      }
      scratch.Value.clear();
      if (!AtEnd() && (Peek() == '{' || Peek() == '[')) {
        // Called directly and not through ParseValue, which would copy the nested text again at
        // every level.
        SkipComposite(Depth + 1);
      } else {
        ParseValue(scratch, Depth + 1);
      }
    } while (object ? NextInList('}', "not closed (expected ',' or '}')", "expected ',' or '}'")
                    : NextInList(']', "not closed (expected ',' or ']')", "expected ',' or ']'"));
  }

  void ParseNumber() {
    const std::size_t start = FPos;
    if (Peek() == '-') ++FPos;
    if (AtEnd() || !IsDigit(Peek())) FailAt(start, "a malformed number");
    // A leading zero stands alone: in 012 the number ends after the 0, and the caller refuses the
    // 1 that follows.
    if (Peek() == '0') {
      ++FPos;
    } else {
      while (!AtEnd() && IsDigit(Peek())) ++FPos;
    }
    if (!AtEnd() && Peek() == '.') {
      ++FPos;
      if (AtEnd() || !IsDigit(Peek())) FailAt(start, "a malformed number");
      while (!AtEnd() && IsDigit(Peek())) ++FPos;
    }
    if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
      ++FPos;
      // The sign is optional, but a digit has to follow: 1e5 and 1e-5 pass, 1e and 1e+ fail at the
      // number's start.
      if (!AtEnd() && (Peek() == '+' || Peek() == '-')) ++FPos;
      if (AtEnd() || !IsDigit(Peek())) FailAt(start, "a malformed number");
      while (!AtEnd() && IsDigit(Peek())) ++FPos;
    }
  }

  unsigned Hex4() {
    unsigned code = 0;
    for (int k = 0; k < 4; ++k) {
      if (AtEnd()) Fail("a \\u escape needs four hexadecimal digits");
      const char h = Peek();
      unsigned digit = 0;
      if (IsDigit(h)) {
        digit = unsigned(h - '0');
      } else if (h >= 'a' && h <= 'f') {
        digit = unsigned(h - 'a' + 10);
      } else if (h >= 'A' && h <= 'F') {
        digit = unsigned(h - 'A' + 10);
      } else {
        Fail("a \\u escape needs four hexadecimal digits");
      }
      // Builds the value from the left: 00e9 gives 14 * 16 + 9 = 233.
      code = code * 16 + digit;
      ++FPos;
    }
    return code;
  }

  void ParseString(std::string& Out) {
    const std::size_t open = FPos++;
    for (;;) {
      const std::size_t stop = FText.find_first_of("\"\\", FPos);
      if (stop == std::string::npos) FailAt(open, "a string is not closed");
      for (std::size_t k = FPos; k < stop; ++k) {
        // The cast matters where char is signed: bytes of multi-byte UTF-8 characters would be
        // negative and look like control characters.
        if (static_cast<unsigned char>(FText[k]) < 0x20) FailAt(k, "a control character inside a string (write it as an escape)");
      }
      Out.append(FText, FPos, stop - FPos);
      FPos = stop;
      if (Peek() == '"') {
        ++FPos;
        return;
      }
      // The backslash's place is kept so that faults in the escape point at its start.
      const std::size_t escape = FPos++;
      if (AtEnd()) FailAt(open, "a string is not closed");
      const char e = FText[FPos++];
      switch (e) {
        case '"': Out += '"'; break;
        case '\\': Out += '\\'; break;
        case '/': Out += '/'; break;
        case 'b': Out += '\b'; break;
        case 'f': Out += '\f'; break;
        case 'n': Out += '\n'; break;
        case 'r': Out += '\r'; break;
        case 't': Out += '\t'; break;
        case 'u': {
          unsigned code = Hex4();
          if (code >= 0xD800 && code <= 0xDBFF) {
            if (FText.compare(FPos, 2, "\\u") != 0) FailAt(escape, "a lone UTF-16 surrogate in a \\u escape");
            FPos += 2;
            const unsigned low = Hex4();
            if (low < 0xDC00 || low > 0xDFFF) FailAt(escape, "a lone UTF-16 surrogate in a \\u escape");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          } else if (code >= 0xDC00 && code <= 0xDFFF) {
            FailAt(escape, "a lone UTF-16 surrogate in a \\u escape");
          }
          AppendUtf8(Out, code);
          break;
        }
        default: FailAt(escape, "an unknown escape in a string");
      }
    }
  }

  // Both references point into the caller's source, which has to outlive the parser.
  const TSourceText& FSource;
  const std::string& FText;
  std::size_t FPos;
  TChartTable FTable;
};

}  // namespace

TChartTable ReadJson(const TSourceText& Source) {
  // Comes first because the parser copies string bytes above 0x7F into the cells without looking
  // at them.
  Source.CheckUtf8();
  return TJsonParser(Source).Parse();
}

}  // namespace Chart
